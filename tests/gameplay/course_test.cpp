// The course as it is laid in the level: coin lines, pickups, targets, fans and parachutes copied
// from the level's templates, and the steps of the generator that place them.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "gameplay/zd_course_plan.h"
#include "gameplay/zd_fan_data.h"
#include "gameplay_fixture.h"
#include "tests/support/log_capture.h"
#include "tests/support/seeded_draws.h"

namespace gameplaytest {
namespace {

using levels::LHSprite;
using zdtest::Draw;
using zdtest::seedForDraws;

// Lays objects with the layer's add methods or its random step, then finds the copies by tag and
// checks their place, tag, body and motion. Rows are 90 points apart, so row 2 lies at 180 and row
// 5 at 450. Tests that need a certain random outcome call seedForDraws first, listing the draws in
// the order the step consumes them. The run's last object x and previous pick are read back as
// well, since the next random step plans from them.
class Course : public GamePlayTest {
protected:
    std::vector<LHSprite*> copiesWithTag(int tag) const {
        // The level's own templates carry their tags too; copies have generated names.
        std::vector<LHSprite*> copies;
        for (LHSprite* s : run().loader()->spritesWithTag(tag)) {
            if (s->getUniqueName().find("_LH_NEW_") != std::string::npos) copies.push_back(s);
        }
        // Left to right, so a test can index a line of coins by position. Copies at the same x
        // come in no fixed order, because std::sort is not stable.
        std::sort(copies.begin(), copies.end(),
                  [](const LHSprite* a, const LHSprite* b) { return a->getPosition().x < b->getPosition().x; });
        return copies;
    }
    float templateY(const char* name) const { return run().loader()->spriteWithUniqueName(name)->getPosition().y; }
    float airplaneX() const { return run().airplane()->getPosition().x; }
};

TEST_F(Course, CoinLinesStartOneSpacingAfterTheSpawnX) {
    layer->addCoins(5, 1000, 45, 2);
    const std::vector<LHSprite*> coins = copiesWithTag(COIN);
    ASSERT_EQ(coins.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        // The first coin stands one spacing past the given x: 1000 + 45 = 1045, then 1090, up to
        // 1225 for the fifth.
        EXPECT_FLOAT_EQ(coins[i]->getPosition().x, 1045 + 45 * i);
        EXPECT_FLOAT_EQ(coins[i]->getPosition().y, 180);
        EXPECT_EQ(coins[i]->getAnimationName(), "coin");
    }
    // The run remembers the last coin's x, not the 1000 passed in, so the end of the line is what
    // later objects are planned from.
    EXPECT_FLOAT_EQ(run().lastObjectX(), 1225);
}

TEST_F(Course, PickupsSitOnTheirRowWithTheirTags) {
    struct Case {
        // Lambdas that capture nothing convert to plain function pointers, which lets one table
        // hold calls to different methods.
        void (*add)(GamePlay&, float x, int row);
        int tag;
    };
    const Case cases[] = {{[](GamePlay& g, float x, int row) { g.addMysteryBox(x, row); }, MYSTERY_BOX},
                          {[](GamePlay& g, float x, int row) { g.addMissileBox(x, row); }, MISSILE_BOX},
                          {[](GamePlay& g, float x, int row) { g.addWheatervane(x, row); }, WHEATERVANE},
                          {[](GamePlay& g, float x, int row) { g.addMagnet(x, row); }, MAGNET}};
    float x = 2000;
    for (const Case& c : cases) {
        c.add(*layer, x, 5);
        const std::vector<LHSprite*> placed = copiesWithTag(c.tag);
        // Every case has its own tag, so pickups left by earlier cases do not disturb the count of
        // one.
        ASSERT_EQ(placed.size(), 1u) << c.tag;
        // Row 5 is the highest, still below the ceiling of 500.
        EXPECT_FLOAT_EQ(placed[0]->getPosition().x, x);
        EXPECT_FLOAT_EQ(placed[0]->getPosition().y, 450);
        EXPECT_FLOAT_EQ(run().lastObjectX(), x);
        x += 300;
    }
    // Box2D does not move a sleeping body, so the spin of 5 radians a second shows only if the
    // vane is awake too.
    b2Body* vane = copiesWithTag(WHEATERVANE)[0]->getBody();
    EXPECT_FLOAT_EQ(vane->GetAngularVelocity(), 5.0f);
    EXPECT_TRUE(vane->IsAwake());
}

TEST_F(Course, TargetsStandTheirPartsBesideThePoleAtTheTemplatesHeights) {
    struct Part {
        const char* name;
        int tag;
        double offset;  // horizontal units from x
        bool body;
    };
    struct Case {
        int type;
        std::vector<Part> parts;
    };
    const Case cases[] = {
        {1, {{"default_target_bottom", TARGET, 0, true}}},
        {2, {{"default_target_middle_3", TARGET, -1.8, true},
             {"default_target_middle_1", FIXED_OBJECT, 0, true},
             {"default_target_middle_2", FIXED_OBJECT, 1.45, false}}},
        {3, {{"default_target_top_3", TARGET, -1.8, true},
             {"default_target_top_1", FIXED_OBJECT, 0, true},
             {"default_target_top_2", FIXED_OBJECT, 1.55, false}}},
    };
    float x = 3000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        layer->addTarget(x, c.type);
        for (const Part& part : c.parts) {
            std::vector<LHSprite*> found;
            // The tag alone is not enough: types 2 and 3 each lay two FIXED_OBJECT parts, and the
            // copies of earlier cases are still in the level. The template name at the start of
            // the copy's name singles out the part.
            for (LHSprite* s : copiesWithTag(part.tag)) {
                if (s->getUniqueName().rfind(part.name, 0) == 0) found.push_back(s);
            }
            ASSERT_EQ(found.size(), 1u) << part.name;
            // Type 2 is laid at x = 3500, so its part at -1.8 units stands at 3500 - 27 = 3473.
            // The tolerance absorbs the rounding between the double offset and float positions.
            EXPECT_NEAR(found[0]->getPosition().x, x + 15 * part.offset, 1e-3) << part.name;
            EXPECT_FLOAT_EQ(found[0]->getPosition().y, templateY(part.name)) << part.name;
            EXPECT_EQ(found[0]->getBody() != nullptr, part.body) << part.name;
        }
        EXPECT_FLOAT_EQ(run().lastObjectX(), x);
        x += 500;
    }
    // A type outside 1 to 3 must add no sprite and leave the last object x alone. The loop has
    // already moved x on to 4500, so the last target stands at x - 500 = 4000.
    const std::size_t before = run().loader()->allSprites().size();
    layer->addTarget(9000, 4);
    EXPECT_EQ(run().loader()->allSprites().size(), before);
    EXPECT_FLOAT_EQ(run().lastObjectX(), x - 500);
}

TEST_F(Course, FansStandOnTheGroundAndBlowUpFar) {
    layer->addFan(4000);
    const std::vector<LHSprite*> fans = copiesWithTag(FAN);
    ASSERT_EQ(fans.size(), 1u);
    EXPECT_FLOAT_EQ(fans[0]->getPosition().y, templateY("default_fan"));
    EXPECT_EQ(fans[0]->getAnimationName(), "fan");
    // The fan's settings hang on the sprite under the key "data" as an untyped value. The
    // static_cast checks nothing, so the type here must match what addFan stores.
    auto* data = static_cast<ZDFanData*>(fans[0]->getCustomValueWithKey("data"));
    ASSERT_NE(data, nullptr);
    EXPECT_FLOAT_EQ(data->getFanForce(), 100);
    EXPECT_FLOAT_EQ(data->getFanDistance(), 25);
    // A new fan starts without lift; updateFans turns this on once its ray meets the airplane.
    EXPECT_FALSE(data->getCanFanToPlayer());
}

TEST_F(Course, AParachuteTargetDropsInAheadOfTheAirplaneOnItsRope) {
    zdtest::LogCapture log;
    const float speed = record()->getSpeed();
    layer->addParachuteTarget(5000);
    const std::vector<LHSprite*> crates = copiesWithTag(TARGET);
    const std::vector<LHSprite*> canopies = copiesWithTag(FIXED_OBJECT);
    ASSERT_EQ(crates.size(), 1u);
    ASSERT_EQ(canopies.size(), 1u);
    // The drop point comes from the airplane, not from the 5000 passed in: its x cut to a whole
    // number, plus 125 times the speed. At a speed of 2 that is 250 points ahead.
    const float px = static_cast<float>(static_cast<int>(airplaneX())) + speed * 250 * 0.5f;
    EXPECT_FLOAT_EQ(crates[0]->getPosition().x, px);
    EXPECT_FLOAT_EQ(canopies[0]->getPosition().x, px);
    EXPECT_TRUE(log.hasLine("createRevoluteJoint"));
    // A joint edge names the body at its other end, so this shows that the canopy is tied to the
    // crate and not merely placed over it.
    const b2JointEdge* rope = canopies[0]->getBody()->GetJointList();
    ASSERT_NE(rope, nullptr);
    EXPECT_EQ(rope->joint->GetType(), e_revoluteJoint);
    EXPECT_EQ(rope->other, crates[0]->getBody());
    // Both parts must start with the same damping and velocity, or the rope would jerk them
    // together on the first step.
    for (const LHSprite* part : {crates[0], canopies[0]}) {
        EXPECT_FLOAT_EQ(part->getBody()->GetLinearDamping(), 1.0f);
        EXPECT_FLOAT_EQ(part->getBody()->GetLinearVelocity().x, speed + 6);
        EXPECT_FLOAT_EQ(part->getBody()->GetLinearVelocity().y, 6);
    }
    EXPECT_FLOAT_EQ(run().lastObjectX(), 5000);
}

TEST_F(Course, ACoinStepLaysTwoLinesOrTheMiddleOneAlone) {
    const Draw coins{0, 99, ZDCoursePlan::kTotalWeight}, anyRow{0, 4, ZDCoursePlan::kRows};
    // The step draws the kind, then the row, then one of three coin patterns. Pattern 0 lays rows
    // 1 and 4, at 90 and 360, whatever row was drawn, which is why any row will do here.
    seedForDraws({coins, anyRow, {0, 0, 3}});
    layer->addRandomObjects(1);
    std::vector<LHSprite*> laid = copiesWithTag(COIN);
    ASSERT_EQ(laid.size(), 10u);
    std::vector<float> rows;
    for (const LHSprite* c : laid) rows.push_back(c->getPosition().y);
    EXPECT_EQ(std::count(rows.begin(), rows.end(), 90.0f), 5);
    EXPECT_EQ(std::count(rows.begin(), rows.end(), 360.0f), 5);
    // The spawn x is cut to a whole number before the spacing of 45 is added, so the cast has to
    // come first here too.
    const int spawn = static_cast<int>(480 + airplaneX());
    EXPECT_FLOAT_EQ(laid.front()->getPosition().x, spawn + 45);
    EXPECT_FLOAT_EQ(run().previousPick(), kCourseCoins);

    // Clears the first ten coins in two stages, marking and then removing, so that the next count
    // holds the second step's coins alone.
    for (LHSprite* c : laid) run().loader()->markSpriteForRemoval(c);
    run().loader()->removeMarkedSprites();
    // Pattern 2 lays just the middle line, on row 3 at 270.
    seedForDraws({coins, anyRow, {2, 2, 3}});
    layer->addRandomObjects(1);
    laid = copiesWithTag(COIN);
    ASSERT_EQ(laid.size(), 5u);
    for (const LHSprite* c : laid) EXPECT_FLOAT_EQ(c->getPosition().y, 270);
}

TEST_F(Course, NothingIsLaidDuringAHeadStart) {
    runState().headStart().take();
    const std::size_t before = run().loader()->allSprites().size();
    seedForDraws({{0, 99, ZDCoursePlan::kTotalWeight}});
    layer->addRandomObjects(1);
    EXPECT_EQ(run().loader()->allSprites().size(), before);
    // The cursor still moves to three screens of 480 ahead of the airplane, and the kind is still
    // drawn and kept, though nothing is laid.
    EXPECT_FLOAT_EQ(run().lastObjectX(), airplaneX() + 1440);
    EXPECT_FLOAT_EQ(run().previousPick(), kCourseCoins);
}

TEST_F(Course, TurboWindLaysSingleCoinsOnOneOfTheLowRows) {
    runState().windBoost().startTurboWind();
    layer->addRandomObjects(1);
    EXPECT_TRUE(runState().windBoost().streamsCoins());
    // The row is drawn when the step starts the stream, so it is read once here and the coins are
    // held to it: row 2 would put them at 180.
    const int row = runState().windBoost().coinRow();
    EXPECT_GE(row, 1);
    EXPECT_LE(row, 3);
    EXPECT_TRUE(copiesWithTag(COIN).empty());  // the frames lay them, one at a time
    runFrames(3);
    const std::vector<LHSprite*> laid = copiesWithTag(COIN);
    ASSERT_FALSE(laid.empty());
    for (const LHSprite* c : laid) EXPECT_FLOAT_EQ(c->getPosition().y, row * 90.0f);
}

}  // namespace
}  // namespace gameplaytest
