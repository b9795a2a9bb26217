/*
 * Runs particle systems for a counted number of frames and checks how many particles live, where
 * they are and what gets drawn. A frame is a sixtieth of a second, so an expected count follows
 * from rate times time, rounded down and held at the total. The fixture seeds the random generator
 * and puts a layer in a running scene; a system added to that layer is stepped by the frames the
 * test plays. Presets, log lines and the cap on particle counts are checked as well.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "engine/core/random.h"
#include "engine/nodes/particle_presets.h"
#include "engine/nodes/particle_system.h"
#include "engine/scene/scene.h"
#include "render_fixture.h"
#include "tests/support/log_capture.h"

namespace engine::testing {
namespace {

class ParticleTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        engine::seedRandom(20240611);
        scene_ = Scene::create();
        layer_ = Layer::create();
        scene_->addChild(layer_);
        Director::getInstance()->runWithScene(scene_);
    }

    // A system that emits `rate` particles a second for ever, each living `life` seconds and not moving.
    ParticleSystem* addSystem(unsigned capacity, float rate, float life) {
        ParticleSystem* system = ParticleSystem::create(capacity);
        system->setEmissionRate(rate);
        system->setLife(life);
        layer_->addChild(system);
        return system;
    }

    Scene* scene_ = nullptr;
    Layer* layer_ = nullptr;
};

TEST_F(ParticleTest, EmitsAtItsRateUpToItsTotal) {
    const struct {
        unsigned capacity;
        float rate;
        int frames;
        unsigned expected;
    } cases[] = {
        {100, 10, 60, 10},   // one second
        {100, 10, 59, 9},
        {100, 60, 30, 30},   // one a frame
        {100, 30, 1, 0},     // half a particle is not emitted yet
        {50, 1000, 1, 16},
        {50, 1000, 4, 50},   // full
    };
    // A life of 100 seconds outlasts every case, so the count is simply what was emitted. At 1000
    // a second one frame yields 16.67, counted as 16, and four frames yield 66, held at the total
    // of 50.
    for (const auto& c : cases) {
        ParticleSystem* system = addSystem(c.capacity, c.rate, 100);
        runFrames(c.frames);
        EXPECT_EQ(system->getParticleCount(), c.expected) << c.rate << "/s over " << c.frames << " frames";
        system->removeFromParent();
    }
}

TEST_F(ParticleTest, SameSeedSameParticles) {
    auto run = [this] {
        // Seeding inside the run makes both runs equal; otherwise the second would go on from
        // where the first left the sequence.
        engine::seedRandom(99);
        ParticleSystem* system = addSystem(20, 20, 5);
        system->setSpeed(50);
        system->setSpeedVar(30);
        system->setAngleVar(180);
        system->setStartSizeVar(4);
        runFrames(40);
        std::vector<Point> positions;
        for (unsigned i = 0; i < system->getParticleCount(); ++i) positions.push_back(system->particleAt(i).position);
        system->removeFromParent();
        return positions;
    };
    const std::vector<Point> first = run();
    // 40 frames at 20 a second give 13.3, so 13. Fixing the size also rules out two empty lists
    // passing as equal.
    EXPECT_EQ(first.size(), 13u);
    EXPECT_EQ(run(), first);
}

TEST_F(ParticleTest, StopsEmittingWhenItsDurationEnds) {
    ParticleSystem* system = addSystem(100, 20, 100);
    system->setDuration(0.5f);
    // Half a second is 30 frames, so the system still emits after 29 and stops on the next, with
    // 20 x 0.5 = 10 particles out.
    runFrames(29);
    EXPECT_TRUE(system->isActive());
    runFrames(1);
    EXPECT_FALSE(system->isActive());
    EXPECT_EQ(system->getParticleCount(), 10u);
    runFrames(60);
    EXPECT_EQ(system->getParticleCount(), 10u);  // the living go on, no new ones

    // Resetting drops the living particles and makes the system emit again. At a third of a
    // particle per frame, the third frame brings the first one.
    system->resetSystem();
    EXPECT_TRUE(system->isActive());
    EXPECT_EQ(system->getParticleCount(), 0u);
    runFrames(3);
    EXPECT_EQ(system->getParticleCount(), 1u);
}

TEST_F(ParticleTest, ParticlesDieAtTheEndOfTheirLife) {
    ParticleSystem* system = addSystem(10, 1000, 0.25f);
    system->setTotalParticles(1);
    runFrames(1);
    ASSERT_EQ(system->getParticleCount(), 1u);
    system->stopSystem();
    // A life of 0.25 seconds is 15 frames: the particle is alive after 14 and gone after 16.
    // Emission was stopped so that no new one takes its place.
    runFrames(13);
    EXPECT_EQ(system->getParticleCount(), 1u);
    runFrames(2);
    EXPECT_EQ(system->getParticleCount(), 0u);
}

TEST_F(ParticleTest, GravityModeAcceleratesAndRadiusModeCircles) {
    // One particle born on the first frame, then watched for one second.
    ParticleSystem* falling = addSystem(1, 1000, 10);
    falling->setGravity({0, -100});
    ParticleSystem* flying = addSystem(1, 1000, 10);
    flying->setSpeed(100);
    ParticleSystem* circling = addSystem(1, 1000, 10);
    circling->setEmitterMode(EmitterMode::Radius);
    circling->setStartRadius(50);
    circling->setEndRadius(ParticleSystem::kRadiusEqualToStartRadius);
    circling->setRotatePerSecond(90);
    ParticleSystem* spiralling = addSystem(1, 1000, 2);
    spiralling->setEmitterMode(EmitterMode::Radius);
    spiralling->setStartRadius(50);
    spiralling->setEndRadius(0);

    runFrames(60);
    const Point fell = falling->particleAt(0).position;
    EXPECT_NEAR(fell.x, 0, 1e-3);
    // Velocity is updated before position in each of the 60 steps, so the fall is 100 / 3600 x (60
    // x 61 / 2) = 50.83 and not the 50 of the exact formula.
    EXPECT_NEAR(fell.y, -50.8f, 0.1f);  // ½·g·t², stepped once a frame
    EXPECT_NEAR(flying->particleAt(0).position.x, 100, 0.01f);
    EXPECT_NEAR(flying->particleAt(0).position.y, 0, 0.01f);
    EXPECT_NEAR(circling->particleAt(0).position.x, 0, 0.01f);  // a quarter turn
    EXPECT_NEAR(circling->particleAt(0).position.y, 50, 0.01f);
    EXPECT_NEAR(spiralling->particleAt(0).position.length(), 25, 0.01f);  // half its life: half the radius
}

TEST_F(ParticleTest, PositionTypeDecidesWhatParticlesFollow) {
    // Expected values are relative to the emitter. Moving it 100 to the right puts a particle that
    // stays behind at -100; moving the parent by 50 then shifts a Free one to -150, while a
    // Relative one goes along with the parent.
    const struct {
        PositionType type;
        Point afterEmitterMoved;
        Point afterParentMoved;
    } cases[] = {
        {PositionType::Free, {-100, 0}, {-150, 0}},
        {PositionType::Relative, {-100, 0}, {-100, 0}},
        {PositionType::Grouped, {0, 0}, {0, 0}},
    };
    for (const auto& c : cases) {
        // The case before left the layer at 50. Without this step the later move to 50 would
        // change nothing, and a Free particle would stay at -100.
        layer_->setPosition(0, 0);
        ParticleSystem* system = addSystem(1, 1000, 10);
        system->setPositionType(c.type);
        system->setPosition(100, 100);
        runFrames(1);
        ASSERT_EQ(system->getParticleCount(), 1u);
        EXPECT_EQ(system->drawnPosition(system->particleAt(0)), (Point{0, 0}));
        // No frame is played from here on, so the changes come from drawnPosition alone, not from
        // particles being stepped.
        system->setPosition(200, 100);
        EXPECT_EQ(system->drawnPosition(system->particleAt(0)), c.afterEmitterMoved) << static_cast<int>(c.type);
        layer_->setPosition(50, 0);
        EXPECT_EQ(system->drawnPosition(system->particleAt(0)), c.afterParentMoved) << static_cast<int>(c.type);
        system->removeFromParent();
    }
}

TEST_F(ParticleTest, AutoRemovesItselfOnceFinished) {
    bool destroyed = false;
    // The destructor sets the flag, so the test sees the object destroyed and not just taken out
    // of the layer. create() would build a plain ParticleSystem, hence the init and autorelease by
    // hand.
    struct Watched : ParticleSystem {
        bool* flag = nullptr;
        ~Watched() override { *flag = true; }
    };
    auto* system = new Watched();
    ASSERT_TRUE(system->initWithTotalParticles(10));
    system->autorelease();
    system->flag = &destroyed;
    system->setEmissionRate(100);
    system->setLife(0.2f);
    system->setDuration(0.1f);
    system->setAutoRemoveOnFinish(true);
    layer_->addChild(system);

    // After 0.1 seconds emission ends, yet particles living 0.2 seconds remain, so the system must
    // stay in the layer. Another 20 frames outlast the youngest.
    runFrames(6);
    EXPECT_FALSE(system->isActive());
    EXPECT_EQ(layer_->getChildrenCount(), 1u);
    runFrames(20);
    EXPECT_EQ(layer_->getChildrenCount(), 0u);
    EXPECT_TRUE(destroyed);
}

TEST_F(ParticleTest, DrawsOneQuadPerParticleWithItsBlendAndColour) {
    writePicture("dot.png", solidImage(4, 4, {255, 255, 255, 255}));
    ParticleSystem* system = addSystem(10, 60, 10);
    system->setTexture(TextureCache::getInstance()->addImage("dot.png"));
    system->setStartSize(10);
    system->setEndSize(ParticleSystem::kSizeEqualToStartSize);
    // Equal start and end colours keep the result independent of age. Multiplied by the alpha of
    // 0.5 they become 128, 64, 0; straight they stay 255, 128, 0.
    system->setStartColor({1, 0.5f, 0, 0.5f});
    system->setEndColor({1, 0.5f, 0, 0.5f});
    system->setPosition(100, 100);
    runFrames(3);

    RecordingRenderer renderer;
    system->visit(renderer, AffineTransform::identity());
    ASSERT_EQ(renderer.draws.size(), 1u);
    const RecordedDraw& draw = renderer.draws[0];
    EXPECT_NE(draw.texture, nullptr);
    EXPECT_EQ(draw.blend, BlendFunc::premultiplied());
    ASSERT_EQ(draw.vertices.size(), 3u * 6u);
    EXPECT_EQ(draw.vertices[0].color, (Color4B{128, 64, 0, 128}));  // premultiplied for (ONE, ...)
    EXPECT_EQ(draw.vertices[0].position, (Point{95, 95}));
    EXPECT_EQ(draw.vertices[3].position, (Point{105, 105}));

    renderer.draws.clear();
    system->setBlendFunc(BlendFunc::additive());
    system->visit(renderer, AffineTransform::identity());
    ASSERT_EQ(renderer.draws.size(), 1u);
    EXPECT_EQ(renderer.draws[0].blend, BlendFunc::additive());
    EXPECT_EQ(renderer.draws[0].vertices[0].color, (Color4B{255, 128, 0, 128}));  // straight for SRC_ALPHA
}

TEST_F(ParticleTest, TotalParticlesCanGrowPastTheCapacity) {
    ParticleSystem* system = addSystem(4, 1000, 10);
    system->setTotalParticles(30);
    // 1000 a second for two frames offers 33 particles, enough to fill 30. Lowering the total to 5
    // afterwards cuts the living ones at once, without a frame.
    runFrames(2);
    EXPECT_EQ(system->getParticleCount(), 30u);
    system->setTotalParticles(5);
    EXPECT_EQ(system->getParticleCount(), 5u);
}

TEST_F(ParticleTest, HugeParticleCountsAreCappedWithOneLogLine) {
    // The explosion preset uses this picture; a missing one would log a line of its own and break
    // the count of one.
    writePicture("particle-stars.png", solidImage(8, 8, {255, 255, 255, 255}));
    constexpr unsigned kHuge = 4000000000u;
    const struct {
        const char* how;
        std::function<ParticleSystem*()> make;
    } cases[] = {
        {"create", [] { return ParticleSystem::create(kHuge); }},
        {"setTotalParticles",
         [] {
             ParticleSystem* system = ParticleSystem::create(10);
             system->setTotalParticles(kHuge);
             return system;
         }},
        {"preset", [] { return ParticleExplosion::create(kHuge); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        zdtest::LogCapture log;
        ParticleSystem* system = c.make();
        ASSERT_NE(system, nullptr);
        EXPECT_EQ(system->getTotalParticles(), ParticleSystem::kMaxParticles);
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_TRUE(log.contains("4000000000"));
    }
    // The preset's burst is sized by what it kept, not by what it was asked for.
    EXPECT_FLOAT_EQ(ParticleExplosion::create(kHuge)->getEmissionRate(), ParticleSystem::kMaxParticles / 0.1f);
}

TEST_F(ParticleTest, CappedSystemFillsExactlyToTheCap) {
    zdtest::LogCapture log;
    ParticleSystem* exact = addSystem(ParticleSystem::kMaxParticles, 1, 10);
    EXPECT_EQ(exact->getTotalParticles(), ParticleSystem::kMaxParticles);
    EXPECT_TRUE(log.lines.empty());  // the cap itself is allowed

    // A million a second for two frames offers about 33,000 particles, so the cap and not the rate
    // sets the count.
    ParticleSystem* capped = addSystem(ParticleSystem::kMaxParticles + 1, 1e6f, 10);
    runFrames(2);
    EXPECT_EQ(capped->getParticleCount(), ParticleSystem::kMaxParticles);
    EXPECT_EQ(log.lines.size(), 1u);
}

TEST_F(ParticleTest, PresetsCarryTheirTexturesAndEmitAsDesigned) {
    writePicture("particle-fire.png", solidImage(8, 8, {255, 255, 255, 255}));
    writePicture("particle-stars.png", solidImage(8, 8, {255, 255, 255, 255}));

    ParticleFire* fire = ParticleFire::create(100);
    ASSERT_NE(fire, nullptr);
    EXPECT_EQ(fire->getTotalParticles(), 100u);
    EXPECT_EQ(fire->getDuration(), ParticleSystem::kDurationInfinity);
    ASSERT_NE(fire->getTexture(), nullptr);
    EXPECT_EQ(fire->getTexture()->getName(), "particle-fire.png");
    EXPECT_STREQ(fire->kindName(), "ParticleSystem");

    ParticleExplosion* burst = ParticleExplosion::create(30);
    ASSERT_NE(burst, nullptr);
    ASSERT_NE(burst->getTexture(), nullptr);
    EXPECT_EQ(burst->getTexture()->getName(), "particle-stars.png");
    // The longer duration keeps the burst active after its 30 particles are out: a full system is
    // not yet a finished one. The 126 frames played in all go past the 2 seconds.
    burst->setDuration(2);
    layer_->addChild(burst);
    runFrames(6);  // a tenth of a second lets every particle out
    EXPECT_EQ(burst->getParticleCount(), 30u);
    EXPECT_TRUE(burst->isActive());
    runFrames(120);
    EXPECT_FALSE(burst->isActive());
}

TEST_F(ParticleTest, PresetWithoutItsPictureStillWorks) {
    zdtest::LogCapture log;
    // No picture was written, so the preset logs the miss once and is still created, untextured,
    // with its default total.
    ParticleFire* fire = ParticleFire::create();
    ASSERT_NE(fire, nullptr);
    EXPECT_EQ(fire->getTexture(), nullptr);
    EXPECT_EQ(fire->getTotalParticles(), ParticleFire::kDefaultParticles);
    EXPECT_EQ(log.lines.size(), 1u);
}

}  // namespace
}  // namespace engine::testing
