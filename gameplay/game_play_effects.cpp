// Particle effects of a run's events and the breathing of pickups.
#include "app/zd_shared.h"
#include "engine/actions/actions.h"
#include "engine/nodes/particle_presets.h"
#include "engine/render/texture_cache.h"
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
constexpr int kPulsedTags[] = {MYSTERY_BOX, MISSILE_BOX, WHEATERVANE, MAGNET};

engine::Color4F opaque(engine::Color3B colour) { return engine::Color4F::from({colour.r, colour.g, colour.b, 255}); }

// Runs once and leaves the scene when its last particle is gone, so a long run does not pile up
// spent emitters.
template <class Preset>
Preset* oneShot(unsigned particles, const char* texture, float scale, float seconds) {
    Preset* effect = Preset::create(particles);
    effect->setTexture(engine::TextureCache::getInstance()->addImage(texture));
    effect->setScale(scale);
    effect->setDuration(seconds);
    effect->setAutoRemoveOnFinish(true);
    return effect;
}

}  // namespace

void GamePlay::makePaperDestruction(levels::LHSprite* sprite, float angle) {
    if (!sprite) return;
    auto* bits = oneShot<engine::ParticleExplosion>(kPaperBits, kFireTexture, ZDShared::getScaleFactor(), kPaperSeconds);
    const engine::Color4F paper = opaque(airplaneData()->getColorRGB());
    bits->setStartColor(paper);
    bits->setStartColorVar(paper);
    bits->setEndColor(paper);
    bits->setEndColorVar(paper);
    bits->setGravity({0, -100});
    bits->setStartSize(5);
    bits->setStartSizeVar(5);
    bits->setEndSize(5);
    bits->setEndSizeVar(5);
    bits->setAngle(angle);
    bits->setAngleVar(30);
    bits->setSpeed(80);
    bits->setLife(1);
    bits->setLifeVar(1);
    const engine::Point at = sprite->getPosition();
    bits->setPosition({at.x, at.y - ZDShared::getScaleYFactor() * kPaperDrop});
    addChild(bits, kPaperZ);
}

void GamePlay::makeFire(levels::LHSprite* sprite) {
    if (!sprite) return;
    auto* fire = oneShot<engine::ParticleFire>(kFireParticles, kFireTexture, ZDShared::getScaleFactor(), kFireSeconds);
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
    auto* sparkle = oneShot<engine::ParticleExplosion>(kSparkleParticles, kStarsTexture, kSparkleScale, kSparkleSeconds);
    sparkle->setStartColor(opaque({255, 255, 0}));
    sparkle->setEndColor(opaque({255, 255, 255}));
    sparkle->setPosition(sprite->getPosition());
    addChild(sparkle, kSparkleZ);
}

void GamePlay::generateActionsForAutoScaleObjects(float) {
    pulseScale = pulseScale == 1 ? kPulseSmall : 1;
    if (run.magnet().isActive()) {
        if (levels::LHSprite* shield = loader->spriteWithUniqueName("airplane_shield")) {
            shield->runAction(engine::ScaleTo::create(kPulseSeconds, pulseScale / kShieldPulseDivisor));
        }
    }
    for (int tag : kPulsedTags) {
        for (levels::LHSprite* sprite : loader->spritesWithTag(tag)) {
            sprite->runAction(engine::ScaleTo::create(kPulseSeconds, pulseScale));
        }
    }
}
