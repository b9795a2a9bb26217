#pragma once
// A parallax layer: members move by their ratio of the layer's movement. The layer can follow a
// sprite (moving against it) and can scroll by itself, wrapping members that leave the screen.
//
// A scrolling layer keeps one distance scrolled for all its members: each member stands at its
// own offset plus its ratio times that distance, so members never drift apart however the speed
// changes, and a member wrapped behind the last one overlaps it by kWrapOverlap so that no sky
// shows between them. Members that leave the level leave the layer (forgetMember).
//
// Threading: main thread only, run from the engine's visit. Failure: a layer without members
// does nothing; a followed sprite or member that goes is forgotten, never touched afterwards.

#include <box2d/box2d.h>

#include <string>
#include <vector>

#include "engine/core/ref_ptr.h"
#include "engine/core/selectors.h"
#include "engine/scene/node.h"

namespace levels {

class LandhavenLoader;
class LHDictionary;
class LHSprite;

class LHParallaxPointObject : public engine::Ref {
public:
    static LHParallaxPointObject* pointWithRatio(engine::Point ratio);
    bool init(engine::Point r) {
        ratio = r;
        return true;
    }
    engine::Point initialPosition;
    engine::Point ratio;
    engine::Point offset;
    engine::Node* node = nullptr;  // the member; it leaves the layer before it goes
    // The member as a level sprite, or null for another kind of node: found once as it joins,
    // since the layer reads its body on every move. Cleared with `node`.
    LHSprite* sprite = nullptr;
    b2Body* body = nullptr;

    // Half the box the member covers on screen, turned and scaled. The layer asks for it on
    // every frame and members seldom change shape: it is measured again only when the node's
    // size, turn or scale differs from the last measure. Only while `node` is set.
    engine::Size halfExtent();

private:
    struct ExtentKey {
        engine::Size content;
        float rotation = 0, scaleX = 0, scaleY = 0;
        bool operator==(const ExtentKey&) const = default;
    };
    ExtentKey measuredFrom_;
    engine::Size measuredHalf_;
    bool measured_ = false;
};

class LHParallaxNode : public engine::Node {
public:
    static LHParallaxNode* nodeWithDictionary(const LHDictionary* entry);
    using engine::Node::init;
    bool init(const LHDictionary* entry);
    ~LHParallaxNode() override;
    const char* kindName() const override { return "LHParallaxNode"; }

    void addSprite(LHSprite* sprite, engine::Point ratio);
    void addNode(engine::Node* node, engine::Point ratio);
    void setFollowSprite(LHSprite* sprite, bool followX, bool followY);
    LHSprite* getFollowedSprite() const { return followed_; }
    void setPosition(engine::Point position) override;
    using engine::Node::setPosition;
    void registerSpriteHasMovedToEndListener(engine::Ref* target, engine::CallFuncNSelector selector);
    // Takes a member out of the layer; other members keep their order.
    void removeChild(engine::Node* node, bool cleanup = true) override;
    std::vector<engine::Node*> spritesInNode() const;
    std::vector<b2Body*> bodiesInNode() const;
    float getLastParallaxXPosition() const;
    static engine::Size getBounds(float width, float height, float angleRadians);

    const std::string& getUniqueName() const { return uniqueName_; }
    void setLoader(LandhavenLoader* loader) { loader_ = loader; }
    void setRemoveSpritesWithLayer(bool remove) { removeSpritesWithLayer_ = remove; }
    bool isContinuous() const { return continuous_; }
    int getDirection() const { return direction_; }
    float getSpeed() const { return speed_; }
    void setSpeed(float speed) { speed_ = speed; }
    std::size_t memberCount() const { return points_.size(); }

    // The step run on each visit: following, placing or scrolling the members.
    void updateMembers();
    void visit(engine::Renderer& renderer, const engine::AffineTransform& parentToWorld) override;

    // Removes every member sprite from the level through the loader (a layer removed with its
    // sprites), forgets the loader and stops following: the layer may be held until the frame
    // ends, after the level's sprites are gone.
    void removeMemberSpritesFromLevel();
    // A member sprite is going: forget it without touching it.
    void forgetMember(engine::Node* node);
    void forgetFollowedSprite() { followed_ = nullptr; }

    // How far a member wrapped behind the last one of a left-scrolling layer reaches into it.
    static constexpr float kWrapOverlap = 0.5f;

private:
    void createParallaxPointObject(engine::Node* node, engine::Point ratio, b2Body* body);
    void stopFollowing();
    void followSprite();
    void placeMembers(engine::Point layerPosition);
    void scrollMembers();
    bool isHorizontal() const { return direction_ == 0 || direction_ == 1; }
    // Where a member of direction 1 wraps: so far behind the followed sprite, else at 0.
    float wrapLimitX() const;
    bool anyMemberWraps() const;
    void wrapMembers(const std::vector<engine::RefPtr<LHParallaxPointObject>>& members);
    bool repositionPoint(LHParallaxPointObject* point, const std::vector<engine::RefPtr<LHParallaxPointObject>>& members);

    bool continuous_ = false;
    int direction_ = 0;
    float speed_ = 1;
    engine::Point lastPosition_{-100, -100};
    // Along the direction, in points a member of ratio 1 has moved; double, so a long flight
    // does not round it.
    double scrolled_ = 0;
    std::string uniqueName_;
    engine::Ref* movedToEndTarget_ = nullptr;
    engine::CallFuncNSelector movedToEndSelector_ = nullptr;
    engine::Size screenSize_;
    int screensRight_ = 1, screensLeft_ = 0, screensUp_ = 0, screensDown_ = 0;
    int followDistance_ = 600;
    LHSprite* followed_ = nullptr;
    engine::Point followedLastPosition_;
    bool followX_ = false, followY_ = false;
    bool removeSpritesWithLayer_ = false;
    LandhavenLoader* loader_ = nullptr;
    std::vector<engine::RefPtr<LHParallaxPointObject>> points_;
};

}  // namespace levels
