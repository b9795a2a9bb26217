// Particle effects of a run's events, the crash the player sees and hears, and the breathing of
// pickups.
#include <algorithm>
#include <array>
#include <vector>

#include "app/zd_shared.h"
#include "data/zd_sound.h"
#include "engine/actions/actions.h"
#include "engine/nodes/particle_presets.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/director.h"
#include "gameplay/game_play.h"

namespace {

constexpr const char* kFireTexture = "particle-fire.png";
constexpr const char* kStarsTexture = "particle-stars.png";

constexpr int kPaperZ = 7, kFireZ = 1000, kExplosionZ = 1000, kSparkleZ = 25;
constexpr unsigned kPaperBits = 2000, kFireParticles = 100, kExplosionParticles = 30, kSparkleParticles = 10;
constexpr float kPaperSeconds = 3, kFireSeconds = 2, kExplosionSeconds = 2, kSparkleSeconds = 1;
constexpr float kPaperDrop = 50;  // the bits burst from below the fan's blades, in 960 by 640 points
constexpr float kSparkleScale = 0.5f;

constexpr float kPulseSeconds = 0.5f;
constexpr float kPulseSmall = 0.5f;
constexpr float kShieldPulseDivisor = 3;
// ScaleTo sets an absolute scale, so sprites with these tags end at 1 or 0.5 whatever scale they
// had before.
constexpr int kPulsedTags[] = {MYSTERY_BOX, MISSILE_BOX, WHEATERVANE, MAGNET};

// The crash: a flash over the whole view that fades, the layer shaken for a moment (the HUD rides
// in it), the airplane flickering, and the sound of what ended the flight.
struct CrashLook {
    ZDRunEnd end;
    engine::Color4B flash;
    bool shakes;
    const char* sound;  // nullptr: the handler plays its own (the fan shreds the paper)
};
constexpr engine::Color4B kImpactFlash{255, 255, 255, 225};
constexpr engine::Color4B kEmptyTankFlash{255, 70, 40, 110};
constexpr std::array<CrashLook, 7> kCrashLooks{{
    {ZDRunEnd::OutOfFuel, kEmptyTankFlash, false, "sndLifeBarDecrease.m4a"},
    {ZDRunEnd::Ground, kImpactFlash, true, GamePlay::kCrashSound},
    {ZDRunEnd::Fan, kImpactFlash, true, nullptr},
    {ZDRunEnd::Target, kImpactFlash, true, GamePlay::kCrashSound},
    {ZDRunEnd::ParachuteCrate, kImpactFlash, true, GamePlay::kCrashSound},
    {ZDRunEnd::Ball, kImpactFlash, true, GamePlay::kCrashSound},
    {ZDRunEnd::Obstacle, kImpactFlash, true, GamePlay::kCrashSound},
}};
constexpr float kFlashSeconds = 0.4f;
constexpr int kFlashOverAll = 998;  // over the course and the effects, under the HUD
// The airplane flickers as it is hit (a tint would only darken a coloured airplane).
constexpr float kHurtSeconds = 0.6f;
constexpr unsigned kHurtBlinks = 6;
constexpr int kShakeTag = 0x5a4b;  // no other action of the layer carries it
constexpr float kShakeStepSeconds = 0.04f;
// A fixed, dying pattern: the same crash shakes the same way every time.
constexpr engine::Point kShakeSteps[] = {{6, -4}, {-5, 4}, {4, 3}, {-3, -2}, {2, 1}, {0, 0}};

const CrashLook* crashLookFor(ZDRunEnd end) {
    const auto found = std::find_if(kCrashLooks.begin(), kCrashLooks.end(), [end](const CrashLook& look) { return look.end == end; });
    return found == kCrashLooks.end() ? nullptr : &*found;
}

engine::Color4F opaque(engine::Color3B colour) { return engine::Color4F::from({colour.r, colour.g, colour.b, 255}); }

// Runs once and leaves the scene when its last particle is gone, so a long run does not pile up
// spent emitters.
template <class Preset>
Preset* oneShot(unsigned particles, const char* texture, float scale, float seconds) {
    // The effect is not in the scene yet: the caller still has to place it and add it as a child.
    // Returning the preset's own type lets callers adjust it further.
    Preset* effect = Preset::create(particles);
    effect->setTexture(engine::TextureCache::getInstance()->addImage(texture));
    effect->setScale(scale);
    effect->setDuration(seconds);
    effect->setAutoRemoveOnFinish(true);
    return effect;
}

}  // namespace

