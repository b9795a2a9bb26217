#pragma once
// Reads a level file and builds it: bodies, sprites in batches, joints, animations, paths, bezier
// shapes, parallax layers and walls. Names and tags find the built objects; templates give new
// copies at run time; collision callbacks mark objects and the game removes them after the step.

#include <box2d/box2d.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/core/ref_ptr.h"
#include "engine/core/selectors.h"
#include "engine/nodes/sprite_batch.h"
#include "engine/physics/box2d_adapter.h"
#include "engine/scene/node.h"
#include "levels/lh_contact_node.h"
#include "levels/named_refs.h"

namespace levels {

// Forward declarations keep these headers out of every includer. LHArray and LHDictionary are
// therefore incomplete here, and code that destroys the unique_ptr members has to include their
// headers.
class LHAnimationNode;
class LHArray;
class LHBezierNode;
class LHDictionary;
class LHJoint;
class LHParallaxNode;
class LHSprite;

// The sprite sheet behind the sprites of one image.
class LHBatch : public engine::Ref {
public:
    static LHBatch* batchWithBatchNode(engine::SpriteBatch* node, const std::string& uniqueName, int z);
    bool init(engine::SpriteBatch* node, const std::string& uniqueName, int z);
    const std::string& getUniqueName() const { return uniqueName_; }
    int getZ() const { return z_; }
    engine::SpriteBatch* getSpriteBatchNode() const { return node_.get(); }

private:
    std::string uniqueName_;
    int z_ = 0;
    // Owning reference: a preloaded sheet has no parent yet, and this keeps it alive until a layer
    // takes it.
    engine::RefPtr<engine::SpriteBatch> node_;
};

class LandhavenLoader : public engine::Ref, public engine::physics::WorldWatcher {
public:
    // The texts are lookup keys for physicBoundarieForKey, so their spelling must stay the same
    // wherever a wall is stored or asked for.
    static constexpr const char* kWallLeft = "LHPhysicBoundarieLeft";
    static constexpr const char* kWallRight = "LHPhysicBoundarieRight";
    static constexpr const char* kWallTop = "LHPhysicBoundarieTop";
    static constexpr const char* kWallBottom = "LHPhysicBoundarieBottom";

    explicit LandhavenLoader(const std::string& levelFile);
    ~LandhavenLoader() override;
    // True when the level file could be found and read.
    bool wasFileRead() const { return fileRead_; }
    // True when the file was read, not refused for its depth, and carries the Landhaven signature;
    // otherwise one log line said why. What a file without the signature holds is built all the
    // same, as is what a file cut short holds up to the block it ends in (its line says where).
    bool isLandhavenLevel() const { return landhavenLevel_; }
    // True when the file was read, not refused for its depth, and held at least one key.
    bool hasContent() const { return contentRead_; }

    // --- building -------------------------------------------------------------------------------
    void addObjectsToWorld(b2World* world, engine::Node* layer);
    void addSpritesToLayer(engine::Node* layer);
    bool isGravityZero() const { return gravity_.x == 0.0f && gravity_.y == 0.0f; }
    engine::Point getGravity() const { return gravity_; }
    void createGravity(b2World* world);
    b2World* getWorld() const { return world_; }
    engine::Node* getLayer() const { return layer_; }

    // --- lookups --------------------------------------------------------------------------------
    LHSprite* spriteWithUniqueName(const std::string& name) const;
    // Returns a snapshot of plain pointers. Removing sprites does not alter the vector, so do not
    // use an entry after its sprite has been removed unless you hold a reference.
    std::vector<LHSprite*> spritesWithTag(int tag) const;
    std::vector<LHSprite*> allSprites() const;
    LHJoint* jointWithUniqueName(const std::string& name) const;
    std::vector<LHJoint*> jointsWithTag(int tag) const;
    std::vector<LHJoint*> allJoints() const;
    LHBezierNode* bezierNodeWithUniqueName(const std::string& name) const;
    std::vector<LHBezierNode*> bezierNodesWithTag(int tag) const;
    std::vector<LHBezierNode*> allBeziers() const;
    LHParallaxNode* parallaxNodeWithUniqueName(const std::string& name) const;
    LHParallaxNode* paralaxNodeWithUniqueName(const std::string& name) const { return parallaxNodeWithUniqueName(name); }
    std::vector<LHParallaxNode*> allParallaxes() const;
    LHAnimationNode* animationWithUniqueName(const std::string& name) const;
    std::size_t numberOfAnimations() const { return animationsInLevel_.size(); }
    engine::Rect gameWorldSize() const;
    // The safe frame as written in the level, not scaled, whereas gameWorldSize applies the window
    // ratios. Bring both to the same units before comparing them.
    engine::Size gameScreenSize() const { return safeFrame_; }
    int numberOfBatchNodesUsed() const { return static_cast<int>(batchNodesInLevel_.size()) - 1; }
    // Finds or creates the batch. Null means an empty name, an image the level does not list, or a
    // sheet that could not be created.
    LHBatch* batchNodeForFile(const std::string& image);

