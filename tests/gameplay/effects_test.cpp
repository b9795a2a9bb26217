// The particle effects of a run's events, the pickups' pulse and the fans' lift.

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <utility>

#include "app/services/zd_custom_functions.h"
#include "engine/core/color.h"
#include "flight_fixture.h"
#include "gameplay/zd_fan_data.h"
#include "gameplay_fixture.h"
#include "levels/lh_settings.h"

namespace gameplaytest {
namespace {

using levels::LHSprite;

// Asks the layer for its particle effects and reads color, size, length and depth from the systems
// that appear. Old effects are removed before each new one, so that exactly one is left to
// inspect. The pulse and the fading of effects are checked by letting time run with the game tick
// stopped. The fan tests place the airplane on or off a fan's ray, call updateFans once and read
// the result before any frame runs.
class Effects : public GamePlayTest {
protected:
    LHSprite* fan() const { return place("default_fan", FAN, {run().airplane()->getPosition().x + 300, 40}); }
    engine::ParticleSystem* onlyEffect() const {
        const auto all = effects();
        // A gtest ASSERT cannot be used in a function that returns a value, so a wrong count is
        // noted here and the caller checks for null.
        EXPECT_EQ(all.size(), 1u);
        return all.empty() ? nullptr : all.front();
    }
};

TEST_F(Effects, PaperBitsTakeTheAirplanesColour) {
    // Green, red, blue and yellow, for the saved colors 1 to 4.
    const std::pair<const char*, engine::Color4F> colours[] = {
        {"1", {0, 1, 0, 1}}, {"2", {1, 0, 0, 1}}, {"3", {0, 0, 1, 1}}, {"4", {1, 1, 0, 1}}};
    for (const auto& [colour, paper] : colours) {
        SCOPED_TRACE(colour);
        // The colour the airplane screen chose, first in the list for airplane 1.
        ZdCustomFunctions::getInstance()->setStringForKey("AIRPLANE_COLORS", std::string(colour) + ",1,1,1,1,1");
        LHSprite* at = fan();
        for (engine::ParticleSystem* old : effects()) old->removeFromParent(true);
        layer->makePaperDestruction(at, 90);
        engine::ParticleSystem* bits = onlyEffect();
        ASSERT_NE(bits, nullptr);
        EXPECT_EQ(bits->getStartColor(), paper);
        // With the variance equal to the color, a channel at zero has no spread: green paper gets
        // no red or blue.
        EXPECT_EQ(bits->getStartColorVar(), paper);
        EXPECT_EQ(bits->getEndColor(), paper);
        EXPECT_EQ(bits->getEndColorVar(), paper);
        EXPECT_EQ(bits->getTotalParticles(), 2000u);
        EXPECT_FLOAT_EQ(bits->getAngle(), 90);
        EXPECT_FLOAT_EQ(bits->getPosition().x, at->getPosition().x);
        // The bits start 25 points under the sprite's position: a fan placed at 40 gives 15.
        EXPECT_FLOAT_EQ(bits->getPosition().y, at->getPosition().y - 25);
        EXPECT_EQ(bits->getZOrder(), 7);
    }
}

TEST_F(Effects, EachEffectHasItsSizeLengthAndLayer) {
    struct Case {
        const char* what;
        void (*make)(GamePlay&, LHSprite*);
        unsigned particles;
        float seconds;
        float scale;
        int z;
    };
    const Case cases[] = {
        {"fire", [](GamePlay& g, LHSprite* s) { g.makeFire(s); }, 100, 2, 0.5f, 1000},
        {"explosion", [](GamePlay& g, LHSprite* s) { g.makeExplosion(s); }, 30, 2, 0.5f, 1000},
        {"sparkle", [](GamePlay& g, LHSprite* s) { g.setCoinEffect(s); }, 10, 1, 0.5f, 25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The effect of the previous case would still be alive and make onlyEffect count two.
        for (engine::ParticleSystem* old : effects()) old->removeFromParent(true);
        c.make(*layer, place("default_coin", COIN, {500, 200}));
        engine::ParticleSystem* effect = onlyEffect();
        ASSERT_NE(effect, nullptr);
        EXPECT_EQ(effect->getTotalParticles(), c.particles);
        EXPECT_FLOAT_EQ(effect->getDuration(), c.seconds);
        EXPECT_FLOAT_EQ(effect->getScale(), c.scale);
        EXPECT_EQ(effect->getZOrder(), c.z);
        EXPECT_FLOAT_EQ(effect->getPosition().x, 500);
    }
    // Relies on the sparkle being the last case in the table, since its effect is the one still in
    // the scene.
    engine::ParticleSystem* sparkle = onlyEffect();
    EXPECT_EQ(sparkle->getStartColor(), (engine::Color4F{1, 1, 0, 1}));
    EXPECT_EQ(sparkle->getEndColor(), (engine::Color4F{1, 1, 1, 1}));
    // Nothing is made where there is no sprite (a wall).
    layer->makeFire(nullptr);
    EXPECT_EQ(effects().size(), 1u);
}

TEST_F(Effects, SpentEffectsLeaveTheScene) {
    layer->setCoinEffect(place("default_coin", COIN, {500, 200}));
    ASSERT_EQ(effects().size(), 1u);
    // The effect has to run out by itself: with the game tick stopped, runSeconds still moves the
    // particles on.
    layer->stopTick();
    // Past the sparkle's one second of emission, yet the system must stay until its last particles
    // have died.
    runSeconds(1.5f);
    EXPECT_EQ(effects().size(), 1u);  // no longer sparkling, its stars still drifting
    runSeconds(7);
    EXPECT_TRUE(effects().empty());
}

TEST_F(Effects, PickupsAndTheShieldBreathe) {
    layer->stopTick();
    runState().magnet().start(11);
    LHSprite* box = place("default_mystery_box", MYSTERY_BOX, {500, 200});
    LHSprite* coin = place("default_coin", COIN, {500, 200});
    LHSprite* shield = run().loader()->spriteWithUniqueName("airplane_shield");
    // Each call turns the pulse round: the first shrinks to half, the second grows back. The 0.6
    // seconds after it let the change finish, so exact scales can be compared.
    layer->generateActionsForAutoScaleObjects(1);
    runSeconds(0.6f);
    EXPECT_FLOAT_EQ(box->getScale(), 0.5f);
    // The shield's full size is a third, so half of it is about 0.167. The coin does not pulse and
    // keeps its scale of 1.
    EXPECT_FLOAT_EQ(shield->getScale(), 0.5f / 3);
    EXPECT_FLOAT_EQ(coin->getScale(), 1);
    layer->generateActionsForAutoScaleObjects(1);
    runSeconds(0.6f);
    EXPECT_FLOAT_EQ(box->getScale(), 1);
    EXPECT_FLOAT_EQ(shield->getScale(), 1.0f / 3);
}

TEST_F(Effects, AFanLiftsTheAirplaneByHowNearItIs) {
    // An airplane a tenth of the way up a course fan's 25 m ray, with wind resistance 0.5, is
    // lifted by 0.9 × (100 − 50) per unit of its mass.
    record()->setWindResistence(0.5f);
    // Laid by addFan, which gives the copy its force of 100 and distance of 25; the sum above
    // depends on both.
    layer->addFan(run().airplane()->getPosition().x + 300);
    LHSprite* spawned = nullptr;
    for (LHSprite* s : run().loader()->spritesWithTag(FAN)) {
        // The template carries the FAN tag too and has to be passed over.
        if (s->getUniqueName() != "default_fan") spawned = s;
    }
    ASSERT_NE(spawned, nullptr);
    const float ptm = levels::LHSettings::sharedInstance()->ptmRatio;
    // The ray starts half a meter below the center of the fan's body, turned and moved into world
    // coordinates.
    const b2Vec2 rayStart = spawned->getBody()->GetWorldPoint(b2Vec2(0, -0.5f));
    b2Body* plane = airplaneBody();
    float bottom = std::numeric_limits<float>::max();
    for (b2Fixture* f = plane->GetFixtureList(); f; f = f->GetNext()) bottom = std::min(bottom, f->GetAABB(0).lowerBound.y);
    // How far the airplane's lowest edge lies under its body's center. Box2D adds the polygon
    // radius to a polygon's box, but a ray meets the bare edge, so the radius is taken off again.
    const float belly = plane->GetPosition().y - bottom - b2_polygonRadius;
    // Puts that edge 2.5 m above the ray's start: 2.5 / 25 = 0.1 of the way, which leaves 0.9 of
    // the lift. Box2D works in meters and the sprite in points, hence the factor ptm.
    run().airplane()->transformPosition({rayStart.x * ptm, (rayStart.y + 2.5f + belly) * ptm});
    plane->SetLinearVelocity(b2Vec2(0, 0));

    layer->updateFans();
    auto* data = static_cast<ZDFanData*>(spawned->getCustomValueWithKey("data"));
    EXPECT_TRUE(data->getCanFanToPlayer());
    // Expects 0.9 × 50 = 45. It is read before a physics step, because Box2D by default clears
    // applied forces at the end of one.
    EXPECT_NEAR(GamePlayFlightProbe(layer).pendingForcePerMass().y, 0.9f * 50, 0.5f);
}

TEST_F(Effects, AFanDoesNotLiftWhatItsRayMisses) {
    // The airplane stays 300 points short of the fan, so the ray going up from the fan passes it
    // by.
    layer->addFan(run().airplane()->getPosition().x + 300);
    layer->updateFans();
    // The template is in this list along with the copy, so both must hold fan data and both must
    // stay off.
    for (LHSprite* s : run().loader()->spritesWithTag(FAN)) {
        EXPECT_FALSE(static_cast<ZDFanData*>(s->getCustomValueWithKey("data"))->getCanFanToPlayer());
    }
}

}  // namespace
}  // namespace gameplaytest
