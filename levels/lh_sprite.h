#pragma once
// A level sprite: an engine sprite with a unique name, an optional Box2D body, custom values, an
// optional frame animation and path movement, and touch handling by tag.

#include <box2d/box2d.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/ref_ptr.h"
#include "engine/nodes/sprite.h"
#include "engine/physics/box2d_adapter.h"
#include "levels/lh_touchable.h"

namespace engine {
class SpriteBatch;
class Texture2D;
class SpriteFrame;
class Action;
}

namespace levels {

class LandhavenLoader;
class LHAnimationNode;
class LHJoint;
class LHParallaxNode;
class LHPathNode;

// Angles: editor degrees clockwise to Box2D radians counter-clockwise.
inline constexpr float kDegreesToBox2d = -0.017453292f;
inline constexpr int kAnimationActionTag = 1;

class LHSprite : public engine::Sprite,
                 public LHTouchable,
                 public engine::physics::BodyHolder {
public:
    // --- makers (autoreleased; null when the engine sprite cannot be made) ------------------------
    static LHSprite* spriteWithFile(const std::string& file, const engine::Rect& rect);
    static LHSprite* spriteWithFile(const std::string& file);
    static LHSprite* spriteWithBatchNode(engine::SpriteBatch* batch, const engine::Rect& rect);
    static LHSprite* spriteWithSpriteFrame(engine::SpriteFrame* frame);
    static LHSprite* spriteWithSpriteFrameName(const std::string& name);
    static LHSprite* spriteWithTexture(engine::Texture2D* texture);
    static LHSprite* spriteWithTexture(engine::Texture2D* texture, const engine::Rect& rect);
    static LHSprite* spriteWithTexture(engine::Texture2D* texture, const engine::Rect& rect, engine::Point offset);
    static LHSprite* sprite();

    ~LHSprite() override;
    const char* kindName() const override { return "LHSprite"; }

    // --- names, body, custom values -------------------------------------------------------------
    void setUniqueName(const std::string& name) { uniqueName_ = name; }
    const std::string& getUniqueName() const { return uniqueName_; }
    void setBody(b2Body* body) { body_ = body; }
    b2Body* getBody() const { return body_; }
    void setCustomValue(void* value, const std::string& key) { customValues_[key] = value; }
    void* getCustomValueWithKey(const std::string& key) const;
    void transformPosition(engine::Point point);
    void transformRotation(float degrees);
    bool removeBodyFromWorld();
    std::vector<LHJoint*> jointList() const;
    LHJoint* jointWithUniqueName(const std::string& name) const;
    bool removeJoint(LHJoint* joint);
    void removeAllAttachedJoints();

    static LHSprite* spriteForBody(const b2Body* body);
    static std::string uniqueNameForBody(const b2Body* body);
    static int tagForBody(const b2Body* body);
    static bool isLHSprite(const engine::Node* node);

    void setLoader(LandhavenLoader* loader) { loader_ = loader; }
    LandhavenLoader* getLoader() const { return loader_; }
    void setRealScale(engine::Size scale) { realScale_ = scale; }
    engine::Size getRealScale() const { return realScale_; }

    // --- animation ------------------------------------------------------------------------------
    // The end notifier gets the sprite and, as data, the animation's unique name (const char*).
    void startAnimationNamed(const std::string& name, int startFrame, engine::Ref* target,
                             engine::CallFuncNDSelector selector, bool notifyLoopForever);
    void startAnimationNamed(const std::string& name) { startAnimationNamed(name, 0, nullptr, nullptr, false); }
    void prepareAnimationNamed(const std::string& name);
    void setAnimation(LHAnimationNode* animation);
    LHAnimationNode* getAnimation() const { return animation_.get(); }
    void stopAnimation();
    std::string getAnimationName() const;
    int getNumberOfFrames() const;
    int getCurrentFrame() const;
    void setFrame(int index);
    void nextFrame();
    void prevFrame();
    void nextFrameAndRepeat();
    void prevFrameAndRepeat();
    bool isAtLastFrame() const;
    // Stops the animation action and runs `action` in its place.
    void setAnimationSequence(engine::Action* action);

    // --- path movement --------------------------------------------------------------------------
    void moveOnPathWithUniqueName(const std::string& pathName, float speed, bool startAtEndPoint, bool isCyclic,
                                  bool restartOtherEnd, int axisOrientation, bool flipX, bool flipY, bool deltaMove,
                                  engine::Ref* target, engine::CallFuncNSelector selector);
    void cancelPathMovement();
    void pausePathMovement(bool pause);
    void setPathSpeed(float seconds);
    float getPathSpeed() const;
    void registerNotifierOnPathEndPoints(engine::Ref* target, engine::CallFuncNSelector selector);
    LHPathNode* getPathNode() const { return pathNode_.get(); }
    void setPathNode(LHPathNode* node);

    // --- parallax -------------------------------------------------------------------------------
    void setParallaxNode(LHParallaxNode* node) { parallaxNode_ = node; }
    LHParallaxNode* getParallaxNode() const { return parallaxNode_; }
    void setSpriteIsFollowedByParallax(LHParallaxNode* node) { followedBy_ = node; }
    LHParallaxNode* getFollowingParallax() const { return followedBy_; }

    // --- touch ----------------------------------------------------------------------------------
    bool isTouchedAtPoint(engine::Point point) const override;

    // Called once the loader has finished the sprite.
    virtual void postInit() {}

    void bodyDestroyedWithWorld(b2Body* body) override;

    LHSprite() = default;

private:
    engine::Node* touchedNode() override { return this; }
    // The level's animation of that name with its frames taken from its batch; null when the
    // level has no such animation or no batch for its image.
    LHAnimationNode* animationReadyToRun(const std::string& name) const;

    b2Body* body_ = nullptr;
    std::string uniqueName_;
    std::map<std::string, void*> customValues_;
    int currentFrame_ = 0;
    engine::RefPtr<LHAnimationNode> animation_;
    engine::RefPtr<LHPathNode> pathNode_;
    LHParallaxNode* parallaxNode_ = nullptr;
    engine::Size realScale_{1, 1};
    LHParallaxNode* followedBy_ = nullptr;
    LandhavenLoader* loader_ = nullptr;
};

}  // namespace levels
