/*
 * Fills in the settings of two particle effects, a lasting fire and a short burst. Each create()
 * goes through createPreset(), whose init call reaches the effect's own override; that runs the
 * base init first to set up the particle pool, then applies the settings. The emission rate is
 * computed once from other settings, so changing those later does not adjust it.
 */
#include "engine/nodes/particle_presets.h"

#include "engine/render/texture_cache.h"

namespace engine {

namespace {

template <class T>
T* createPreset(unsigned totalParticles) {
    T* system = new T();
    if (!system->initWithTotalParticles(totalParticles)) {
        delete system;
        return nullptr;
    }
    system->autorelease();
    return system;
}

}  // namespace

ParticleFire* ParticleFire::create() { return create(kDefaultParticles); }

ParticleFire* ParticleFire::create(unsigned totalParticles) { return createPreset<ParticleFire>(totalParticles); }

bool ParticleFire::initWithTotalParticles(unsigned totalParticles) {
    if (!ParticleSystem::initWithTotalParticles(totalParticles)) return false;
    setDuration(kDurationInfinity);
    setEmitterMode(EmitterMode::Gravity);
    setGravity({0, 0});
    setSpeed(60);
    // A variance spreads both ways around its base: speeds run from 40 to 80.
    setSpeedVar(20);
    setAngle(90);  // flames rise
    setAngleVar(10);
    setRadialAccel(0);
    setTangentialAccel(0);
    setPosVar({40, 20});
    setLife(3);
    setLifeVar(0.25f);
    setStartSize(54);
    setStartSizeVar(10);
    setEndSize(kSizeEqualToStartSize);
    // Replaces particles as fast as they die: 250 / 3 is about 83 a second, which keeps the pool
    // nearly full. The total is read back because the base init may have lowered it. Life must be
    // set before this line.
    setEmissionRate(static_cast<float>(getTotalParticles()) / getLife());
    setStartColor({0.76f, 0.25f, 0.12f, 1});
    setStartColorVar({0, 0, 0, 0});
    // Black adds nothing under additive blending, so flames fade by darkening although alpha stays
    // 1.
    setEndColor({0, 0, 0, 1});
    setEndColorVar({0, 0, 0, 0});
    setBlendFunc(BlendFunc::additive());  // overlapping flames brighten
    setTexture(TextureCache::getInstance()->addImage(kDefaultTexture));
    return true;
}

ParticleExplosion* ParticleExplosion::create() { return create(kDefaultParticles); }

ParticleExplosion* ParticleExplosion::create(unsigned totalParticles) {
    return createPreset<ParticleExplosion>(totalParticles);
}

bool ParticleExplosion::initWithTotalParticles(unsigned totalParticles) {
    if (!ParticleSystem::initWithTotalParticles(totalParticles)) return false;
    // Emission ends after a tenth of a second, but particles live 3 to 7 seconds, so the effect
    // outlasts its duration. The rate is 700 / 0.1 = 7000 a second.
    setDuration(0.1f);
    setEmitterMode(EmitterMode::Gravity);
    setGravity({0, 0});
    setSpeed(70);
    setSpeedVar(40);
    setAngle(90);
    setAngleVar(360);  // every direction
    setRadialAccel(0);
    setTangentialAccel(0);
    setPosVar({0, 0});
    setLife(5);
    setLifeVar(2);
    setStartSize(15);
    setStartSizeVar(10);
    setEndSize(kSizeEqualToStartSize);
    // Everything is emitted within the short duration: a burst.
    setEmissionRate(static_cast<float>(getTotalParticles()) / getDuration());
    setStartColor({0.7f, 0.1f, 0.2f, 1});
    // Channels are clamped after the variance: red spans 0.2 to 1, green 0 to 0.6.
    setStartColorVar({0.5f, 0.5f, 0.5f, 0});
    // Alpha falls to 0 with no variance, so each particle has faded out when it dies.
    setEndColor({0.5f, 0.5f, 0.5f, 0});
    setEndColorVar({0.5f, 0.5f, 0.5f, 0});
    setBlendFunc(BlendFunc::straightAlpha());
    setTexture(TextureCache::getInstance()->addImage(kDefaultTexture));
    return true;
}

}  // namespace engine
