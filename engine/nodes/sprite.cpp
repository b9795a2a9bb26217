/*
 * Turns a texture rect, flips and trim offset into a textured quad and draws it, or leaves that to
 * a batch. The factories get a texture or frame and run an init method on a new node. Rect, frame
 * and flip changes refresh a cached offset, which quadCorners reads when the quad is built. On its
 * own, a sprite submits two triangles in draw; with batch_ set, its visit returns at once and the
 * batch takes its triangles. Adding and removing children passes batch_ down or clears it.
 */
#include "engine/nodes/sprite.h"

#include <utility>

#include "engine/core/log.h"
#include "engine/nodes/sprite_batch.h"
#include "engine/nodes/sprite_frame_cache.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/director.h"

namespace engine {
namespace {

// In points at the scale the director draws at.
Size pointSize(const Texture2D& texture) {
    return texture.getContentSize(Director::getInstance()->getContentScaleFactor());
}

Rect wholeTexture(const Texture2D* texture) { return texture ? Rect{{0, 0}, pointSize(*texture)} : Rect{}; }

// A sprite whose init fails is deleted directly, which is right only because autorelease has not
// yet been called; on success the pool takes over the creating reference.
template <class Init>
Sprite* makeSprite(Init&& init) {
    auto* sprite = new Sprite();
    if (!init(*sprite)) {
        delete sprite;
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

}  // namespace

Sprite* Sprite::create() {
    return makeSprite([](Sprite& s) { return s.init(); });
}

Sprite* Sprite::create(const std::string& file) {
    Texture2D* texture = TextureCache::getInstance()->addImage(file);
    return texture ? createWithTexture(texture) : nullptr;
}

Sprite* Sprite::create(const std::string& file, const Rect& rect) {
    Texture2D* texture = TextureCache::getInstance()->addImage(file);
    return texture ? createWithTexture(texture, rect) : nullptr;
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    return texture ? createWithTexture(texture, wholeTexture(texture)) : nullptr;
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect) {
    if (!texture) return nullptr;
    return makeSprite([&](Sprite& s) { return s.initWithTexture(texture, rect, false); });
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    if (!frame) return nullptr;
    return makeSprite([&](Sprite& s) { return s.initWithSpriteFrame(frame); });
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
    return createWithSpriteFrame(SpriteFrameCache::getInstance()->spriteFrameByName(name));
}

bool Sprite::init() { return initWithTexture(nullptr, Rect{}, false); }

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    if (!Node::init()) return false;
    texture_ = texture;
    setAnchorPoint({0.5f, 0.5f});
    blend_ = BlendFunc::premultiplied();
    flipX_ = flipY_ = false;
    unflippedOffset_ = {};
    // Runs last because it derives offsetPosition_ from the flips and the offset reset above.
    // Passing the rect's own size as the untrimmed size means no trimming.
    setTextureRect(rect, rotated, rect.size);
    return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (!frame || !initWithTexture(frame->getTexture(), frame->getRect(), frame->isRotated())) return false;
    // The texture already matches here, so this call adds what initWithTexture lacks: the trim
    // offset, and the original size as content size.
    setDisplayFrame(frame);
    return true;
}

void Sprite::setTexture(Texture2D* texture) {
    if (batch_ && texture != batch_->getTexture()) {
        logLine("Sprite: a sprite in a batch can only use the batch's texture; texture not changed");
        return;
    }
    texture_ = texture;
}

void Sprite::setTextureRect(const Rect& rect) { setTextureRect(rect, false, rect.size); }

void Sprite::setTextureRect(const Rect& rect, bool rotated, Size untrimmedSize) {
    rect_ = rect;
    rectRotated_ = rotated;
    setContentSize(untrimmedSize);
    // Must come last, since it reads the rect and content size just stored.
    updateOffsetPosition();
}

// Centres the rect in the content size, then shifts it by the trim offset, negated on a flipped
// axis. Content 100 wide, rect 60 and offset 10 give 10 + 20 = 30; flipped, -10 + 20 = 10, so the
// margins of 30 and 10 change sides.
void Sprite::updateOffsetPosition() {
    const Point relative{flipX_ ? -unflippedOffset_.x : unflippedOffset_.x,
                         flipY_ ? -unflippedOffset_.y : unflippedOffset_.y};
    offsetPosition_ = {relative.x + (contentSize_.width - rect_.size.width) * 0.5f,
                       relative.y + (contentSize_.height - rect_.size.height) * 0.5f};
}

void Sprite::setDisplayFrame(SpriteFrame* frame) {
    if (!frame) return;
    if (frame->getTexture() != texture_.get()) {
        setTexture(frame->getTexture());
        if (frame->getTexture() != texture_.get()) return;  // refused by the batch
    }
    // Reached only with the frame's texture in place, so a refused frame leaves the old rect and
    // offset whole. The offset goes first because setTextureRect uses it.
    unflippedOffset_ = frame->getOffset();
    setTextureRect(frame->getRect(), frame->isRotated(), frame->getOriginalSize());
}

// Compares values, not frame identity, so two frames with equal values both match; the original
// size is not compared.
bool Sprite::isFrameDisplayed(const SpriteFrame* frame) const {
    return frame && frame->getTexture() == texture_.get() && frame->getRect() == rect_ &&
           frame->isRotated() == rectRotated_ && frame->getOffset() == unflippedOffset_;
}

SpriteFrame* Sprite::displayFrame() const {
    return SpriteFrame::create(texture_.get(), rect_, rectRotated_, unflippedOffset_, contentSize_);
}

void Sprite::setFlipX(bool flip) {
    flipX_ = flip;
    updateOffsetPosition();
}

void Sprite::setFlipY(bool flip) {
    flipY_ = flip;
    updateOffsetPosition();
}

// --- batches ------------------------------------------------------------------------------------

void Sprite::setBatchNode(SpriteBatch* batch) {
    batch_ = batch;
    for (Node* child : getChildren()) {
        if (auto* sprite = dynamic_cast<Sprite*>(child)) sprite->setBatchNode(batch);
    }
}

// Outside a batch any non-null child is accepted; inside one, only a sprite sharing the batch's
// texture. The child's own children are not checked.
bool Sprite::acceptsChild(Node* child) const {
    if (!child) return false;
    if (!batch_) return true;
    auto* sprite = dynamic_cast<Sprite*>(child);
    if (!sprite || sprite->getTexture() != batch_->getTexture()) {
        log("Sprite: a %s without the batch's texture cannot join a batched sprite; not added", child->kindName());
        return false;
    }
    return true;
}

void Sprite::addChild(Node* child) {
    if (child) addChild(child, child->getZOrder(), child->getTag());
}

void Sprite::addChild(Node* child, int zOrder) {
    if (child) addChild(child, zOrder, child->getTag());
}

void Sprite::addChild(Node* child, int zOrder, int tag) {
    if (!acceptsChild(child)) return;
    Node::addChild(child, zOrder, tag);
    // The parent check confirms that Node::addChild took the child. The cast holds because
    // acceptsChild admits only sprites while batch_ is set.
    if (batch_ && child->getParent() == this) static_cast<Sprite*>(child)->setBatchNode(batch_);
}

void Sprite::removeChild(Node* child, bool cleanup) {
    // Cleared before the base call, while the child's parent still shows that it belongs here; a
    // child of another node keeps its batch.
    if (auto* sprite = dynamic_cast<Sprite*>(child); sprite && child->getParent() == this) sprite->setBatchNode(nullptr);
    Node::removeChild(child, cleanup);
}

void Sprite::removeAllChildren(bool cleanup) {
    for (Node* child : getChildren()) {
        if (auto* sprite = dynamic_cast<Sprite*>(child)) sprite->setBatchNode(nullptr);
    }
    Node::removeAllChildren(cleanup);
}

// --- drawing ------------------------------------------------------------------------------------

bool Sprite::hasSomethingToDraw() const {
    return texture_ && rect_.size.width > 0 && rect_.size.height > 0;
}

void Sprite::quadCorners(Vertex corners[4]) const {
    const float x1 = offsetPosition_.x, y1 = offsetPosition_.y;
    const float x2 = x1 + rect_.size.width, y2 = y1 + rect_.size.height;
    corners[0].position = {x1, y1};
    corners[1].position = {x2, y1};
    corners[2].position = {x1, y2};
    corners[3].position = {x2, y2};

    const Size texSize = texture_ ? pointSize(*texture_) : Size{};
    // A zero size becomes 1, so a missing texture does not divide by zero.
    const float w = texSize.width > 0 ? texSize.width : 1, h = texSize.height > 0 ? texSize.height : 1;
    // Width and height trade places: a frame shown 30 by 10 takes 10 across and 30 down in the
    // texture. The shown x axis therefore runs along v, which is why flipX_ swaps top and bottom.
    if (rectRotated_) {
        // Stored turned clockwise: the shown left edge runs along the stored region's top edge.
        float left = rect_.origin.x / w, right = (rect_.origin.x + rect_.size.height) / w;
        float top = rect_.origin.y / h, bottom = (rect_.origin.y + rect_.size.width) / h;
        if (flipX_) std::swap(top, bottom);
        if (flipY_) std::swap(left, right);
        corners[0].u = left, corners[0].v = top;
        corners[1].u = left, corners[1].v = bottom;
        corners[2].u = right, corners[2].v = top;
        corners[3].u = right, corners[3].v = bottom;
    } else {
        // v grows downwards while y grows upwards, so without a flip the bottom corners take the
        // larger v. A flip swaps texture edges only; the mirrored trim margin is already in
        // offsetPosition_.
        float left = rect_.origin.x / w, right = (rect_.origin.x + rect_.size.width) / w;
        float top = rect_.origin.y / h, bottom = (rect_.origin.y + rect_.size.height) / h;
        if (flipX_) std::swap(left, right);
        if (flipY_) std::swap(top, bottom);
        corners[0].u = left, corners[0].v = bottom;
        corners[1].u = right, corners[1].v = bottom;
        corners[2].u = left, corners[2].v = top;
        corners[3].u = right, corners[3].v = top;
    }

    // Colour is multiplied by opacity to suit the premultiplied blend set at init: 200 at opacity
    // 128 gives 25600 / 255 = 100. The product is computed as int, so it does not overflow eight
    // bits.
    const auto scaled = [this](std::uint8_t c) { return static_cast<std::uint8_t>(c * opacity_ / 255); };
    const Color4B color{scaled(color_.r), scaled(color_.g), scaled(color_.b), opacity_};
    for (int i = 0; i < 4; ++i) corners[i].color = color;
}

void Sprite::worldTriangles(Vertex out[6], const AffineTransform& nodeToWorld) const {
    Vertex corners[4];
    quadCorners(corners);
    for (Vertex& corner : corners) corner.position = nodeToWorld.apply(corner.position);
    out[0] = corners[0], out[1] = corners[1], out[2] = corners[2];
    out[3] = corners[2], out[4] = corners[1], out[5] = corners[3];
}

void Sprite::appendTriangles(std::vector<Vertex>& out, const AffineTransform& nodeToWorld) const {
    Vertex triangles[6];
    worldTriangles(triangles, nodeToWorld);
    out.insert(out.end(), triangles, triangles + 6);
}

void Sprite::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    if (batch_) return;  // the batch draws this sprite and its children
    Node::visit(renderer, parentToWorld);
}

void Sprite::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (!hasSomethingToDraw()) return;
    const TextureHandle* handle = texture_->handleFor(renderer);
    if (!handle) return;
    Vertex triangles[6];
    worldTriangles(triangles, nodeToWorld);
    renderer.drawTriangles(handle, triangles, 6, blend_);
}

}  // namespace engine
