#pragma once
// A quad particle system. Each particle is a textured square with its own life, colour, size and
// spin. Gravity mode moves particles with a speed, a gravity and radial/tangential accelerations;
// radius mode turns them around the emitter on a radius that changes over their life. Variances
// spread a value evenly by ± the variance. While the node is on stage it updates every frame.

#include <vector>

#include "engine/core/color.h"
#include "engine/core/ref_ptr.h"
#include "engine/render/renderer.h"
#include "engine/scene/node.h"

namespace engine {

class Texture2D;

enum class EmitterMode { Gravity = 0, Radius = 1 };

// Where living particles are kept: free particles stay where they were emitted in the world,
// relative ones follow the node's parent, grouped ones move with the emitter itself.
enum class PositionType { Free, Relative, Grouped };

class ParticleSystem : public Node {
public:
    static constexpr float kDurationInfinity = -1;
    static constexpr float kSizeEqualToStartSize = -1;
    static constexpr float kRadiusEqualToStartRadius = -1;
    // A damaged or hostile file must not make the game reserve millions of particles.
    static constexpr unsigned kMaxParticles = 10000;

    // Room for `capacity` particles (at most kMaxParticles), all of them used; nothing set emits yet
    // (rate 0). Autoreleased.
    static ParticleSystem* create(unsigned capacity);
    virtual bool initWithTotalParticles(unsigned capacity);
    ~ParticleSystem() override;
    const char* kindName() const override { return "ParticleSystem"; }

    // --- life cycle -----------------------------------------------------------------------------
    // Starts emitting again and drops the living particles.
    void resetSystem();
    // Stops emitting; living particles finish their lives.
    void stopSystem();
    bool isActive() const { return active_; }
    bool isFull() const { return particleCount_ >= totalParticles_; }
    unsigned getParticleCount() const { return particleCount_; }
    // Removed from its parent once it stopped and its last particle died.
    void setAutoRemoveOnFinish(bool on) { autoRemoveOnFinish_ = on; }
    bool isAutoRemoveOnFinish() const { return autoRemoveOnFinish_; }
    double getElapsed() const { return elapsed_; }

    // --- emitter --------------------------------------------------------------------------------
    void setEmitterMode(EmitterMode mode) { emitterMode_ = mode; }
    EmitterMode getEmitterMode() const { return emitterMode_; }
    void setPositionType(PositionType type) { positionType_ = type; }
    PositionType getPositionType() const { return positionType_; }
    // Seconds of emission; kDurationInfinity emits until stopped.
    void setDuration(float seconds) { duration_ = seconds; }
    float getDuration() const { return duration_; }
    void setEmissionRate(float perSecond) { emissionRate_ = perSecond; }
    float getEmissionRate() const { return emissionRate_; }
    // Living particles at most; raising it past the capacity grows the capacity, up to kMaxParticles.
    void setTotalParticles(unsigned total);
    unsigned getTotalParticles() const { return totalParticles_; }
    // Where particles are born, in the node's space, and its variance.
    void setSourcePosition(Point p) { sourcePosition_ = p; }
    Point getSourcePosition() const { return sourcePosition_; }
    void setPosVar(Point v) { posVar_ = v; }
    Point getPosVar() const { return posVar_; }

    // --- every particle -------------------------------------------------------------------------
    void setLife(float seconds) { life_ = seconds; }
    float getLife() const { return life_; }
    void setLifeVar(float v) { lifeVar_ = v; }
    float getLifeVar() const { return lifeVar_; }
    // Degrees, counter-clockwise from the +x axis. Gravity mode sets the direction of motion;
    // radius mode the starting angle around the emitter.
    void setAngle(float degrees) { angle_ = degrees; }
    float getAngle() const { return angle_; }
    void setAngleVar(float v) { angleVar_ = v; }
    float getAngleVar() const { return angleVar_; }
    void setStartSize(float s) { startSize_ = s; }
    float getStartSize() const { return startSize_; }
    void setStartSizeVar(float v) { startSizeVar_ = v; }
    float getStartSizeVar() const { return startSizeVar_; }
    // kSizeEqualToStartSize keeps the size.
    void setEndSize(float s) { endSize_ = s; }
    float getEndSize() const { return endSize_; }
    void setEndSizeVar(float v) { endSizeVar_ = v; }
    float getEndSizeVar() const { return endSizeVar_; }
    // Degrees, clockwise.
    void setStartSpin(float degrees) { startSpin_ = degrees; }
    float getStartSpin() const { return startSpin_; }
    void setStartSpinVar(float v) { startSpinVar_ = v; }
    float getStartSpinVar() const { return startSpinVar_; }
    void setEndSpin(float degrees) { endSpin_ = degrees; }
    float getEndSpin() const { return endSpin_; }
    void setEndSpinVar(float v) { endSpinVar_ = v; }
    float getEndSpinVar() const { return endSpinVar_; }
    void setStartColor(Color4F c) { startColor_ = c; }
    Color4F getStartColor() const { return startColor_; }
    void setStartColorVar(Color4F c) { startColorVar_ = c; }
    Color4F getStartColorVar() const { return startColorVar_; }
    void setEndColor(Color4F c) { endColor_ = c; }
    Color4F getEndColor() const { return endColor_; }
    void setEndColorVar(Color4F c) { endColorVar_ = c; }
    Color4F getEndColorVar() const { return endColorVar_; }
    void setBlendFunc(BlendFunc b) { blend_ = b; }
    BlendFunc getBlendFunc() const { return blend_; }
    // Retained; nullptr draws plain coloured squares.
    void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return texture_.get(); }

