/*
 * Builds a node from a level's bezier entry and uses its curves in four ways: textured tiles, an
 * outline, a static or moving Box2D body, and a path for sprites to follow. initWithDictionary
 * converts the file's points once, and draw, createBody and addSpriteOnPath then work from the
 * stored lists. Tiles and path points are kept in screen points, the outline in pixels, and body
 * shapes are divided by the ptm ratio. The node owns its body and destroys it, unless the world
 * goes first and bodyDestroyedWithWorld clears the pointer.
 */
#include "levels/lh_bezier_node.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/nodes/draw_primitives.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/director.h"
#include "levels/landhaven_loader.h"
#include "levels/lh_array.h"
#include "levels/lh_dictionary.h"
#include "levels/lh_path_node.h"
#include "levels/lh_settings.h"
#include "levels/lh_sprite.h"

namespace levels {
namespace {

constexpr int kSamplesPerCurve = 25;  // t = 0, 0.04, ..., 1.0 gives 26 samples

// The four numbers of the rectangle text are read as red, green, blue and alpha, in that order,
// and are expected in 0..1.
engine::Color4F colorFromText(const std::string& text) {
    const engine::Rect r = engine::rectFromString(text);
    return {r.origin.x, r.origin.y, r.size.width, r.size.height};
}

// Multiplies colour by alpha for premultiplied blending, then clamps and truncates.
// Half-transparent {1, 0.5, 0, 0.5} becomes {127, 63, 0, 127}. The clamp keeps the cast to a byte
// defined for values outside 0..1.
engine::Color4B premultipliedBytes(engine::Color4F c) {
    auto byte = [](float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f); };
    return {byte(c.r * c.a), byte(c.g * c.a), byte(c.b * c.a), byte(c.a)};
}

// One cubic segment in level coordinates, not yet passed through toScreen. Samples are computed in
// this space and converted afterwards.
struct Curve {
    engine::Point start, startControl, endControl, end;
};

Curve curveFrom(const LHDictionary* entry) {
    // An element that is no dictionary gives a curve with all points at the origin, so curvesOf
    // still returns one curve for each array element.
    if (!entry) return {};
    return {engine::pointFromString(entry->stringForKey("StartPoint")),
            engine::pointFromString(entry->stringForKey("StartControlPoint")),
            engine::pointFromString(entry->stringForKey("EndControlPoint")),
            engine::pointFromString(entry->stringForKey("EndPoint"))};
}

std::vector<Curve> curvesOf(const LHDictionary* entry) {
    std::vector<Curve> curves;
    // An entry without "Curves" gives an empty list. The loop condition tests the array pointer
    // again on each round, which covers that case without a separate branch.
    const LHArray* array = entry->objectForKey("Curves") ? entry->arrayForKey("Curves") : nullptr;
    for (int i = 0; array && i < array->count(); ++i) curves.push_back(curveFrom(array->dictAtIndex(i)));
    return curves;
}

// Dividing the index, rather than adding 0.04 repeatedly, avoids accumulated rounding: index 5
// gives 0.2, and index 25 gives exactly 1, so the last sample falls on the end of the curve.
float sampleT(int i) { return static_cast<float>(i) / static_cast<float>(kSamplesPerCurve); }

}  // namespace