    // --- new sprites from templates --------------------------------------------------------------
    LHSprite* newPhysicalBatchSpriteWithUniqueName(const std::string& name);
    LHSprite* newBatchSpriteWithUniqueName(const std::string& name);
    LHSprite* newPhysicalSpriteWithUniqueName(const std::string& name);
    LHSprite* newSpriteWithUniqueName(const std::string& name);

    // --- removal --------------------------------------------------------------------------------
    void markSpriteForRemoval(LHSprite* sprite);
    // Call this after the physics step has returned. Box2D keeps its world locked while contact
    // callbacks run, and bodies cannot be destroyed in that state.
    void removeMarkedSprites();
    bool removeSprite(LHSprite* sprite);
    void removeSpritesWithTag(int tag);
    void removeAllSprites();
    void markJointForRemoval(LHJoint* joint);
    void markJointsAttachedToSpriteForRemoval(LHSprite* sprite);
    void removeMarkedJoints();
    bool removeJoint(LHJoint* joint);
    void removeJointsWithTag(int tag);
    void removeAllJoints();
    void markBezierForRemoval(LHBezierNode* node);
    void removeMarkedBeziers();
    bool removeBezier(LHBezierNode* node);
    void removeAllBezierNodes();
    void removeParallaxNode(LHParallaxNode* node, bool removeSprites);
    // The destructor passes false, because it goes through the sprites itself afterwards.
    void removeAllParallaxes(bool removeSprites);
    void removeUnusedBatchesFromMemory();

    // --- conversions ----------------------------------------------------------------------------
    float pointsToMeterRatio() const;
    float meterRatio() const { return pointsToMeterRatio(); }
    // Overrides the ratio for every loader, since the value is shared. It must not be zero,
    // because pointsToMeters and pixelToMeters divide by it.
    void setMeterRatio(float ratio);
    float pixelsToMeterRatio() const;
    // At a ratio of 64, 1.5 metres become 96 points, and pointsToMeters turns 96 back into 1.5.
    float metersToPoints(float value) const { return value * pointsToMeterRatio(); }
    float pointsToMeters(float value) const { return value / pointsToMeterRatio(); }
    // Pixels carry the horizontal window factor on top: with that ratio and a factor of 2, 1.5
    // metres become 192 pixels.
    float metersToPixels(float value) const { return value * pixelsToMeterRatio(); }
    float pixelToMeters(float value) const { return value / pixelsToMeterRatio(); }
    engine::Point metersToPoints(b2Vec2 value) const { return {metersToPoints(value.x), metersToPoints(value.y)}; }
    bool isPaused() const;
    void setPaused(bool paused);