// Bits fly within 30 degrees either side of the given angle, so 90 covers 60 to 120.
void GamePlay::makePaperDestruction(levels::LHSprite* sprite, float angle) {
    if (!sprite) return;
    auto* bits = oneShot<engine::ParticleExplosion>(kPaperBits, kFireTexture, ZDShared::getScaleFactor(), kPaperSeconds);
    const engine::Color4F paper = opaque(airplaneData()->getColorRGB());
    bits->setStartColor(paper);
    // A variance as large as the colour itself gives the bits differing shades instead of one flat
    // tone.
    bits->setStartColorVar(paper);
    bits->setEndColor(paper);
    bits->setEndColorVar(paper);
    bits->setGravity({0, -100});
    bits->setStartSize(5);
    // Size 5 with variance 5 ranges from 0 to 10.
    bits->setStartSizeVar(5);
    bits->setEndSize(5);
    bits->setEndSizeVar(5);
    bits->setAngle(angle);
    bits->setAngleVar(30);
    bits->setSpeed(80);
    bits->setLife(1);
    // A bit lives 0 to 2 seconds, so with 3 seconds of emission the last ones are gone after about
    // 5, and only then is the emitter removed.
    bits->setLifeVar(1);
    const engine::Point at = sprite->getPosition();
    bits->setPosition({at.x, at.y - ZDShared::getScaleYFactor() * kPaperDrop});
    addChild(bits, kPaperZ);
}

void GamePlay::makeFire(levels::LHSprite* sprite) {
    if (!sprite) return;
    auto* fire = oneShot<engine::ParticleFire>(kFireParticles, kFireTexture, ZDShared::getScaleFactor(), kFireSeconds);
    // The position is read once and the fire is a child of the run, not of the sprite, so it burns
    // on here even after the sprite is removed.
    fire->setPosition(sprite->getPosition());
    fire->setAnchorPoint(sprite->getAnchorPoint());
    addChild(fire, kFireZ);
}

void GamePlay::makeExplosion(levels::LHSprite* sprite) {
    if (!sprite) return;
    auto* stars = oneShot<engine::ParticleExplosion>(kExplosionParticles, kStarsTexture, ZDShared::getScaleFactor(),
                                                     kExplosionSeconds);
    stars->setPosition(sprite->getPosition());
    addChild(stars, kExplosionZ);
}

void GamePlay::setCoinEffect(levels::LHSprite* sprite) {
    if (!sprite) return;
    // The sparkle keeps a fixed scale, unlike the other effects, which follow the screen's scale
    // factor.
    auto* sparkle = oneShot<engine::ParticleExplosion>(kSparkleParticles, kStarsTexture, kSparkleScale, kSparkleSeconds);
    sparkle->setStartColor(opaque({255, 255, 0}));
    sparkle->setEndColor(opaque({255, 255, 255}));
    sparkle->setPosition(sprite->getPosition());
    addChild(sparkle, kSparkleZ);
}

void GamePlay::showCrash(ZDRunEnd cause) {
    const CrashLook* look = crashLookFor(cause);
    if (!look) return;
    // The flash covers the view with room to spare, as the view drifts on after the crash.
    const engine::Size view = engine::Director::getInstance()->getWinSize();
    const engine::Vec3 eye = getCamera()->eye();
    if (engine::ColorLayer* flash = engine::ColorLayer::create(look->flash, view.width * 2, view.height * 2)) {
        flash->setPosition({eye.x - view.width / 2, eye.y - view.height / 2});
        flash->runAction(engine::Sequence::createWithTwoActions(
            engine::FadeTo::create(kFlashSeconds, 0),
            engine::CallFuncN::create(this, engine::callFuncNSelector(&GamePlay::removeSpentEffect))));
        // Just under the airplane and the paper a fan shreds it into, which stand out against it.
        const engine::Node* planeLayer = airplane ? airplane->getParent() : nullptr;
        const bool underPlane = planeLayer && planeLayer->getParent() == this;
        addChild(flash, underPlane ? std::min(planeLayer->getZOrder(), kPaperZ) - 1 : kFlashOverAll);
    }
    if (look->shakes) {
        stopActionByTag(kShakeTag);
        setPosition({0, 0});
        std::vector<engine::FiniteTimeAction*> steps;
        for (engine::Point step : kShakeSteps) steps.push_back(engine::MoveTo::create(kShakeStepSeconds, step));
        engine::Action* shake = engine::Sequence::create(steps);
        shake->setTag(kShakeTag);
        runAction(shake);
    }
    // A shredded airplane is hidden and stays so.
    if (airplane && airplane->isVisible()) airplane->runAction(engine::Blink::create(kHurtSeconds, kHurtBlinks));
    if (look->sound) ZDSound::getInstance()->playSound(look->sound);
}

void GamePlay::removeSpentEffect(engine::Node* effect) { effect->removeFromParent(true); }

void GamePlay::generateActionsForAutoScaleObjects(float) {
    flight.pulseScale = flight.pulseScale == 1 ? kPulseSmall : 1;
    if (run.magnet().isActive()) {
        if (levels::LHSprite* shield = loader->spriteWithUniqueName("airplane_shield")) {
            shield->runAction(engine::ScaleTo::create(kPulseSeconds, flight.pulseScale / kShieldPulseDivisor));
        }
    }
    for (int tag : kPulsedTags) {
        for (levels::LHSprite* sprite : loader->spritesWithTag(tag)) {
            sprite->runAction(engine::ScaleTo::create(kPulseSeconds, flight.pulseScale));
        }
    }
}
