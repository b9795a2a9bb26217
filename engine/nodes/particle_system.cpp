/*
 * Emits, moves and draws particles from a pool allocated ahead of time. The living ones fill the
 * first particleCount_ slots of particles_, and totalParticles_ caps that count without exceeding
 * the pool's size. While the node is on stage, update() first emits new particles, then ages and
 * moves the living ones, and draw() turns each into a textured quad. Stopping ends emission only;
 * particles already born live out their time.
 */
#include "engine/nodes/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/render/texture.h"

namespace engine {

namespace {

// dt arrives as a float: allow for its rounding so a rate of n per second emits n in one second.
constexpr double kEmitTolerance = 1e-4;
// Keeps rounding in the summed frame times from delaying the end by a frame.
constexpr double kDurationTolerance = 1e-6;

float clamp01(float v) { return std::clamp(v, 0.f, 1.f); }

// Each channel gets its own random factor, so the variance shifts the hue as well as the
// brightness.
Color4F variedColor(Color4F base, Color4F variance) {
    Color4F c;
    c.r = clamp01(base.r + variance.r * randomMinus1To1());
    c.g = clamp01(base.g + variance.g * randomMinus1To1());
    c.b = clamp01(base.b + variance.b * randomMinus1To1());
    c.a = clamp01(base.a + variance.a * randomMinus1To1());
    return c;
}

// A zero vector stays zero, which avoids a division by zero for a particle sitting at the origin.
Point normalized(Point p) {
    const float length = p.length();
    return length > 0 ? p * (1.f / length) : Point{};
}

std::uint8_t toByte(float v) { return static_cast<std::uint8_t>(std::lround(clamp01(v) * 255.f)); }

unsigned withinParticleLimit(unsigned asked) {
    if (asked <= ParticleSystem::kMaxParticles) return asked;
    log("Particle system asked for %u particles; keeping %u.", asked, ParticleSystem::kMaxParticles);
    return ParticleSystem::kMaxParticles;
}

}  // namespace

ParticleSystem* ParticleSystem::create(unsigned capacity) {
    auto* system = new ParticleSystem();
    if (!system->initWithTotalParticles(capacity)) {
        delete system;
        return nullptr;
    }
    system->autorelease();
    return system;
}

bool ParticleSystem::initWithTotalParticles(unsigned capacity) {
    if (!Node::init()) return false;
    capacity = withinParticleLimit(capacity);
    particles_.assign(capacity, Particle{});
    totalParticles_ = capacity;
    particleCount_ = 0;
    active_ = true;
    elapsed_ = 0;
    emitCounter_ = 0;
    return true;
}

ParticleSystem::~ParticleSystem() = default;

// The pool only ever grows. Lowering the total drops the living particles beyond it at once, while
// their slots remain allocated.
void ParticleSystem::setTotalParticles(unsigned total) {
    total = withinParticleLimit(total);
    if (total > particles_.size()) particles_.resize(total);
    totalParticles_ = total;
    particleCount_ = std::min(particleCount_, total);
}

void ParticleSystem::setTexture(Texture2D* texture) { texture_ = texture; }

// Setting the count to zero is enough to clear the particles, since initParticle() refills a slot
// before it is used again.
void ParticleSystem::resetSystem() {
    active_ = true;
    elapsed_ = 0;
    emitCounter_ = 0;
    particleCount_ = 0;
}

void ParticleSystem::stopSystem() {
    active_ = false;
    emitCounter_ = 0;
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

void ParticleSystem::onExit() {
    unscheduleUpdate();
    Node::onExit();
}

// Where the emitter is at birth: in world space for Free, in the parent's space for Relative, and
// zero for Grouped, whose particles move with the node. drawOffset() must undo the same choice of
// space.
Point ParticleSystem::currentEmitterOrigin() const {
    switch (positionType_) {
        case PositionType::Free: return convertToWorldSpace({0, 0});
        case PositionType::Relative: return nodeToParentTransform().apply({0, 0});
        case PositionType::Grouped: break;
    }
    return {};
}

void ParticleSystem::addParticle(Point emitterOrigin) {
    if (isFull()) return;
    initParticle(particles_[particleCount_], emitterOrigin);
    ++particleCount_;
}

void ParticleSystem::initParticle(Particle& p, Point emitterOrigin) {
    p.timeToLive = std::max(0.f, life_ + lifeVar_ * randomMinus1To1());
    // Turns a change over the whole life into a change per second: size 10 to 4 over 3 seconds
    // gives -2. A life of zero gives a rate of zero instead of dividing by zero, and the next
    // ageing step removes the particle.
    const float perSecond = p.timeToLive > 0 ? 1.f / p.timeToLive : 0.f;

    p.position = {sourcePosition_.x + posVar_.x * randomMinus1To1(),
                  sourcePosition_.y + posVar_.y * randomMinus1To1()};
    p.startPosition = emitterOrigin;

    const Color4F start = variedColor(startColor_, startColorVar_);
    const Color4F end = variedColor(endColor_, endColorVar_);
    p.color = start;
    p.deltaColor = {(end.r - start.r) * perSecond, (end.g - start.g) * perSecond, (end.b - start.b) * perSecond,
                    (end.a - start.a) * perSecond};

    const float startSize = std::max(0.f, startSize_ + startSizeVar_ * randomMinus1To1());
    p.size = startSize;
    // Tests the raw setting, not a varied value, because the variance would move it off the
    // marker.
    if (endSize_ == kSizeEqualToStartSize) {
        p.deltaSize = 0;
    } else {
        const float endSize = std::max(0.f, endSize_ + endSizeVar_ * randomMinus1To1());
        p.deltaSize = (endSize - startSize) * perSecond;
    }

    const float startSpin = startSpin_ + startSpinVar_ * randomMinus1To1();
    const float endSpin = endSpin_ + endSpinVar_ * randomMinus1To1();
    p.rotation = startSpin;
    p.deltaRotation = (endSpin - startSpin) * perSecond;

    const float angle = degreesToRadians(angle_ + angleVar_ * randomMinus1To1());
    // Only the fields of the current mode are filled in; update() chooses its branch by the same
    // emitterMode_.
    if (emitterMode_ == EmitterMode::Gravity) {
        const float speed = speed_ + speedVar_ * randomMinus1To1();
        p.direction = Point{std::cos(angle), std::sin(angle)} * speed;
        p.radialAccel = radialAccel_ + radialAccelVar_ * randomMinus1To1();
        p.tangentialAccel = tangentialAccel_ + tangentialAccelVar_ * randomMinus1To1();
    } else {
        const float startRadius = startRadius_ + startRadiusVar_ * randomMinus1To1();
        const float endRadius = endRadius_ + endRadiusVar_ * randomMinus1To1();
        p.radius = startRadius;
        p.deltaRadius = endRadius_ == kRadiusEqualToStartRadius ? 0 : (endRadius - startRadius) * perSecond;
        p.angle = angle;
        // Holds radians per second despite the field's name, because update() adds it to p.angle,
        // which is in radians.
        p.degreesPerSecond = degreesToRadians(rotatePerSecond_ + rotatePerSecondVar_ * randomMinus1To1());
        // Replaces the position chosen above, so posVar_ has no effect in this mode.
        p.position = sourcePosition_ + Point{std::cos(angle), std::sin(angle)} * startRadius;
    }
}

void ParticleSystem::update(float dt) {
    if (active_) {
        if (emissionRate_ > 0 && particleCount_ < totalParticles_) {
            // Fractions carry over between frames: at 30 a second and 60 frames a second each
            // frame adds 0.5, so every second frame emits one particle.
            emitCounter_ += static_cast<double>(dt) * emissionRate_;
            const Point origin = currentEmitterOrigin();
            while (particleCount_ < totalParticles_ && emitCounter_ >= 1.0 - kEmitTolerance) {
                addParticle(origin);
                emitCounter_ -= 1.0;
            }
            // The tolerance can let a particle out slightly early and leave the counter just below
            // zero.
            emitCounter_ = std::max(0.0, emitCounter_);
        }
        elapsed_ += dt;
        // A negative duration never ends. The check follows the emission, so the frame that
        // reaches the end still emits its share.
        if (duration_ >= 0 && elapsed_ + kDurationTolerance >= duration_) stopSystem();
    }

    unsigned i = 0;
    while (i < particleCount_) {
        Particle& p = particles_[i];
        p.timeToLive -= dt;
        if (p.timeToLive <= 0) {
            p = particles_[particleCount_ - 1];  // the last living particle takes the free slot
            --particleCount_;
            // i stays put, because the particle just moved into this slot has not been updated
            // yet.
            continue;
        }
        if (emitterMode_ == EmitterMode::Gravity) {
            // Points away from the node's origin, not from sourcePosition_. The tangent is this
            // direction turned a quarter left: (1, 0) becomes (0, 1).
            const Point radial = normalized(p.position);
            const Point tangential{-radial.y, radial.x};
            const Point accel = radial * p.radialAccel + tangential * p.tangentialAccel + gravity_;
            // Velocity changes before position, so the new velocity already counts in this frame's
            // move.
            p.direction = p.direction + accel * dt;
            p.position = p.position + p.direction * dt;
        } else {
            p.angle += p.degreesPerSecond * dt;
            p.radius += p.deltaRadius * dt;
            p.position = sourcePosition_ + Point{std::cos(p.angle), std::sin(p.angle)} * p.radius;
        }
        p.color.r += p.deltaColor.r * dt;
        p.color.g += p.deltaColor.g * dt;
        p.color.b += p.deltaColor.b * dt;
        p.color.a += p.deltaColor.a * dt;
        p.size = std::max(0.f, p.size + p.deltaSize * dt);
        p.rotation += p.deltaRotation * dt;
        ++i;
    }

    if (!active_ && particleCount_ == 0 && autoRemoveOnFinish_) removeWhenFinished();
}

void ParticleSystem::removeWhenFinished() {
    unscheduleUpdate();
    if (!getParent()) return;
    // The parent may hold the last reference: keep this system alive until the frame ends.
    keepUntilFrameEnds(this);
    removeFromParent(true);
}

// Brings the birth origin into the node's present space. For an unrotated, unscaled Relative
// emitter born at x = 100 and now at 130, the offset is -30, so the particle stays where it was
// emitted.
Point ParticleSystem::drawOffset(Point startPosition, const AffineTransform& toNode) const {
    if (positionType_ == PositionType::Grouped) return {};
    return toNode.apply(startPosition);
}

Point ParticleSystem::drawnPosition(const Particle& particle) const {
    const AffineTransform toNode =
        positionType_ == PositionType::Free ? worldToNodeTransform() : parentToNodeTransform();
    return particle.position + drawOffset(particle.startPosition, toNode);
}

void ParticleSystem::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (particleCount_ == 0) return;
    const TextureHandle* handle = texture_ ? texture_->handleFor(renderer) : nullptr;
    // A source factor of one means blending will not multiply colour by alpha, so it is done here:
    // red 0.8 at alpha 0.5 becomes 0.4, or byte 102.
    const bool premultiply = blend_.src == BlendFunc::kOne;
    // Worked out once for all particles. For Grouped it stays as constructed, since drawOffset()
    // ignores it.
    AffineTransform toNode;
    if (positionType_ == PositionType::Free) toNode = worldToNodeTransform();
    if (positionType_ == PositionType::Relative) toNode = parentToNodeTransform();

    scratch_.clear();
    scratch_.reserve(particleCount_ * 6);
    for (unsigned i = 0; i < particleCount_; ++i) {
        const Particle& p = particles_[i];
        const Point centre = p.position + drawOffset(p.startPosition, toNode);
        const float half = p.size * 0.5f;
        const float turn = -degreesToRadians(p.rotation);  // spin is clockwise
        // Half the size is already in c and s, so corner() takes plain signs: size 10 without
        // rotation puts corner(1, 1) at the centre plus (5, 5).
        const float c = std::cos(turn) * half, s = std::sin(turn) * half;
        auto corner = [&](float x, float y) { return nodeToWorld.apply({centre.x + x * c - y * s, centre.y + x * s + y * c}); };
        const float alpha = clamp01(p.color.a);
        const float k = premultiply ? alpha : 1.f;
        const Color4B color{toByte(p.color.r * k), toByte(p.color.g * k), toByte(p.color.b * k), toByte(alpha)};
        // The bottom corners have v = 1, because v runs from the top of the picture downwards.
        const Vertex bottomLeft{corner(-1, -1), 0, 1, color};
        const Vertex bottomRight{corner(1, -1), 1, 1, color};
        const Vertex topLeft{corner(-1, 1), 0, 0, color};
        const Vertex topRight{corner(1, 1), 1, 0, color};
        // Two triangles sharing the diagonal from bottom right to top left, both wound the same
        // way.
        scratch_.insert(scratch_.end(), {bottomLeft, bottomRight, topLeft, topRight, topLeft, bottomRight});
    }
    renderer.drawTriangles(handle, scratch_.data(), scratch_.size(), blend_);
}

}  // namespace engine