    // --- bodies, joints, walls ------------------------------------------------------------------
    b2Body* b2BodyFromDictionary(const LHDictionary* physicProperties, const LHDictionary* generalProperties,
                                 LHSprite* sprite, b2World* world);
    static void setFixtureDefPropertiesFromDictionary(const LHDictionary* dictionary, b2FixtureDef* fixtureDef);
    void createJoints();
    LHJoint* jointFromDictionary(const LHDictionary* entry, b2World* world);
    bool hasPhysicBoundaries() const;
    void createPhysicBoundaries(b2World* world);
    void createPhysicBoundariesNoStretching(b2World* world);
    void createPhysicBoundariesNoStretching(b2World* world, engine::Point ratio);
    LHSprite* leftPhysicBoundarySprite() const { return physicBoundarieForKey(kWallLeft); }
    LHSprite* rightPhysicBoundarySprite() const { return physicBoundarieForKey(kWallRight); }
    LHSprite* topPhysicBoundarySprite() const { return physicBoundarieForKey(kWallTop); }
    LHSprite* bottomPhysicBoundarySprite() const { return physicBoundarieForKey(kWallBottom); }
    b2Body* leftPhysicBoundary() const;
    b2Body* rightPhysicBoundary() const;
    b2Body* topPhysicBoundary() const;
    b2Body* bottomPhysicBoundary() const;
    LHSprite* physicBoundarieForKey(const std::string& name) const;
    std::size_t numberOfPhysicBoundaries() const { return physicBoundaries_.size(); }
    engine::Rect physicBoundariesRect() const;
    void removePhysicBoundaries();
    void releasePhysicBoundaries();

    // --- collision dispatch ---------------------------------------------------------------------
    void useLandhavenCollisionHandling();
    void dontUseLandhavenCollisionHandling();
    // Null while Landhaven collision handling is off, including after
    // dontUseLandhavenCollisionHandling.
    LHContactNode* getContactNode() const { return contactNode_.get(); }
    // Needs the contact node, so call useLandhavenCollisionHandling first; without the node the
    // request is logged and dropped, not queued for later.
    void registerBeginOrEndCollisionCallbackBetweenTagA(int tagA, int tagB, engine::Ref* target, ContactSelector selector);
    void registerPreCollisionCallbackBetweenTagA(int tagA, int tagB, engine::Ref* target, ContactSelector selector);
    void registerPostCollisionCallbackBetweenTagA(int tagA, int tagB, engine::Ref* target, ContactSelector selector);
    void cancelBeginOrEndCollisionCallbackBetweenTagA(int tagA, int tagB);
    void cancelPreCollisionCallbackBetweenTagA(int tagA, int tagB);
    void cancelPostCollisionCallbackBetweenTagA(int tagA, int tagB);

    // --- animations and paths -------------------------------------------------------------------
    void createAnimationFromDictionary(const LHDictionary* generalProperties, LHSprite* sprite);
    void createPathOnSprite(LHSprite* sprite, const LHDictionary* generalProperties);
    void prepareAnimationWithUniqueName(const std::string& name, LHSprite* sprite);
    void startAnimationWithUniqueName(const std::string& name, LHSprite* sprite, engine::Ref* target,
                                      engine::CallFuncNDSelector selector);
    void stopAnimationOnSprite(LHSprite* sprite);
    // createAnimationFromDictionary reads the pair at the moment it starts an animation, so
    // register before the animations that should report to it are started.
    void registerNotifierOnAllAnimationEnds(engine::Ref* target, engine::CallFuncNDSelector selector);
    // One-way switch: no method declared here turns it off again. The flag is passed along when
    // the loader starts an animation.
    void enableNotifOnLoopForeverAnimations() { notifyLoopForever_ = true; }
    void registerNotifierOnAllPathEndPoints(engine::Ref* target, engine::CallFuncNSelector selector);
    void moveSpriteOnPathWithUniqueName(LHSprite* sprite, const std::string& pathName, float speed,
                                        bool startAtEndPoint, bool isCyclic, bool restartOtherEnd, int axisOrientation,
                                        bool flipX, bool flipY, bool deltaMove);
    engine::Ref* animationEndTarget() const { return animEndTarget_; }
    engine::CallFuncNDSelector animationEndSelector() const { return animEndSelector_; }
    bool notifiesLoopForeverAnimations() const { return notifyLoopForever_; }

    // --- touch ----------------------------------------------------------------------------------
    void setTouchDispatcherForSpriteWithTag(LHSprite* sprite, int tag);
    void removeTouchDispatcherFromSprite(LHSprite* sprite);
    void setTouchDispatcherForBezierWithTag(LHBezierNode* node, int tag);
    void removeTouchDispatcherFromBezier(LHBezierNode* node);

    // --- settings -------------------------------------------------------------------------------
    void dontStretchArtOnIpad();
    void preloadBatchNodes();
    void registerLoadingProgressObserver(engine::Ref* target, engine::ScheduleSelector selector);

