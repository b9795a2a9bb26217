#pragma once
// Ready-made particle effects: a steady fire and a one-off burst. Each loads its default texture
// through the texture cache; callers usually set their own size, duration and texture afterwards.

#include "engine/nodes/particle_system.h"

namespace engine {

class ParticleFire : public ParticleSystem {
public:
    static constexpr unsigned kDefaultParticles = 250;
    static constexpr const char* kDefaultTexture = "particle-fire.png";

    static ParticleFire* create();
    static ParticleFire* create(unsigned totalParticles);
    bool initWithTotalParticles(unsigned totalParticles) override;
};

class ParticleExplosion : public ParticleSystem {
public:
    static constexpr unsigned kDefaultParticles = 700;
    static constexpr const char* kDefaultTexture = "particle-stars.png";

    static ParticleExplosion* create();
    static ParticleExplosion* create(unsigned totalParticles);
    bool initWithTotalParticles(unsigned totalParticles) override;
};

}  // namespace engine
