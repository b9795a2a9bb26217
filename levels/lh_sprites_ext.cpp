/*
 * Forwards calls about sprites and bodies to static methods of LHSprite and LHBezierNode, or to
 * the loader's removeSprite(). The forwarding functions first log a deprecation line on every
 * call, while tagForSprite() and bodiesWithTag() work silently. Nothing is stored here, so results
 * depend on the arguments and on the objects they lead to.
 */
#include "levels/lh_sprites_ext.h"

#include "engine/core/log.h"
#include "levels/landhaven_loader.h"
#include "levels/lh_bezier_node.h"
#include "levels/lh_sprite.h"

namespace levels {
namespace {
void spriteMethodMoved() { engine::logLine("Method is deprecated. Please use the method available in LHSprite"); }
void removalMoved() { engine::logLine("Method is deprecated. Please use removeSprite inside LandhavenLoader"); }
}  // namespace

int tagForSprite(const LHSprite* sprite) { return sprite ? sprite->getTag() : -1; }

std::vector<b2Body*> bodiesWithTag(int tag, const LandhavenLoader* loader) {
    std::vector<b2Body*> bodies;
    if (!loader) return bodies;
    for (LHSprite* sprite : loader->spritesWithTag(tag)) {
        // Sprites without a body are skipped, so the result can be shorter than the list of tagged
        // sprites and never holds null.
        if (sprite->getBody()) bodies.push_back(sprite->getBody());
    }
    return bodies;
}

int tagForBody(const b2Body* body) {
    spriteMethodMoved();
    return LHSprite::tagForBody(body);
}

LHSprite* spriteForBody(const b2Body* body) {
    spriteMethodMoved();
    return LHSprite::spriteForBody(body);
}

std::string uniqueNameForBody(const b2Body* body) {
    spriteMethodMoved();
    return LHSprite::uniqueNameForBody(body);
}

std::string uniqueNameForSprite(const LHSprite* sprite) {
    spriteMethodMoved();
    return sprite ? sprite->getUniqueName() : std::string();
}

bool isLHSprite(const engine::Node* node) {
    spriteMethodMoved();
    return LHSprite::isLHSprite(node);
}

bool isLHBezierNode(const engine::Node* node) {
    engine::logLine("Method is deprecated. Please use the method available in LHBezierNode");
    return LHBezierNode::isLHBezierNode(node);
}

bool removeSpriteWithUniqueName(const std::string& name, LandhavenLoader* loader) {
    removalMoved();
    // The loader is tested first, so a null one returns false before the lookup. The lookup's
    // result goes to removeSprite() unchecked.
    return loader && loader->removeSprite(loader->spriteWithUniqueName(name));
}

// Removes the whole sprite, exactly as removeSpriteWithUniqueName() does, and not just its body.
bool removeBodyWithUniqueName(const std::string& name, LandhavenLoader* loader) {
    removalMoved();
    return loader && loader->removeSprite(loader->spriteWithUniqueName(name));
}

bool removeBody(b2Body* body, LandhavenLoader* loader) {
    removalMoved();
    // The body only serves to find its sprite, and it is the sprite that the loader is asked to
    // remove.
    return loader && loader->removeSprite(LHSprite::spriteForBody(body));
}

}  // namespace levels
