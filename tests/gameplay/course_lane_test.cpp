// The course a beginner can fly: an airplane that keeps between the second and the third row meets
// nothing solid of the targets, the hanging target keeps off the rows above and below it, and a
// parachute target is down on the ground, its canopy tipped over under the first row, before the
// airplane gets to it, at the normal speed and at the speeds of a wind boost.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "gameplay_fixture.h"

namespace gameplaytest {
namespace {

using levels::LHSprite;

// Heights in points, y up.
struct Span {
    float low, high;
};

class CourseLane : public GamePlayTest {
protected:
    // From a third of a row under the second row to a third of a row over the third.
    Span lane() const {
        const float row = rowHeight();
        return {2 * row - row / 3, 3 * row + row / 3};
    }
    // Every copy laid by the course with that template name.
    std::vector<LHSprite*> copiesOf(const std::string& name) const {
        std::vector<LHSprite*> copies;
        for (LHSprite* s : run().loader()->allSprites()) {
            if (s->getUniqueName().rfind(name + "_LH_NEW_", 0) == 0) copies.push_back(s);
        }
        return copies;
    }
    float rowHeight() const { return run().horizontalUnit() * 6; }
    // Half the height of the airplane's solid shape, level: how far it reaches over and under a row it flies.
    float airplaneHalfHeight() const {
        const float ptm = levels::LHSettings::sharedInstance()->ptmRatio;
        b2Transform level;
        level.SetIdentity();
        b2AABB box;
        run().airplane()->getBody()->GetFixtureList()->GetShape()->ComputeAABB(&box, level, 0);
        return (box.upperBound.y - box.lowerBound.y) / 2 * ptm;
    }
    // The box around a sprite's solid shapes, in points.
    static b2AABB solidBox(const LHSprite* sprite) {
        const float ptm = levels::LHSettings::sharedInstance()->ptmRatio;
        b2AABB box;
        box.lowerBound.Set(1e9f, 1e9f);
        box.upperBound.Set(-1e9f, -1e9f);
        const b2Body* body = sprite->getBody();
        for (const b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
            for (int child = 0; child < f->GetShape()->GetChildCount(); ++child) {
                b2AABB part;
                f->GetShape()->ComputeAABB(&part, body->GetTransform(), child);
                box.Combine(part);
            }
        }
        box.lowerBound *= ptm;
        box.upperBound *= ptm;
        return box;
    }
};

TEST_F(CourseLane, TargetsStandUnderItOrHangOverIt) {
    const Span open = lane();
    float x = 3000;
    for (const auto& [type, solidParts] :
         {std::pair{2, std::vector<std::string>{"default_target_middle_1", "default_target_middle_3"}},
          std::pair{3, std::vector<std::string>{"default_target_top_1", "default_target_top_3"}}}) {
        layer->addTarget(x, type);
        for (const std::string& name : solidParts) {
            SCOPED_TRACE(name);
            const std::vector<LHSprite*> copies = copiesOf(name);
            ASSERT_EQ(copies.size(), 1u);
            ASSERT_NE(copies[0]->getBody(), nullptr);
            const b2AABB box = solidBox(copies[0]);
            EXPECT_TRUE(box.upperBound.y < open.low || box.lowerBound.y > open.high)
                << "solid from " << box.lowerBound.y << " to " << box.upperBound.y;
        }
        x += 500;
    }
}

TEST_F(CourseLane, TheHangingTargetKeepsOffTheRowsAboveAndBelowIt) {
    // Between the third and fourth rows, so an airplane holding either row passes it by.
    layer->addTarget(3000, 3);
    const float row = rowHeight(), reach = airplaneHalfHeight();
    for (const std::string name : {"default_target_top_1", "default_target_top_3"}) {
        SCOPED_TRACE(name);
        const std::vector<LHSprite*> copies = copiesOf(name);
        ASSERT_EQ(copies.size(), 1u);
        ASSERT_NE(copies[0]->getBody(), nullptr);
        const b2AABB box = solidBox(copies[0]);
        EXPECT_GT(box.lowerBound.y, 3 * row + reach);
        EXPECT_LT(box.upperBound.y, 4 * row - reach);
    }
}

// At the normal speed and after one and two weathervanes.
class CourseLaneAtSpeed : public CourseLane, public ::testing::WithParamInterface<float> {};

TEST_P(CourseLaneAtSpeed, AParachuteTargetIsDownBeforeTheAirplaneGetsThere) {
    layer->setGameSpeed(record()->getSpeed() * GetParam());
    layer->addParachuteTarget(run().airplane()->getPosition().x);
    const std::vector<LHSprite*> canopies = copiesOf("default_target_parachute_1");
    const std::vector<LHSprite*> crates = copiesOf("default_target_parachute_2");
    ASSERT_EQ(canopies.size(), 1u);
    ASSERT_EQ(crates.size(), 1u);
    // Until the airplane's nose reaches the nearer part; the intro's autopilot holds it on row 2.
    const float nose = solidBox(run().airplane()).upperBound.x - run().airplane()->getPosition().x;
    for (int frame = 0; frame < 10 * 60; ++frame) {
        const float nearest = std::min(solidBox(canopies[0]).lowerBound.x, solidBox(crates[0]).lowerBound.x);
        if (run().airplane()->getPosition().x + nose >= nearest) break;
        runFrames(1);
    }
    ASSERT_TRUE(layer->isAirplaneAlive());
    for (const LHSprite* part : {canopies[0], crates[0]}) {
        EXPECT_LT(solidBox(part).upperBound.y, lane().low) << part->getUniqueName();
        // Tipped over: a canopy left standing on its crate would reach into the lowest row.
        EXPECT_LT(solidBox(part).upperBound.y, rowHeight() - airplaneHalfHeight()) << part->getUniqueName();
    }
}

INSTANTIATE_TEST_SUITE_P(NormalAndBoosted, CourseLaneAtSpeed, ::testing::Values(1.0f, 2.0f, 3.0f));

}  // namespace
}  // namespace gameplaytest
