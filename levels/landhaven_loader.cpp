/*
 * Parses a level file into sections that are kept, then turns those sections into nodes, bodies
 * and joints. The constructor reads the file and sets the conversion ratios; addObjectsToWorld()
 * does the building later, once a world and a layer exist. Built objects are registered under
 * their unique names, and the lookups search those registries. Ratios, pause state and preloading
 * live in the shared LHSettings, so loading a second level changes them for the first one as well.
 * The world is watched, so that its pointer can be dropped if it is destroyed before the loader.
 */
#include "levels/landhaven_loader.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/scene/director.h"
#include "engine/services/file_access.h"
#include "levels/lh_animation_node.h"
#include "levels/lh_array.h"
#include "levels/lh_bezier_node.h"
#include "levels/lh_dictionary.h"
#include "levels/lh_joint.h"
#include "levels/lh_parallax_node.h"
#include "levels/lh_settings.h"
#include "levels/lh_sprite.h"
#include "levels/lh_touch_mgr.h"
#include "levels/plist_line_reader.h"

namespace levels {
namespace {

// The level's array under `key`, moved out of the parsed tree; an empty one when there is none.
std::unique_ptr<LHArray> takeArray(LHDictionary& root, const char* key) {
    std::unique_ptr<LHArray> array = root.takeArrayForKey(key);
    // The move has to be spelled out: inside a conditional expression a local is not moved
    // implicitly, and a unique_ptr cannot be copied.
    return array ? std::move(array) : std::make_unique<LHArray>();
}

float diagonal(engine::Size s) { return std::sqrt(s.width * s.width + s.height * s.height); }

// The result is a snapshot of raw pointers in the registry's order. Changing the registry
// afterwards does not disturb a walk over the list, but the list does not keep its objects alive.
template <class T, class Match>
std::vector<T*> matching(const NamedRefs<T>& refs, Match match) {
    std::vector<T*> out;
    for (T* object : refs.values()) {
        if (match(object)) out.push_back(object);
    }
    return out;
}

}  // namespace

// --- LHBatch ----------------------------------------------------------------------------------

LHBatch* LHBatch::batchWithBatchNode(engine::SpriteBatch* node, const std::string& uniqueName, int z) {
    return engine::createAutoreleased<LHBatch>(node, uniqueName, z);
}

bool LHBatch::init(engine::SpriteBatch* node, const std::string& uniqueName, int z) {
    node_ = node;
    uniqueName_ = uniqueName;
    z_ = z;
    // A batch without a sheet counts as failed; addObjectsToWorld() uses the sheets of registered
    // batches without a null check.
    return node != nullptr;
}

// --- loading ----------------------------------------------------------------------------------

LandhavenLoader::LandhavenLoader(const std::string& levelFile)
    : spritesInfo_(std::make_unique<LHArray>()),
      jointsInfo_(std::make_unique<LHArray>()),
      parallaxInfo_(std::make_unique<LHArray>()),
      bezierInfo_(std::make_unique<LHArray>()),
      animsInfo_(std::make_unique<LHArray>()),
      images_(std::make_unique<LHDictionary>()) {
    // Has to be reset before loading, because loadLevelFile() multiplies the shared value. Without
    // it a second level would scale the ratio left by the first: 32 becomes 64, then 128 on a
    // window twice the safe frame.
    LHSettings::sharedInstance()->ptmRatio = 32.0f;
    loadLevelFile(levelFile);
}

void LandhavenLoader::loadLevelFile(const std::string& levelFile) {
    // An unreadable file does not end the function: the tree stays empty, the sections become
    // empty arrays and the ratios neutral, so a later build finds nothing to make.
    const std::optional<std::string> text = engine::FileAccess::shared().readFile(levelFile);
    fileRead_ = text.has_value();
    auto root = std::make_unique<LHDictionary>();
    const PlistShape shape = text ? readPlistText(*text, *root) : PlistShape{};
    const bool tooDeep = shape.deepest > kMaxPlistNesting;
    contentRead_ = root->count() > 0;
    // Does not look at whether the file is cut short: if both signature strings come before the
    // cut, the level still counts as a Landhaven one, although the log line below reports the cut.
    landhavenLevel_ =
        fileRead_ && !tooDeep && root->stringForKey("Author") == "Tormesk" && root->stringForKey("CreatedWith") == "Landhaven";

    // One line says what is wrong; a file cut short before its signature is not also foreign.
    const std::string fileName = engine::quotedPathForLog(levelFile);
    if (tooDeep) {
        engine::log("Landhaven: %s nests deeper than %d levels and is not read", fileName.c_str(), kMaxPlistNesting);
    } else if (shape.unclosedBlockLine != 0) {
        engine::log("Landhaven: %s is cut short: it ends at line %zu, inside the block opened at line %zu",
                    fileName.c_str(), shape.lines, shape.unclosedBlockLine);
    } else if (!landhavenLevel_) {
        engine::logLine("This file was not created with Landhaven or file is damaged.");
    }

    LHSettings* settings = LHSettings::sharedInstance();
    engine::Director* director = engine::Director::getInstance();
    if (const LHDictionary* scene = root->objectForKey("ScenePreference") ? root->dictForKey("ScenePreference") : nullptr) {
        safeFrame_ = engine::sizeFromString(scene->stringForKey("SafeFrame"));
        gameWorld_ = engine::rectFromString(scene->stringForKey("GameWorld"));
        // The colour is stored as a rectangle: origin x and y are red and green, the width is
        // blue, and the height is ignored. Origin (0.2, 0.4) with size (0.6, 1) gives (0.2, 0.4,
        // 0.6) at full opacity.
        const engine::Rect color = engine::rectFromString(scene->stringForKey("BackgroundColor"));
        director->setClearColor({color.origin.x, color.origin.y, color.size.width, 1.0f});
    }

    // A level without a safe frame (an empty or broken file) keeps the ratios neutral instead of
    // dividing by zero.
    const engine::Size win = director->getWinSize();
    if (safeFrame_.width > 0.0f && safeFrame_.height > 0.0f) {
        settings->setConvertRatio({win.width / safeFrame_.width, win.height / safeFrame_.height});
        // The diagonals give one ratio for physics even where the two axes stretch differently. A
        // 960 x 640 window over a 480 x 320 safe frame gives 2, so 32 points per metre become 64.
        settings->ptmRatio = diagonal(win) / diagonal(safeFrame_) * settings->ptmRatio;
    } else {
        settings->setConvertRatio({1.0f, 1.0f});
    }

    // The parts kept are moved out of the parsed tree, which goes at the end of this function.
    wbInfo_ = root->takeDictForKey("WBInfo");
    spritesInfo_ = takeArray(*root, "SPRITES_INFO");
    // The index holds positions in spritesInfo_, so it has to be built after the array is in place
    // and again if the array is ever replaced.
    indexSpriteEntries();
    const std::unique_ptr<LHArray> images = takeArray(*root, "LoadedImages");
    for (int i = 0; i < images->count(); ++i) {
        if (!images->dictAtIndex(i)) continue;
        // Copied before the next line, which moves the dictionary out of this entry.
        const std::string name = images->dictAtIndex(i)->stringForKey("Image");
        images_->setObjectForKey(new LHObject(images->objectAtIndex(i)->takeDict().release()), name);
        // Must follow the line above, since batchNodeForFile() looks the image up in images_.
        // There is no layer yet, so the sheet stays without a parent until addObjectsToWorld().
        if (settings->preloadBatchNodes) batchNodeForFile(name);
    }
    jointsInfo_ = takeArray(*root, "JOINTS_INFO");
    parallaxInfo_ = takeArray(*root, "PARALLAX_INFO");
    bezierInfo_ = takeArray(*root, "BEZIER_INFO");
    animsInfo_ = takeArray(*root, "ANIMS_INFO");
    gravity_ = engine::pointFromString(root->stringForKey("Gravity"));
}

LandhavenLoader::~LandhavenLoader() {
    // First of all, so that the world cannot call back into a loader that is half torn down.
    if (world_) engine::physics::unwatchWorld(world_, this);
    releasePhysicBoundaries();
    removeAllBezierNodes();
    // Joints are let go while the sprites' bodies still exist: Box2D destroys a body's joints
    // together with the body.
    markedJoints_.clear();
    jointsInLevel_.clear();
    // Parallaxes first: several may follow one sprite, and only the last of them is known to it.
    removeAllParallaxes(false);
    // The list holds its own references, so a sprite is still valid for setLoader() after
    // removeSprite() has dealt with it.
    for (const auto& sprite : spritesInLevel_.retainedValues()) {
        removeSprite(sprite.get());
        // A sprite someone else still holds must not call back into this loader.
        sprite->setLoader(nullptr);
    }
    spritesInLevel_.clear();
    markedSprites_.clear();
    batchNodesInLevel_.clear();
    if (contactNode_) {
        // If the world went first, worldWillBeDestroyed() has already detached the node, so
        // detachFromWorld() must tolerate a second call.
        contactNode_->detachFromWorld();
        contactNode_->removeFromParent(true);
        contactNode_ = nullptr;
    }
    animationsInLevel_.clear();
}

void LandhavenLoader::worldWillBeDestroyed(b2World* world) {
    // A notice about another world must not clear the pointer to the current one.
    if (world != world_) return;
    if (contactNode_) contactNode_->detachFromWorld();
    // With the pointer cleared, the destructor does not try to unwatch a world that is gone.
    world_ = nullptr;
}

// --- building ---------------------------------------------------------------------------------

void LandhavenLoader::addObjectsToWorld(b2World* world, engine::Node* layer) {
    // When the level moves to another world, the old one must stop reporting to this loader.
    if (world_ && world_ != world) engine::physics::unwatchWorld(world_, this);
    world_ = world;
    layer_ = layer;
    if (world_) engine::physics::watchWorld(world_, this);
    if (LHSettings::sharedInstance()->preloadBatchNodes && layer_) {
        for (LHBatch* batch : batchNodesInLevel_.values()) {
            engine::SpriteBatch* node = batch->getSpriteBatchNode();
            // Sheets made during loading have no parent yet. Those made once layer_ is set were
            // added by batchNodeForFile(), and the check keeps them from being added twice.
            if (!node->getParent()) layer_->addChild(node, batch->getZ());
        }
    }
    engine::logLine("Loading: 20%");
    createAllAnimations();
    engine::logLine("Loading: 30%");
    createAllBeziers();
    engine::logLine("Loading: 50%");
    createSpritesWithPhysics();
    // Has to come after the sprites, because parallax members are looked up by name in
    // spritesInLevel_.
    createParallaxes();
    engine::logLine("Loading: 90%");
    // Last, since a Box2D joint needs both of its bodies to exist.
    createJoints();
    engine::logLine("Loading: 100%");
}

void LandhavenLoader::addSpritesToLayer(engine::Node*) {
    engine::logLine(
        "Method addSpritesToLayer is not yet implemented. Please use addObjectsToWorld with all sprites set to NO PHYSICS");
}

void LandhavenLoader::createGravity(b2World* world) {
    if (!world) return;
    // Zero gravity is only warned about; it is still set.
    if (isGravityZero())
        engine::logLine("Landhaven Warning: Gravity is not defined in the level. Are you sure you want to set a zero gravity?");
    // The level's values go in unchanged, without the points-to-metre ratio.
    world->SetGravity(b2Vec2(gravity_.x, gravity_.y));
}

void LandhavenLoader::createAllAnimations() {
    for (int i = 0; i < animsInfo_->count(); ++i) {
        const LHDictionary* entry = animsInfo_->dictAtIndex(i);
        if (LHAnimationNode* animation = entry ? LHAnimationNode::animationWithDictionary(entry) : nullptr)
            animationsInLevel_.set(animation->getUniqueName(), animation);
    }
}

void LandhavenLoader::createAllBeziers() {
    for (int i = 0; i < bezierInfo_->count(); ++i) {
        const LHDictionary* entry = bezierInfo_->dictAtIndex(i);
        LHBezierNode* node = entry ? LHBezierNode::nodeWithDictionary(entry, layer_, world_) : nullptr;
        if (!node) continue;
        beziersInLevel_.set(node->getUniqueName(), node);
        // The touch settings for the tag are read here, so they should be in the touch manager
        // before addObjectsToWorld() runs.
        setTouchDispatcherForBezierWithTag(node, node->getTag());
        if (layer_) layer_->addChild(node, entry->intForKey("ZOrder"));
    }
}

void LandhavenLoader::createParallaxes() {
    for (int i = 0; i < parallaxInfo_->count(); ++i) {
        const LHDictionary* entry = parallaxInfo_->dictAtIndex(i);
        LHParallaxNode* node = entry ? LHParallaxNode::nodeWithDictionary(entry) : nullptr;
        if (!node) continue;
        if (layer_) layer_->addChild(node, entry->intForKey("ZOrder"));
        // A parallax without a "Sprites" entry is still created and registered; the loop below
        // then does not run.
        const LHArray* members = entry->objectForKey("Sprites") ? entry->arrayForKey("Sprites") : nullptr;
        for (int j = 0; members && j < members->count(); ++j) {
            const LHDictionary* member = members->dictAtIndex(j);
            if (!member) continue;
            // A member whose name matches no built sprite is skipped, and the rest of the parallax
            // is kept.
            if (LHSprite* sprite = spritesInLevel_.get(member->stringForKey("SpriteName")))
                node->addSprite(sprite, {member->floatForKey("RatioX"), member->floatForKey("RatioY")});
        }
        node->setLoader(this);
        parallaxesInLevel_.set(node->getUniqueName(), node);
    }
}

// Returns the sheet for an image, making it on first use. Null means the name is empty, the
// level's "LoadedImages" does not list it, or the sheet could not be created. Failures are not
// remembered, so the next call tries again.
LHBatch* LandhavenLoader::batchNodeForFile(const std::string& image) {
    if (LHBatch* batch = batchNodesInLevel_.get(image)) return batch;
    if (image.empty()) return nullptr;
    const LHDictionary* info = images_->objectForKey(image) ? images_->dictForKey(image) : nullptr;
    if (!info) return nullptr;
    engine::SpriteBatch* node = engine::SpriteBatch::create(LHSettings::sharedInstance()->imagePath(image));
    if (!node) return nullptr;
    LHBatch* batch = LHBatch::batchWithBatchNode(node, image, info->intForKey("OrderZ"));
    batchNodesInLevel_.set(image, batch);
    // Before addObjectsToWorld() there is no layer, and the registry alone holds the new batch.
    if (layer_) layer_->addChild(node, batch->getZ());
    return batch;
}

// --- lookups ----------------------------------------------------------------------------------

LHSprite* LandhavenLoader::spriteWithUniqueName(const std::string& name) const { return spritesInLevel_.get(name); }

std::vector<LHSprite*> LandhavenLoader::spritesWithTag(int tag) const {
    return matching(spritesInLevel_, [tag](LHSprite* s) { return s->getTag() == tag; });
}

std::vector<LHSprite*> LandhavenLoader::allSprites() const { return spritesInLevel_.values(); }
LHJoint* LandhavenLoader::jointWithUniqueName(const std::string& name) const { return jointsInLevel_.get(name); }

std::vector<LHJoint*> LandhavenLoader::jointsWithTag(int tag) const {
    return matching(jointsInLevel_, [tag](LHJoint* j) { return j->getTag() == tag; });
}

std::vector<LHJoint*> LandhavenLoader::allJoints() const { return jointsInLevel_.values(); }

LHBezierNode* LandhavenLoader::bezierNodeWithUniqueName(const std::string& name) const { return beziersInLevel_.get(name); }

std::vector<LHBezierNode*> LandhavenLoader::bezierNodesWithTag(int tag) const {
    return matching(beziersInLevel_, [tag](LHBezierNode* b) { return b->getTag() == tag; });
}

std::vector<LHBezierNode*> LandhavenLoader::allBeziers() const { return beziersInLevel_.values(); }

LHParallaxNode* LandhavenLoader::parallaxNodeWithUniqueName(const std::string& name) const {
    return parallaxesInLevel_.get(name);
}

std::vector<LHParallaxNode*> LandhavenLoader::allParallaxes() const { return parallaxesInLevel_.values(); }

LHAnimationNode* LandhavenLoader::animationWithUniqueName(const std::string& name) const {
    return animationsInLevel_.get(name);
}

engine::Rect LandhavenLoader::gameWorldSize() const { return scaledRect(gameWorld_); }

// Scales origin and size per axis: with ratio (2, 2.4) a 480 x 320 world at the origin becomes 960
// x 768.
engine::Rect LandhavenLoader::scaledRect(const engine::Rect& r) const {
    const engine::Point ratio = LHSettings::sharedInstance()->convertRatio;
    return {{r.origin.x * ratio.x, r.origin.y * ratio.y}, {r.size.width * ratio.x, r.size.height * ratio.y}};
}

// --- conversions and settings -----------------------------------------------------------------

float LandhavenLoader::pointsToMeterRatio() const { return LHSettings::sharedInstance()->ptmRatio; }
// Writes the shared setting, so other loaders see it too, and constructing another loader replaces
// it.
void LandhavenLoader::setMeterRatio(float ratio) { LHSettings::sharedInstance()->ptmRatio = ratio; }

// Takes the horizontal ratio alone, so where the axes stretch differently vertical lengths follow
// it as well. With 64 points per metre and a ratio of 2 the result is 128.
float LandhavenLoader::pixelsToMeterRatio() const {
    return LHSettings::sharedInstance()->ptmRatio * LHSettings::sharedInstance()->convertRatio.x;
}

bool LandhavenLoader::isPaused() const { return LHSettings::sharedInstance()->levelPaused; }
// The flag is shared: pausing through one loader pauses the level state that other loaders report.
void LandhavenLoader::setPaused(bool paused) { LHSettings::sharedInstance()->levelPaused = paused; }

void LandhavenLoader::dontStretchArtOnIpad() { LHSettings::sharedInstance()->stretchArt = false; }
// loadLevelFile() has already run for this loader, so its step that makes sheets ahead applies to
// loaders constructed after this call.
void LandhavenLoader::preloadBatchNodes() { LHSettings::sharedInstance()->preloadBatchNodes = true; }

void LandhavenLoader::registerLoadingProgressObserver(engine::Ref* target, engine::ScheduleSelector selector) {
    loadingTarget_ = target;
    loadingSelector_ = selector;
}

// --- touch ------------------------------------------------------------------------------------

namespace {

// Gives the object the observers and swallowing set for its tag and lets it receive touches.
void listenForTouchesByTag(LHTouchable* object, int tag) {
    // Swallowing and priority are read once, at the time of the call; to apply later changes for
    // the tag, call this again.
    LHTouchMgr* touches = LHTouchMgr::sharedInstance();
    object->setTagTouchBeginObserver(touches->onTouchBeginObserverForTag(tag));
    object->setTagTouchMovedObserver(touches->onTouchMovedObserverForTag(tag));
    object->setTagTouchEndedObserver(touches->onTouchEndedObserverForTag(tag));
    const bool swallow = touches->shouldTouchesBeSwallowedForTag(tag);
    object->setSwallowTouches(swallow);
    engine::TouchDispatcher* dispatcher = engine::Director::getInstance()->getTouchDispatcher();
    // An object already registered is not added twice. It then keeps the priority and swallowing
    // the dispatcher was first given, even if the tag's values differ now; to change them, remove
    // it first.
    if (dispatcher && !dispatcher->isRegistered(object)) dispatcher->addTargetedDelegate(object, touches->priorityForTag(tag), swallow);
}

void stopListeningForTouches(LHTouchable* object) {
    engine::TouchDispatcher* dispatcher = engine::Director::getInstance()->getTouchDispatcher();
    // Makes removal harmless for an object that was never registered or has already been removed.
    if (dispatcher && dispatcher->isRegistered(object)) dispatcher->removeDelegate(object);
}

}  // namespace

void LandhavenLoader::setTouchDispatcherForSpriteWithTag(LHSprite* sprite, int tag) {
    if (sprite) listenForTouchesByTag(sprite, tag);
}

void LandhavenLoader::removeTouchDispatcherFromSprite(LHSprite* sprite) {
    if (sprite) stopListeningForTouches(sprite);
}

void LandhavenLoader::setTouchDispatcherForBezierWithTag(LHBezierNode* node, int tag) {
    if (node) listenForTouchesByTag(node, tag);
}

void LandhavenLoader::removeTouchDispatcherFromBezier(LHBezierNode* node) {
    if (node) stopListeningForTouches(node);
}

}  // namespace levels