    // --- gravity mode ---------------------------------------------------------------------------
    void setGravity(Point g) { gravity_ = g; }
    Point getGravity() const { return gravity_; }
    void setSpeed(float s) { speed_ = s; }
    float getSpeed() const { return speed_; }
    void setSpeedVar(float v) { speedVar_ = v; }
    float getSpeedVar() const { return speedVar_; }
    void setTangentialAccel(float a) { tangentialAccel_ = a; }
    float getTangentialAccel() const { return tangentialAccel_; }
    void setTangentialAccelVar(float v) { tangentialAccelVar_ = v; }
    float getTangentialAccelVar() const { return tangentialAccelVar_; }
    void setRadialAccel(float a) { radialAccel_ = a; }
    float getRadialAccel() const { return radialAccel_; }
    void setRadialAccelVar(float v) { radialAccelVar_ = v; }
    float getRadialAccelVar() const { return radialAccelVar_; }

    // --- radius mode ----------------------------------------------------------------------------
    void setStartRadius(float r) { startRadius_ = r; }
    float getStartRadius() const { return startRadius_; }
    void setStartRadiusVar(float v) { startRadiusVar_ = v; }
    float getStartRadiusVar() const { return startRadiusVar_; }
    // kRadiusEqualToStartRadius keeps the radius.
    void setEndRadius(float r) { endRadius_ = r; }
    float getEndRadius() const { return endRadius_; }
    void setEndRadiusVar(float v) { endRadiusVar_ = v; }
    float getEndRadiusVar() const { return endRadiusVar_; }
    // Degrees per second, counter-clockwise.
    void setRotatePerSecond(float degrees) { rotatePerSecond_ = degrees; }
    float getRotatePerSecond() const { return rotatePerSecond_; }
    void setRotatePerSecondVar(float v) { rotatePerSecondVar_ = v; }
    float getRotatePerSecondVar() const { return rotatePerSecondVar_; }

    // --- the living particles (tests and debugging) ----------------------------------------------
    struct Particle {
        Point position;   // relative to where it was born from (see PositionType), node space
        Point startPosition;  // emitter origin at birth: world (free) or parent space (relative)
        Color4F color, deltaColor;
        float size = 0, deltaSize = 0;
        float rotation = 0, deltaRotation = 0;
        float timeToLive = 0;
        // gravity mode
        Point direction;
        float radialAccel = 0, tangentialAccel = 0;
        // radius mode
        float angle = 0, degreesPerSecond = 0, radius = 0, deltaRadius = 0;
    };
    const Particle& particleAt(unsigned index) const { return particles_[index]; }
    // Where a particle is drawn, in the node's space.
    Point drawnPosition(const Particle& particle) const;

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

private:
    void addParticle(Point emitterOrigin);
    void initParticle(Particle& particle, Point emitterOrigin);
    // The emitter's origin as particles born now remember it (see Particle::startPosition).
    Point currentEmitterOrigin() const;
    // Node-space offset that keeps free and relative particles where they were born.
    Point drawOffset(Point startPosition, const AffineTransform& toNode) const;
    void removeWhenFinished();

    std::vector<Particle> particles_;  // the first particleCount_ are alive
    unsigned particleCount_ = 0;
    unsigned totalParticles_ = 0;
    bool active_ = true;
    bool autoRemoveOnFinish_ = false;
    double elapsed_ = 0;
    double emitCounter_ = 0;

    EmitterMode emitterMode_ = EmitterMode::Gravity;
    PositionType positionType_ = PositionType::Free;
    float duration_ = kDurationInfinity;
    float emissionRate_ = 0;
    Point sourcePosition_, posVar_;
    float life_ = 0, lifeVar_ = 0;
    float angle_ = 0, angleVar_ = 0;
    float startSize_ = 0, startSizeVar_ = 0, endSize_ = 0, endSizeVar_ = 0;
    float startSpin_ = 0, startSpinVar_ = 0, endSpin_ = 0, endSpinVar_ = 0;
    Color4F startColor_, startColorVar_{0, 0, 0, 0}, endColor_, endColorVar_{0, 0, 0, 0};
    BlendFunc blend_ = BlendFunc::premultiplied();
    RefPtr<Texture2D> texture_;

    Point gravity_;
    float speed_ = 0, speedVar_ = 0;
    float tangentialAccel_ = 0, tangentialAccelVar_ = 0;
    float radialAccel_ = 0, radialAccelVar_ = 0;

    float startRadius_ = 0, startRadiusVar_ = 0, endRadius_ = 0, endRadiusVar_ = 0;
    float rotatePerSecond_ = 0, rotatePerSecondVar_ = 0;

    std::vector<Vertex> scratch_;
};

}  // namespace engine
