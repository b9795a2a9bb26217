/*
 * Forwards to the frame animation of a sprite that is either passed in or looked up by unique name
 * in a loader. A null sprite or a null loader makes a call do nothing, and the last-frame query
 * then answers false.
 */
#include "levels/lh_animations_ext.h"

#include "levels/landhaven_loader.h"
#include "levels/lh_sprite.h"

namespace levels {

bool isSpriteAtLastFrame(const LHSprite* sprite) { return sprite && sprite->isAtLastFrame(); }

void prevFrameForSprite(LHSprite* sprite, bool repeat) {
    if (!sprite) return;
    if (repeat) sprite->prevFrameAndRepeat();
    else sprite->prevFrame();
}

void nextFrameForSprite(LHSprite* sprite, bool repeat) {
    if (!sprite) return;
    if (repeat) sprite->nextFrameAndRepeat();
    else sprite->nextFrame();
}

void stopAnimationOnSpriteWithUniqueName(const std::string& spriteName, LandhavenLoader* loader) {
    if (loader) loader->stopAnimationOnSprite(loader->spriteWithUniqueName(spriteName));
}

void startAnimationWithUniqueNameOnSpriteWithName(const std::string& animationName, const std::string& spriteName,
                                                  LandhavenLoader* loader) {
    if (!loader) return;
    // A name that matches no sprite starts nothing.
    if (LHSprite* sprite = loader->spriteWithUniqueName(spriteName)) sprite->startAnimationNamed(animationName);
}

}  // namespace levels
