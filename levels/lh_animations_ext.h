/*
 * Steps or queries the animation of a sprite passed in directly, and starts or stops that of a
 * sprite found by its unique name in the given loader.
 */
#pragma once
// Convenience functions over a sprite's frame animation.

#include <string>

namespace levels {

class LandhavenLoader;
class LHSprite;

bool isSpriteAtLastFrame(const LHSprite* sprite);
void prevFrameForSprite(LHSprite* sprite, bool repeat);
void nextFrameForSprite(LHSprite* sprite, bool repeat);
void stopAnimationOnSpriteWithUniqueName(const std::string& spriteName, LandhavenLoader* loader);
void startAnimationWithUniqueNameOnSpriteWithName(const std::string& animationName, const std::string& spriteName,
                                                  LandhavenLoader* loader);

}  // namespace levels
