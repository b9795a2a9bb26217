/*
 * Declares a scene node that doubles as a touch target and a Box2D body holder, so drawing, touch
 * and physics all reach the same object. initWithDictionary receives the level entry, the layer
 * and the world, and separate private builders cover the tiles, the path points and the body. The
 * resulting geometry sits in plain vectors that the getters expose by const reference, so callers
 * read the node's own data and must not hold it past the node's life.
 */
#pragma once
// A shape drawn in the level editor as cubic Bézier curves: a path for sprites to move on, an
// optional body (a chain along the path plus filled polygons) and a drawing (tiles and outline).

#include <box2d/box2d.h>

#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/ref_ptr.h"
#include "engine/physics/box2d_adapter.h"
#include "engine/render/texture.h"
#include "engine/scene/node.h"
#include "levels/lh_touchable.h"

namespace levels {

class LHDictionary;
class LHSprite;
class LHPathNode;

class LHBezierNode : public engine::Node,
                     public LHTouchable,
                     public engine::physics::BodyHolder {
public:
    static LHBezierNode* nodeWithDictionary(const LHDictionary* entry, engine::Node* layer, b2World* world);
    bool initWithDictionary(const LHDictionary* entry, engine::Node* layer, b2World* world);
    ~LHBezierNode() override;
    const char* kindName() const override { return "LHBezierNode"; }

    // Static, so a curve can be sampled without a node; the four points and t are the inputs of
    // one cubic segment.
    static engine::Point pointOnCurve(engine::Point p1, engine::Point p2, engine::Point p3, engine::Point p4, float t);
    LHPathNode* addSpriteOnPath(LHSprite* sprite, float speed, bool startAtEndPoint, bool isCyclic, bool restartOtherEnd,
                                int axisOrientation, bool flipX, bool flipY, bool deltaMove);
    void pushBlendingTextureNamed(const std::string& file, bool repeat, unsigned sourceFactor, unsigned destinationFactor);

    // Answers from the drawable flag alone and does not consult the scene node's own visibility.
    bool isNodeVisible() const override { return isDrawable_; }
    bool isTouchedAtPoint(engine::Point point) const override;
    static bool isLHBezierNode(const engine::Node* node);

    const std::string& getUniqueName() const { return uniqueName_; }
    b2Body* getBody() const { return body_; }
    const std::vector<engine::Point>& getPathPoints() const { return pathPoints_; }
    const std::vector<std::vector<engine::Point>>& getTileTriangles() const { return trianglesHolder_; }
    // Consecutive entries pair up: 0 and 1 are the first segment, 2 and 3 the second, so five
    // segments take ten points.
    const std::vector<engine::Point>& getOutlineSegments() const { return linesHolder_; }
    bool isSimpleLine() const { return isSimpleLine_; }
    bool isPath() const { return isPath_; }
    // Borrowed pointer, null when no texture is set; the node's RefPtr keeps the reference.
    engine::Texture2D* getTexture() const { return texture_.get(); }

    void draw(engine::Renderer& renderer, const engine::AffineTransform& nodeToWorld) override;
    void bodyDestroyedWithWorld(b2Body* body) override;

private:
    // Each entry holds its own reference to its texture, so the texture lives at least as long as
    // the entry.
    struct BlendingTexture {
        engine::RefPtr<engine::Texture2D> texture;
        unsigned source = 0, destination = 0;
        bool repeat = false;
    };
    engine::Point toScreen(engine::Point levelPoint) const;
    void createTileVertices(const LHDictionary* entry);
    void createPathPoints(const LHDictionary* entry);
    void createBody(const LHDictionary* entry, b2World* world);
    void drawTiles(engine::Renderer& renderer, const engine::AffineTransform& nodeToWorld, engine::Texture2D* texture,
                   engine::BlendFunc blend);
    // Gives LHTouchable the engine::Node side of this same object.
    engine::Node* touchedNode() override { return this; }

    bool isClosed_ = false, isTile_ = false, isDrawable_ = false, isSimpleLine_ = false, isPath_ = false;
    std::string uniqueName_;
    // The b2World owns its bodies, so this raw pointer does not keep the body alive.
    b2Body* body_ = nullptr;
    std::vector<engine::Point> pathPoints_;
    engine::RefPtr<engine::Texture2D> texture_;
    engine::Color4F color_{1, 1, 1, 1};
    engine::Color4F lineColor_{1, 1, 1, 1};
    float lineWidth_ = 1;
    engine::Size winSize_;
    std::vector<std::vector<engine::Point>> trianglesHolder_;
    std::vector<engine::Point> linesHolder_;  // pixels, two per segment
    std::vector<BlendingTexture> blendingTextures_;
    engine::Size imageSize_;
};

}  // namespace levels