// Gives an autoreleased node, or null when the entry is null or the base init fails. The caller
// must retain it or add it to a parent to keep it; it is not added to the layer here.
LHBezierNode* LHBezierNode::nodeWithDictionary(const LHDictionary* entry, engine::Node* layer, b2World* world) {
    auto* node = new LHBezierNode();
    if (!node->initWithDictionary(entry, layer, world)) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

// Weights the four points with the cubic Bernstein polynomials, which sum to 1. At t = 0 only p1
// counts and at t = 1 only p4; at t = 0.5 the weights are 0.125, 0.375, 0.375 and 0.125.
engine::Point LHBezierNode::pointOnCurve(engine::Point p1, engine::Point p2, engine::Point p3, engine::Point p4, float t) {
    const float u = 1.0f - t;
    const float a = u * u * u, b = 3.0f * t * u * u, c = 3.0f * t * t * u, d = t * t * t;
    return {a * p1.x + b * p2.x + c * p3.x + d * p4.x, a * p1.y + b * p2.y + c * p3.y + d * p4.y};
}

// Scales by the convert ratio, adds the offset and flips y, as the sprites' positions are
// converted. It reads winSize_, so that must be set first. With a height of 320, ratio 1 and no
// offset, (50, 100) becomes (50, 220).
engine::Point LHBezierNode::toScreen(engine::Point p) const {
    const LHSettings* settings = LHSettings::sharedInstance();
    const engine::Point offset = settings->possitionOffset();
    return {settings->convertRatio.x * p.x + offset.x, winSize_.height - settings->convertRatio.y * p.y - offset.y};
}

bool LHBezierNode::initWithDictionary(const LHDictionary* entry, engine::Node*, b2World* world) {
    if (!Node::init() || !entry) return false;
    isClosed_ = entry->boolForKey("IsClosed");
    isTile_ = entry->boolForKey("IsTile");
    isDrawable_ = entry->boolForKey("IsDrawable");
    isSimpleLine_ = entry->boolForKey("IsSimpleLine");
    isPath_ = entry->boolForKey("IsPath");
    uniqueName_ = entry->stringForKey("UniqueName");
    setTag(entry->intForKey("Tag"));
    // The editor's z-order doubles as the vertex depth; the 2-D renderer orders by z-order only.

    const std::string image = entry->stringForKey("Image");
    if (!image.empty()) {
        // A failed load leaves texture_ null. The node is still built, and draw then skips the
        // tiles but not the outline.
        texture_ = engine::TextureCache::getInstance()->addImage(LHSettings::sharedInstance()->imagePath(image));
        if (texture_) imageSize_ = texture_->getContentSize(engine::Director::getInstance()->getContentScaleFactor());
    }
    // Must come before the three create calls below, since toScreen flips y with this height.
    winSize_ = engine::Director::getInstance()->getWinSize();
    color_ = colorFromText(entry->stringForKey("Color"));
    lineColor_ = colorFromText(entry->stringForKey("LineColor"));
    // Stored in pixels like the outline itself; draw divides it by the content scale again.
    lineWidth_ = entry->floatForKey("LineWidth") * engine::Director::getInstance()->getContentScaleFactor();

    // The order matters: createBody makes its fixtures from the tiles and path points that the two
    // calls before it have stored.
    createTileVertices(entry);
    createPathPoints(entry);
    createBody(entry, world);
    return true;
}

LHBezierNode::~LHBezierNode() {
    if (body_) {
        // The body is unlinked from this node before it is destroyed, so nothing that reaches the
        // body during its destruction finds a node that is itself going away.
        engine::physics::setBodyNode(body_, nullptr);
        engine::physics::destroyBody(body_);
        body_ = nullptr;
    }
}

void LHBezierNode::bodyDestroyedWithWorld(b2Body* body) {
    // Without this the destructor would destroy a body that the world has already freed. The
    // comparison ignores a call about some other body.
    if (body == body_) body_ = nullptr;
}

void LHBezierNode::createTileVertices(const LHDictionary* entry) {
    const LHArray* tiles = entry->objectForKey("TileVertices") ? entry->arrayForKey("TileVertices") : nullptr;
    for (int i = 0; tiles && i < tiles->count(); ++i) {
        const LHObject* tile = tiles->objectAtIndex(i);
        // Tiles that are no arrays are skipped, and so are vertices that are no strings. A tile
        // may therefore be stored with fewer than three points; drawTiles passes over those.
        if (!tile || tile->kind() != LHObject::Array) continue;
        std::vector<engine::Point> points;
        const LHArray* vertices = tile->arrayValue();
        for (int j = 0; j < vertices->count(); ++j) {
            const LHObject* vertex = vertices->objectAtIndex(j);
            if (vertex && vertex->kind() == LHObject::String) points.push_back(toScreen(engine::pointFromString(vertex->stringValue())));
        }
        trianglesHolder_.push_back(std::move(points));
    }
    // Only the outline depends on this flag. The tiles above are stored regardless, because
    // createBody needs them for an invisible bezier too.
    if (!isDrawable_) return;

    const float scale = engine::Director::getInstance()->getContentScaleFactor();
    const engine::Point offset = LHSettings::sharedInstance()->possitionOffset();
    // draw applies the exact inverse of this mapping. With scale 2 and an x offset of 10, a screen
    // x of 50 is stored as 110, and draw gets (110 - 10) / 2 = 50 back. Change the two together.
    auto toPixels = [&](engine::Point level) {
        const engine::Point p = toScreen(level);
        return engine::Point{offset.x + scale * p.x, scale * p.y - offset.y};
    };
    for (const Curve& curve : curvesOf(entry)) {
        if (isSimpleLine_) {
            linesHolder_.push_back(toPixels(curve.start));
            linesHolder_.push_back(toPixels(curve.end));
            continue;
        }
        // The list holds pairs of end points, so each inner sample is stored twice, as the end of
        // one segment and the start of the next. One curve gives 25 segments and so 50 points.
        engine::Point previous = toPixels(curve.start);
        for (int i = 1; i <= kSamplesPerCurve; ++i) {
            const engine::Point sample =
                toPixels(pointOnCurve(curve.start, curve.startControl, curve.endControl, curve.end, sampleT(i)));
            linesHolder_.push_back(previous);
            linesHolder_.push_back(sample);
            previous = sample;
        }
    }
}

// Records each curve from its start up to, but not including, its end, and adds the end of the
// last one. Two curves give 25 + 25 + 1 = 51 points, or 3 for simple lines. This relies on each
// curve starting where the previous one ends.
void LHBezierNode::createPathPoints(const LHDictionary* entry) {
    const std::vector<Curve> curves = curvesOf(entry);
    // Also protects curves.back() below, which is undefined on an empty list.
    if (curves.empty()) return;
    for (const Curve& curve : curves) {
        if (isSimpleLine_) {
            pathPoints_.push_back(toScreen(curve.start));
            continue;
        }
        // t = 1 would repeat the next curve's start.
        for (int i = 0; i < kSamplesPerCurve; ++i) {
            pathPoints_.push_back(
                toScreen(pointOnCurve(curve.start, curve.startControl, curve.endControl, curve.end, sampleT(i))));
        }
    }
    const Curve& last = curves.back();
    pathPoints_.push_back(toScreen(isSimpleLine_ ? last.end
                                                 : pointOnCurve(last.start, last.startControl, last.endControl, last.end, 1.0f)));
}

void LHBezierNode::createBody(const LHDictionary* entry, b2World* world) {
    const int type = entry->intForKey("PhysicType");
    // Types 0 to 2 match Box2D's static, kinematic and dynamic bodies; other values mean no body.
    // Paths get none either, and the chain needs at least two points.
    if (!world || isPath_ || pathPoints_.size() < 2 || type > 2 || type < 0) return;

    b2BodyDef def;
    def.type = static_cast<b2BodyType>(type);
    // The body sits at the origin without rotation, so fixture vertices can be given directly as
    // world positions.
    def.position.Set(0.0f, 0.0f);
    def.angle = 0.0f;
    body_ = engine::physics::createBody(*world, def, this, this);

    if (b2_version.major < 2 || (b2_version.major == 2 && (b2_version.minor < 2 || (b2_version.minor == 2 && b2_version.revision <= 1))))
        engine::logLine("Please update to Box2d 2.2.2 or above or else you may experience asserts");

    // One definition serves all the tiles and the chain, so they share the same material, filter
    // and sensor setting.
    b2FixtureDef fixture;
    LandhavenLoader::setFixtureDefPropertiesFromDictionary(entry, &fixture);
    fixture.isSensor = entry->boolForKey("IsSenzor");
    const float ptm = LHSettings::sharedInstance()->ptmRatio;

    for (const auto& tile : trianglesHolder_) {
        std::vector<b2Vec2> vertices;
        // Screen points become metres: with a ratio of 32, an x of 64 is 2 metres.
        for (const engine::Point& p : tile) vertices.emplace_back(p.x / ptm, p.y / ptm);
        b2PolygonShape shape;
        if (!engine::physics::setPolygon(shape, vertices)) {
            engine::log("Landhaven WARNING: bezier %s has a tile that is no polygon; tile skipped",
                        engine::quotedForLog(uniqueName_).c_str());
            continue;
        }
        // CreateFixture clones the shape, so a local one that ends with this round of the loop is
        // enough.
        fixture.shape = &shape;
        body_->CreateFixture(&fixture);
    }

    std::vector<b2Vec2> chain;
    for (const engine::Point& p : pathPoints_) chain.emplace_back(p.x / ptm, p.y / ptm);
    engine::physics::createTwoSidedChain(body_, chain, fixture);
}

LHPathNode* LHBezierNode::addSpriteOnPath(LHSprite* sprite, float speed, bool startAtEndPoint, bool isCyclic,
                                          bool restartOtherEnd, int axisOrientation, bool flipX, bool flipY,
                                          bool deltaMove) {
    if (!sprite || pathPoints_.empty()) return nullptr;
    // The reversal is done on a copy. pathPoints_ keeps its order for the other sprites that may
    // be put on this path.
    std::vector<engine::Point> points = pathPoints_;
    if (startAtEndPoint) std::reverse(points.begin(), points.end());
    LHPathNode* node = LHPathNode::nodeWithPoints(points);
    if (!node) return nullptr;
    node->setStartAtEndPoint(startAtEndPoint);
    node->setSprite(sprite);
    if (!deltaMove) sprite->transformPosition(pathPoints_.front());
    node->setSpeed(speed);
    node->setIsCyclic(isCyclic);
    node->setRestartOtherEnd(restartOtherEnd);
    node->setAxisOrientation(axisOrientation);
    node->setSnapRotation(isSimpleLine_);
    node->setFlipX(flipX);
    node->setFlipY(flipY);
    node->setUniqueName(uniqueName_);
    sprite->setPathNode(node);
    // The path node becomes a sibling of the bezier. Add the bezier to its parent before calling
    // this, or the path node is returned without a parent.
    if (getParent()) getParent()->addChild(node);
    return node;
}

// Adds a texture to be drawn over the base tiles, in the order of the calls. The file name goes to
// the texture cache as given, without imagePath. Nothing is added for a bezier that is no tile or
// for a texture that fails to load.
void LHBezierNode::pushBlendingTextureNamed(const std::string& file, bool repeat, unsigned sourceFactor,
                                            unsigned destinationFactor) {
    if (!isTile_) return;
    engine::Texture2D* texture = engine::TextureCache::getInstance()->addImage(file);
    if (!texture) return;
    blendingTextures_.push_back({engine::RefPtr<engine::Texture2D>(texture), sourceFactor, destinationFactor, repeat});
}

bool LHBezierNode::isTouchedAtPoint(engine::Point point) const { return bodyContainsPoint(body_, point); }

bool LHBezierNode::isLHBezierNode(const engine::Node* node) { return dynamic_cast<const LHBezierNode*>(node) != nullptr; }

void LHBezierNode::drawTiles(engine::Renderer& renderer, const engine::AffineTransform& nodeToWorld,
                             engine::Texture2D* texture, engine::BlendFunc blend) {
    const engine::TextureHandle* handle = texture->handleFor(renderer);
    if (!handle) return;
    const float scale = engine::Director::getInstance()->getContentScaleFactor();
    const float texWide = static_cast<float>(texture->getPixelsWide());
    const float texHigh = static_cast<float>(texture->getPixelsHigh());
    const engine::Color4B fill = premultipliedBytes(color_);
    std::vector<engine::Vertex> vertices;
    for (const auto& tile : trianglesHolder_) {
        if (tile.size() < 3) continue;
        for (std::size_t i = 0; i < 3; ++i) {
            const engine::Point p = tile[i];
            engine::Vertex v;
            v.position = p;
            // Texture coordinates follow the position, not the triangle, so the pattern runs on
            // across neighbouring tiles. At scale 1 with a 64-pixel texture, x = 96 gives u = 1.5.
            // The v coordinate is measured from the top of the window: height 320 and y = 288 give
            // 32 / 64 = 0.5.
            v.u = p.x * scale / texWide;
            v.v = (winSize_.height * scale - p.y * scale) / texHigh;
            v.color = fill;
            vertices.push_back(v);
        }
    }
    if (!vertices.empty()) engine::drawTrianglesInNode(renderer, nodeToWorld, handle, vertices.data(), vertices.size(), blend, true);
}

void LHBezierNode::draw(engine::Renderer& renderer, const engine::AffineTransform& nodeToWorld) {
    // Blending textures are drawn only over a base texture, each as another pass over the same
    // triangles. The outline follows, so it lies on top.
    if (texture_) {
        drawTiles(renderer, nodeToWorld, texture_.get(), engine::BlendFunc::premultiplied());
        for (const BlendingTexture& blending : blendingTextures_) {
            drawTiles(renderer, nodeToWorld, blending.texture.get(), engine::BlendFunc{blending.source, blending.destination});
        }
    }
    if (linesHolder_.empty()) return;
    const float scale = engine::Director::getInstance()->getContentScaleFactor();
    const engine::Point offset = LHSettings::sharedInstance()->possitionOffset();
    // The outline is kept in pixels; the renderer takes points.
    std::vector<engine::Point> segments;
    segments.reserve(linesHolder_.size());
    for (const engine::Point& p : linesHolder_) segments.push_back({(p.x - offset.x) / scale, (p.y + offset.y) / scale});
    engine::drawSegmentsInNode(renderer, nodeToWorld, segments.data(), segments.size(), premultipliedBytes(lineColor_),
                               lineWidth_ / scale);
}

}  // namespace levels