    // --- hooks for subclasses -------------------------------------------------------------------
    virtual void setCustomAttributesForPhysics(const LHDictionary*, b2Body*, LHSprite*) {}
    // The defaults are empty, so a subclass overrides just the hooks it needs. Building happens in
    // addObjectsToWorld and not in the constructor, which matters here: a virtual call made during
    // base construction would not reach the subclass.
    virtual void setCustomAttributesForNonPhysics(const LHDictionary*, LHSprite*) {}
    virtual void setCustomAttributesForBezierBodies(const LHDictionary*, engine::Node*, b2Body*) {}

    void worldWillBeDestroyed(b2World* world) override;

private:
    void loadLevelFile(const std::string& levelFile);
    void indexSpriteEntries();
    void createAllAnimations();
    void createAllBeziers();
    void createSpritesWithPhysics();
    void createParallaxes();
    void setSpriteProperties(LHSprite* sprite, const LHDictionary* generalProperties);
    const LHDictionary* spriteEntryWithUniqueName(const std::string& name, bool needsBatch);
    LHSprite* makeSpriteFromBatch(const LHDictionary* generalProperties, LHBatch* batch);
    LHSprite* makeSpriteFromFile(const LHDictionary* generalProperties);
    LHSprite* newSprite(const std::string& name, bool fromBatch, bool withBody, const char* suffix);
    void createPhysicBoundariesHelper(b2World* world, engine::Point ratio, engine::Point offset);
    engine::Rect scaledRect(const engine::Rect& rect) const;
    engine::Point jointAnchor(LHSprite* sprite, engine::Point anchor) const;

    std::unique_ptr<LHArray> spritesInfo_;
    // The "SPRITES_INFO" entries of each unique name, in file order: the course makes a new sprite
    // from a template every second, and a walk over every entry to find one cost more than making it.
    std::map<std::string, std::vector<int>, std::less<>> spriteEntriesByName_;
    std::unique_ptr<LHArray> jointsInfo_;
    std::unique_ptr<LHArray> parallaxInfo_;
    std::unique_ptr<LHArray> bezierInfo_;
    std::unique_ptr<LHArray> animsInfo_;
    std::unique_ptr<LHDictionary> images_;
    NamedRefs<LHAnimationNode> animationsInLevel_;
    NamedRefs<LHSprite> spritesInLevel_;
    NamedRefs<LHJoint> jointsInLevel_;
    NamedRefs<LHParallaxNode> parallaxesInLevel_;
    NamedRefs<LHBezierNode> beziersInLevel_;
    NamedRefs<LHBatch> batchNodesInLevel_;
    std::unique_ptr<LHDictionary> wbInfo_;
    NamedRefs<LHSprite> physicBoundaries_;
    NamedRefs<LHSprite> markedSprites_;
    NamedRefs<LHBezierNode> markedBeziers_;
    NamedRefs<LHJoint> markedJoints_;
    engine::Size safeFrame_;
    engine::Rect gameWorld_;
    engine::Point gravity_;
    // Notifier targets are not held: whoever registers one (the gameplay layer that owns this
    // loader) outlives the loader or registers again before it goes.
    engine::Ref* pathEndTarget_ = nullptr;
    engine::CallFuncNSelector pathEndSelector_ = nullptr;
    engine::Ref* animEndTarget_ = nullptr;
    engine::CallFuncNDSelector animEndSelector_ = nullptr;
    bool notifyLoopForever_ = false;
    engine::RefPtr<LHContactNode> contactNode_;
    // The layer given to addObjectsToWorld; its owner (the gameplay layer) keeps it for as long as
    // it keeps this loader, and the level's sprites hold no reference back to the loader.
    engine::Node* layer_ = nullptr;
    // Owned by the caller; cleared by worldWillBeDestroyed when the world goes first.
    b2World* world_ = nullptr;
    // Not held, like the notifier targets above.
    engine::Ref* loadingTarget_ = nullptr;
    engine::ScheduleSelector loadingSelector_ = nullptr;
    bool fileRead_ = false;
    bool landhavenLevel_ = false;
    bool contentRead_ = false;
};

}  // namespace levels
