// Level sprites: building them from the file, new copies of templates, marking and removal.
#include <algorithm>

#include "engine/core/log.h"
#include "engine/scene/director.h"
#include "levels/landhaven_loader.h"
#include "levels/lh_array.h"
#include "levels/lh_bezier_node.h"
#include "levels/lh_custom_sprite_mgr.h"
#include "levels/lh_dictionary.h"
#include "levels/lh_joint.h"
#include "levels/lh_parallax_node.h"
#include "levels/lh_settings.h"
#include "levels/lh_sprite.h"

namespace levels {
namespace {

// Both a null entry and one without "GeneralProperties" give null, because the key is tested
// before dictForKey is called. The returned dictionary belongs to the level data, so callers only
// read it.
const LHDictionary* generalOf(const LHDictionary* entry) {
    return entry && entry->objectForKey("GeneralProperties") ? entry->dictForKey("GeneralProperties") : nullptr;
}

// An entry without "PhysicProperties" gives one shared empty dictionary instead of null. Callers
// can therefore read keys, or pass its address on to b2BodyFromDictionary, without a test of their
// own.
const LHDictionary& physicOf(const LHDictionary* entry) {
    static const LHDictionary none;
    const LHDictionary* physic = entry && entry->objectForKey("PhysicProperties") ? entry->dictForKey("PhysicProperties") : nullptr;
    return physic ? *physic : none;
}

// Turns a 0..1 level value into a colour byte. The clamp comes before the cast because converting
// an out-of-range float to an 8-bit integer is undefined. The cast truncates: 0.5 gives 127.5 and
// so 127, while 1.2 is held at 255.
std::uint8_t byteOf(float unit) { return static_cast<std::uint8_t>(std::clamp(unit * 255.0f, 0.0f, 255.0f)); }

// The "UV" rectangle, in the pixels of the image actually used.
engine::Rect uvRect(const LHDictionary* general) {
    // "UV" is written for the normal image. When shouldScaleImageOnRetina holds for the chosen
    // path, origin and size both double: a 32 by 32 rectangle at (10, 20) becomes 64 by 64 at (20,
    // 40).
    engine::Rect rect = engine::rectFromString(general->stringForKey("UV"));
    const std::string path = LHSettings::sharedInstance()->imagePath(general->stringForKey("Image"));
    if (LHSettings::shouldScaleImageOnRetina(path))
        rect = {{rect.origin.x * 2, rect.origin.y * 2}, {rect.size.width * 2, rect.size.height * 2}};
    return rect;
}

}  // namespace

// Applies the file's general properties to a sprite that has just been made, for both the batch
// and the file route. The name set here is the template's own; newSprite replaces it afterwards,
// before it registers the copy.
void LandhavenLoader::setSpriteProperties(LHSprite* sprite, const LHDictionary* general) {
    LHSettings* settings = LHSettings::sharedInstance();
    const engine::Point ratio = settings->convertRatio;
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    const engine::Point offset = settings->possitionOffset();
    const engine::Point p = engine::pointFromString(general->stringForKey("Position"));
    // The level measures y downwards from the top and the scene measures it upwards, hence the
    // subtraction from the window height. With a height of 320, a ratio of 1 and no offset, a
    // level y of 100 lands at 220.
    sprite->setPosition({p.x * ratio.x + offset.x, win.height - p.y * ratio.y - offset.y});

    sprite->setRotation(static_cast<float>(general->intForKey("Angle")));
    sprite->setOpacity(byteOf(general->floatForKey("Opacity")));
    // The colour is stored as rectangle text: red and green are the origin, blue is the width. The
    // height is not read, since opacity has its own key.
    const engine::Rect color = engine::rectFromString(general->stringForKey("Color"));
    sprite->setColor({byteOf(color.origin.x), byteOf(color.origin.y), byteOf(color.size.width)});
    sprite->setVisible(general->boolForKey("IsDrawable"));
    const int tag = general->intForKey("Tag");
    sprite->setTag(tag);

    const engine::Point scale = engine::pointFromString(general->stringForKey("Scale"));
    const engine::Size real{scale.x * ratio.x, scale.y * ratio.y};
    // The real scale is the size wanted on screen, free of any image doubling. Keep it apart from
    // the scale set below, which may be half of it.
    sprite->setRealScale(real);
    const bool hd = LHSettings::shouldScaleImageOnRetina(settings->imagePath(general->stringForKey("Image")));
    // uvRect doubles the rectangle for such an image, so the scale is halved to keep the size on
    // screen. A 32-wide sprite at real scale 1 is drawn from 64 pixels at scale 0.5, again 32.
    sprite->setScaleX(hd ? real.width / 2.0f : real.width);
    sprite->setScaleY(hd ? real.height / 2.0f : real.height);

    setTouchDispatcherForSpriteWithTag(sprite, tag);
    sprite->setUniqueName(general->stringForKey("UniqueName"));
    sprite->setLoader(this);
}

// The tag selects the maker functions, so a class registered for that tag is built in place of
// another. The result is not yet a child of the batch node; the caller adds it. A maker that gives
// null is passed on as null.
LHSprite* LandhavenLoader::makeSpriteFromBatch(const LHDictionary* general, LHBatch* batch) {
    const LHSpriteMakers makers = LHCustomSpriteMgr::sharedInstance()->customSpriteClassForTag(general->intForKey("Tag"));
    LHSprite* sprite = makers.fromBatch(batch->getSpriteBatchNode(), uvRect(general));
    if (sprite) setSpriteProperties(sprite, general);
    return sprite;
}

// Same path as makeSpriteFromBatch, but the sprite gets its image by path and needs no batch.
// imagePath must be asked here just as uvRect asks it, or rectangle and image could disagree on
// doubling.
LHSprite* LandhavenLoader::makeSpriteFromFile(const LHDictionary* general) {
    const LHSpriteMakers makers = LHCustomSpriteMgr::sharedInstance()->customSpriteClassForTag(general->intForKey("Tag"));
    LHSprite* sprite =
        makers.fromFile(LHSettings::sharedInstance()->imagePath(general->stringForKey("Image")), uvRect(general));
    if (sprite) setSpriteProperties(sprite, general);
    return sprite;
}

// Builds the sprites in file order. An entry without general properties, without a batch for its
// image, or whose maker gives null is passed over, and the rest are still built.
void LandhavenLoader::createSpritesWithPhysics() {
    for (int i = 0; i < spritesInfo_->count(); ++i) {
        const LHDictionary* entry = spritesInfo_->dictAtIndex(i);
        const LHDictionary* general = generalOf(entry);
        if (!general) continue;
        LHBatch* batch = batchNodeForFile(general->stringForKey("Image"));
        if (!batch) continue;
        LHSprite* sprite = makeSpriteFromBatch(general, batch);
        if (!sprite) continue;
        batch->getSpriteBatchNode()->addChild(sprite, general->intForKey("ZOrder"));

        const LHDictionary& physic = physicOf(entry);
        // Type 3 means no physics: the sprite gets no body, and its custom attributes are set by a
        // separate call. Other types go through b2BodyFromDictionary, which also receives the
        // general properties.
        if (physic.intForKey("Type") == 3) {
            spritesInLevel_.set(general->stringForKey("UniqueName"), sprite);
            setCustomAttributesForNonPhysics(general, sprite);
        } else {
            sprite->setBody(b2BodyFromDictionary(&physic, general, sprite, world_));
            spritesInLevel_.set(general->stringForKey("UniqueName"), sprite);
        }
        // "None" is the file's word for a sprite without a path. Path and animation come after
        // registration and after the body, and postInit is last, so a custom sprite class sees
        // itself fully set up there.
        if (general->stringForKey("PathName") != "None") createPathOnSprite(sprite, general);
        createAnimationFromDictionary(general, sprite);
        sprite->postInit();
    }
}

// --- new sprites from templates ----------------------------------------------------------------

void LandhavenLoader::indexSpriteEntries() {
    // The index stores positions in spritesInfo_, not pointers, so it must be built again whenever
    // that array changes. One name may hold several positions, kept in file order; entries without
    // general properties are left out.
    spriteEntriesByName_.clear();
    for (int i = 0; i < spritesInfo_->count(); ++i) {
        if (const LHDictionary* general = generalOf(spritesInfo_->dictAtIndex(i)))
            spriteEntriesByName_[general->stringForKey("UniqueName")].push_back(i);
    }
}

// Gives the first entry with this name, or null. With needsBatch set, entries whose image has no
// batch are passed over, so a later entry of the same name can still serve as the template.
const LHDictionary* LandhavenLoader::spriteEntryWithUniqueName(const std::string& name, bool needsBatch) {
    const auto found = spriteEntriesByName_.find(name);
    if (found == spriteEntriesByName_.end()) return nullptr;
    for (const int i : found->second) {
        const LHDictionary* entry = spritesInfo_->dictAtIndex(i);
        // generalOf cannot give null here, because indexSpriteEntries only records entries that
        // have general properties.
        if (needsBatch && !batchNodeForFile(generalOf(entry)->stringForKey("Image"))) continue;
        return entry;
    }
    return nullptr;
}

// Shared work of the four public makers below. It reads the template's entry from the file, not
// the live sprite, so a copy starts from the level's original values even if the template has
// since moved or been removed.
LHSprite* LandhavenLoader::newSprite(const std::string& name, bool fromBatch, bool withBody, const char* suffix) {
    const LHDictionary* entry = spriteEntryWithUniqueName(name, fromBatch);
    if (!entry) return nullptr;
    const LHDictionary* general = generalOf(entry);
    LHSprite* sprite = nullptr;
    if (fromBatch) {
        LHBatch* batch = batchNodeForFile(general->stringForKey("Image"));
        // The batch needs no null test: spriteEntryWithUniqueName was asked for an entry that has
        // one.
        sprite = makeSpriteFromBatch(general, batch);
        if (sprite) batch->getSpriteBatchNode()->addChild(sprite, general->intForKey("ZOrder"));
    } else {
        // A sprite made from a file is given no parent here, unlike a batch sprite. The caller has
        // to add it to a node before it can be drawn.
        sprite = makeSpriteFromFile(general);
    }
    if (!sprite) return nullptr;
    if (withBody) sprite->setBody(b2BodyFromDictionary(&physicOf(entry), general, sprite, world_));
    // The copy needs a key of its own, or it would compete with its template in spritesInLevel_.
    // For "crate" with a batch, a body and id 7 the key is "crate_LH_NEW_BATCH_BODY_7". The name
    // must be set before the sprite is registered under it.
    const std::string uniqueName = name + suffix + std::to_string(LHSettings::sharedInstance()->newBodyId());
    sprite->setUniqueName(uniqueName);
    spritesInLevel_.set(uniqueName, sprite);
    sprite->postInit();
    return sprite;
}

LHSprite* LandhavenLoader::newPhysicalBatchSpriteWithUniqueName(const std::string& name) {
    return newSprite(name, true, true, "_LH_NEW_BATCH_BODY_");
}

LHSprite* LandhavenLoader::newBatchSpriteWithUniqueName(const std::string& name) {
    return newSprite(name, true, false, "_LH_NEW_BATCH_SPRITE_");
}

LHSprite* LandhavenLoader::newPhysicalSpriteWithUniqueName(const std::string& name) {
    return newSprite(name, false, true, "_LH_NEW_BODY_");
}

LHSprite* LandhavenLoader::newSpriteWithUniqueName(const std::string& name) {
    return newSprite(name, false, false, "_LH_NEW_SPRITE_");
}

// --- removal ----------------------------------------------------------------------------------

void LandhavenLoader::markSpriteForRemoval(LHSprite* sprite) {
    // Only records the wish. The sprite stays in the level and on its parent until
    // removeMarkedSprites runs, which makes this usable from a contact callback, where Box2D does
    // not allow bodies to be destroyed.
    if (sprite) markedSprites_.set(sprite->getUniqueName(), sprite);
}

void LandhavenLoader::removeMarkedSprites() {
    // Bodies destroyed here end contacts, and end-contact callbacks may mark more sprites: those
    // wait for the next call instead of being dropped unremoved.
    for (const auto& sprite : markedSprites_.retainedValues()) removeSprite(sprite.get());
}

// Takes the sprite out of the touch dispatcher, both registries and its parent, in that order.
// Returns false only for null; a sprite that is in neither registry is still detached from its
// parent.
bool LandhavenLoader::removeSprite(LHSprite* sprite) {
    if (!sprite) return false;
    // Dropping a registry entry may release the last other reference. This one keeps the sprite,
    // and the name read from it, valid until the end of the function.
    engine::RefPtr<LHSprite> keep(sprite);
    removeTouchDispatcherFromSprite(sprite);
    const std::string& name = sprite->getUniqueName();
    // The pointer is compared as well as the name, so that removing one sprite leaves alone a
    // different sprite registered under the same name.
    if (markedSprites_.get(name) == sprite) markedSprites_.remove(name);
    if (spritesInLevel_.get(name) == sprite) spritesInLevel_.remove(name);
    sprite->removeFromParent(true);
    return true;
}

void LandhavenLoader::removeSpritesWithTag(int tag) {
    // All matches are retained before the first removal, so each pointer is still valid when its
    // turn comes, whatever the earlier removals release.
    std::vector<engine::RefPtr<LHSprite>> doomed;
    for (LHSprite* sprite : spritesWithTag(tag)) doomed.emplace_back(sprite);
    for (const auto& sprite : doomed) removeSprite(sprite.get());
}

void LandhavenLoader::removeAllSprites() {
    // retainedValues holds its own references, so removeSprite can take entries out of
    // spritesInLevel_ while the loop runs.
    for (const auto& sprite : spritesInLevel_.retainedValues()) removeSprite(sprite.get());
    markedSprites_.clear();
}

void LandhavenLoader::markJointForRemoval(LHJoint* joint) {
    if (joint) markedJoints_.set(joint->getUniqueName(), joint);
}

void LandhavenLoader::markJointsAttachedToSpriteForRemoval(LHSprite* sprite) {
    if (!sprite) return;
    // Joints are only marked here; they leave the level when removeMarkedJoints is called.
    for (LHJoint* joint : sprite->jointList()) markJointForRemoval(joint);
}

void LandhavenLoader::removeMarkedJoints() {
    for (const auto& joint : markedJoints_.retainedValues()) removeJoint(joint.get());
    markedJoints_.clear();
}

bool LandhavenLoader::removeJoint(LHJoint* joint) {
    if (!joint) return false;
    // Needed beyond the registries: the joint is still used after both have let go of it, to take
    // it out of the world.
    engine::RefPtr<LHJoint> keep(joint);
    const std::string& name = joint->getUniqueName();
    if (markedJoints_.get(name) == joint) markedJoints_.remove(name);
    if (jointsInLevel_.get(name) == joint) jointsInLevel_.remove(name);
    // Out of the world now, not whenever the last holder lets go; a joint whose body is going
    // is left to Box2D.
    if (joint->shouldDestroyJointOnDealloc()) joint->removeJointFromWorld();
    return true;
}

void LandhavenLoader::removeJointsWithTag(int tag) {
    std::vector<engine::RefPtr<LHJoint>> doomed;
    for (LHJoint* joint : jointsWithTag(tag)) doomed.emplace_back(joint);
    for (const auto& joint : doomed) removeJoint(joint.get());
}

void LandhavenLoader::removeAllJoints() {
    for (const auto& joint : jointsInLevel_.retainedValues()) removeJoint(joint.get());
    markedJoints_.clear();
}

void LandhavenLoader::markBezierForRemoval(LHBezierNode* node) {
    if (node) markedBeziers_.set(node->getUniqueName(), node);
}

void LandhavenLoader::removeMarkedBeziers() {
    for (const auto& node : markedBeziers_.retainedValues()) removeBezier(node.get());
    markedBeziers_.clear();
}

// Follows the same steps as removeSprite. If the node is released as a result, its destructor also
// destroys its body, so do not call this during a world step.
bool LandhavenLoader::removeBezier(LHBezierNode* node) {
    if (!node) return false;
    engine::RefPtr<LHBezierNode> keep(node);
    removeTouchDispatcherFromBezier(node);
    const std::string& name = node->getUniqueName();
    if (markedBeziers_.get(name) == node) markedBeziers_.remove(name);
    if (beziersInLevel_.get(name) == node) beziersInLevel_.remove(name);
    node->removeFromParent(true);
    return true;
}

void LandhavenLoader::removeAllBezierNodes() {
    for (const auto& node : beziersInLevel_.retainedValues()) removeBezier(node.get());
    markedBeziers_.clear();
}

void LandhavenLoader::removeParallaxNode(LHParallaxNode* node, bool removeSprites) {
    if (!node) return;
    engine::RefPtr<LHParallaxNode> keep(node);
    // The choice is stored first, so that it is in place when the member sprites are dealt with
    // next.
    node->setRemoveSpritesWithLayer(removeSprites);
    // The members go with the layer now, while this loader surely exists.
    node->removeMemberSpritesFromLevel();
    if (parallaxesInLevel_.get(node->getUniqueName()) == node) parallaxesInLevel_.remove(node->getUniqueName());
    node->removeFromParent(true);
}

void LandhavenLoader::removeAllParallaxes(bool removeSprites) {
    for (const auto& node : parallaxesInLevel_.retainedValues()) removeParallaxNode(node.get(), removeSprites);
}

void LandhavenLoader::removeUnusedBatchesFromMemory() {
    for (LHBatch* batch : batchNodesInLevel_.values()) {
        // A batch counts as unused once its node has no children. Sprites leave it through
        // removeSprite, so call this after removals rather than before.
        if (batch->getSpriteBatchNode()->getChildrenCount() == 0) batchNodesInLevel_.remove(batch->getUniqueName());
    }
}

}  // namespace levels
