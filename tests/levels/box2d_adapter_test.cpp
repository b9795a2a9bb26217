/*
 * Runs the layer over Box2D in small worlds: gravity of a body's own, the revision that tells of
 * moved or retyped bodies, ropes, two-sided chains, polygon checks and notices of destruction.
 * Most cases build their bodies with disc() and advance them with physics::step, whose results are
 * compared with worked values, with a plain b2World stepped alongside or with the counts in a
 * Holder. Each case makes its own worlds, so bodies do not carry over, while the revision is read
 * through a free function and is compared before and after, never with a fixed number.
 */
#include <gtest/gtest.h>

#include "engine/core/design_frame.h"
#include "engine/physics/box2d_adapter.h"
#include "engine/physics/debug_draw.h"

namespace physics = engine::physics;

namespace {

// The density is 1, so the default radius gives a mass of pi × 0.25² ≈ 0.196. The world owns the
// body, and no node is tied to it.
b2Body* disc(b2World& world, b2Vec2 at, b2BodyType type = b2_dynamicBody, float radius = 0.25f) {
    b2BodyDef def;
    def.type = type;
    def.position = at;
    b2Body* body = physics::createBody(world, def, nullptr);
    b2CircleShape shape;
    shape.m_radius = radius;
    body->CreateFixture(&shape, 1.0f);
    return body;
}

// Steps are one frame long, so 60 of them make one second; the expected speeds below rely on that.
// The two eights are Box2D's velocity and position iterations.
void run(b2World& world, int steps) {
    for (int i = 0; i < steps; ++i) physics::step(world, engine::kFrameSecondsFloat, 8, 8);
}

// Counts the notices, so a case can tell a missing one from a repeated one.
struct Holder : physics::BodyHolder, physics::JointHolder {
    void bodyDestroyedWithWorld(b2Body*) override { ++bodies; }
    void jointDestroyedByWorld(b2Joint*) override { ++joints; }
    int bodies = 0, joints = 0;
};

}  // namespace

// After one second the speed is gravity scale × gravity: 1 × -10 from the world, 1 × 5 from the
// body's own, and 2 × 5 = 10 when the scale is doubled. The scale must therefore act on own
// gravity as well.
TEST(Box2dAdapter, OwnGravityReplacesTheWorldsForOneBody) {
    struct Case {
        bool useOwn;
        float gravityScale;
        float expectedVy;
    };
    for (const Case& c : {Case{false, 1, -10}, Case{true, 1, 5}, Case{true, 2, 10}}) {
        SCOPED_TRACE(c.expectedVy);
        physics::World world({0, -10});
        b2Body* body = disc(*world.get(), {0, 0});
        body->SetGravityScale(c.gravityScale);
        physics::setOwnGravity(body, {0, 5});
        physics::setUseOwnGravity(body, c.useOwn);
        EXPECT_EQ(physics::isUseOwnGravity(body), c.useOwn);
        // The stored vector reads back even in the case where it is not in use: the value and the
        // switch are separate.
        EXPECT_EQ(physics::getOwnGravity(body), b2Vec2(0, 5));
        run(*world.get(), 60);
        EXPECT_NEAR(body->GetLinearVelocity().y, c.expectedVy, 1e-3);
        EXPECT_NEAR(body->GetLinearVelocity().x, 0, 1e-6);
    }
}

// With a mass of about 0.196 the pull is roughly 0.5 × 3 + 0.2 / 0.196 ≈ 2.5 sideways and 0.5 × 4
// - 0.1 / 0.196 ≈ 1.5 upwards. Any remainder of the world's -10 would soon show against that.
TEST(Box2dAdapter, OwnGravityFollowsTheIntegrationFormulaOverManySubSteps) {
    // v += dt × (gravity scale × own gravity + force / mass), then damping, as Box2D's island does.
    physics::World world({0, -10});
    b2Body* body = disc(*world.get(), {0, 0});
    const float gravityScale = 0.5f, damping = 0.3f;
    const b2Vec2 own(3, 4), force(0.2f, -0.1f);
    body->SetGravityScale(gravityScale);
    body->SetLinearDamping(damping);
    physics::setOwnGravity(body, own);
    physics::setUseOwnGravity(body, true);

    b2Vec2 v(0, 0), p(0, 0);
    for (int i = 0; i < 240; ++i) {
        // Every third step is half as long, so a correction worked out from a fixed or previous
        // step length would drift away from the formula.
        const float dt = i % 3 == 0 ? 1.0f / 120.0f : engine::kFrameSecondsFloat;  // uneven sub-steps
        // Box2D clears forces after a step by default, so the force is applied again each time
        // round.
        body->ApplyForceToCenter(force, true);
        physics::step(*world.get(), dt, 8, 8);
        // The order matters: speed first, then damping, then position from the new speed. Moving
        // the position line up would give a different path.
        v += dt * (gravityScale * own + (1.0f / body->GetMass()) * force);
        v *= 1.0f / (1.0f + dt * damping);
        p += dt * v;
    }
    EXPECT_NEAR(body->GetLinearVelocity().x, v.x, 1e-3);
    EXPECT_NEAR(body->GetLinearVelocity().y, v.y, 1e-3);
    EXPECT_NEAR(body->GetPosition().x, p.x, 1e-3);
    EXPECT_NEAR(body->GetPosition().y, p.y, 1e-3);
    EXPECT_GT(v.y, 0.5f);  // it rose against the world's gravity
}

// Four bodies cover the choices: own gravity set but off, on, on for a kinematic body, and a
// reference in plain Box2D. The comparison with the reference is exact, without a tolerance,
// because a body that does not use the feature must go through the very same arithmetic.
TEST(Box2dAdapter, BodiesWithoutOwnGravityStepExactlyAsInPlainBox2d) {
    physics::World adapted({0, -10});
    b2World plain({0, -10});
    b2Body* off = disc(*adapted.get(), {0, 0});
    physics::setOwnGravity(off, {0, 50});  // set, but not in use
    // A hundred units away, so the bodies never touch and cannot disturb one another.
    b2Body* pulled = disc(*adapted.get(), {100, 0});
    physics::setOwnGravity(pulled, {0, 50});
    physics::setUseOwnGravity(pulled, true);
    b2Body* still = disc(*adapted.get(), {-100, 0}, b2_kinematicBody);
    physics::setOwnGravity(still, {0, 50});
    physics::setUseOwnGravity(still, true);  // only dynamic bodies fall

    b2BodyDef def;
    def.type = b2_dynamicBody;
    // Built without the adapter, but with the same radius and density as disc() gives.
    b2Body* reference = plain.CreateBody(&def);
    b2CircleShape shape;
    shape.m_radius = 0.25f;
    reference->CreateFixture(&shape, 1.0f);

    for (int i = 0; i < 300; ++i) {
        physics::step(*adapted.get(), engine::kFrameSecondsFloat, 8, 8);
        plain.Step(engine::kFrameSecondsFloat, 8, 8);
    }
    EXPECT_EQ(off->GetLinearVelocity(), reference->GetLinearVelocity());
    EXPECT_EQ(off->GetPosition(), reference->GetPosition());
    EXPECT_EQ(still->GetPosition(), b2Vec2(-100, 0));
    EXPECT_GT(pulled->GetLinearVelocity().y, 0.0f);
}

// Thirty steps are half a second: own gravity of 10 brings the remaining body to 5, and then the
// world's -10 takes it back to 5 - 5 = 0. Switching own gravity off keeps the speed gained so far.
TEST(Box2dAdapter, OwnGravityEndsWithItsBody) {
    physics::World world({0, -10});
    b2Body* gone = disc(*world.get(), {0, 0});
    b2Body* kept = disc(*world.get(), {5, 0});
    for (b2Body* body : {gone, kept}) {
        physics::setOwnGravity(body, {0, 10});
        physics::setUseOwnGravity(body, true);
    }
    physics::destroyBody(gone);  // a step must not reach it any more
    run(*world.get(), 30);
    EXPECT_NEAR(kept->GetLinearVelocity().y, 5, 1e-3);
    physics::setUseOwnGravity(kept, false);
    run(*world.get(), 30);
    EXPECT_NEAR(kept->GetLinearVelocity().y, -0.0f, 1e-3);  // back under the world's gravity
}

// The revision changes when a static body with a fixture is moved by hand or when a body's type
// really changes. Moving a dynamic body, or a static one without fixtures, leaves it as it was,
// though the move itself still happens.
TEST(Box2dAdapter, HandMovesOfStaticBodiesInTheWayAndTypeChangesAreTold) {
    physics::World world(b2Vec2(0, -10));
    b2Body* wall = disc(*world.get(), {0, 0}, b2_staticBody);
    b2Body* ball = disc(*world.get(), {3, 0});
    b2BodyDef markDef;
    b2Body* mark = physics::createBody(*world.get(), markDef, nullptr);  // static, nothing to hit

    std::uint64_t before = physics::bodiesRevision();
    physics::setTransform(wall, {1, 0}, 0.5f);
    EXPECT_NE(physics::bodiesRevision(), before);
    EXPECT_EQ(wall->GetPosition(), b2Vec2(1, 0));
    EXPECT_FLOAT_EQ(wall->GetAngle(), 0.5f);

    // Taken again after the wall's move, so that the next two moves are judged on their own.
    before = physics::bodiesRevision();
    physics::setTransform(ball, {4, 0}, 0);
    physics::setTransform(mark, {5, 0}, 0);
    EXPECT_EQ(physics::bodiesRevision(), before);
    EXPECT_EQ(ball->GetPosition(), b2Vec2(4, 0));

    physics::setType(wall, b2_dynamicBody);
    EXPECT_NE(physics::bodiesRevision(), before);
    EXPECT_EQ(wall->GetType(), b2_dynamicBody);
    before = physics::bodiesRevision();
    // The body already has this type, so nothing is reported.
    physics::setType(wall, b2_dynamicBody);
    EXPECT_EQ(physics::bodiesRevision(), before);
}

// The weight starts 1 below the ceiling on a rope of 2. After 10 steps it has reached about -10 ×
// 10 / 60 ≈ -1.7 and has fallen some 0.15, so the rope cannot have slowed it yet. The later steps
// let it drop the rest and hang at full length.
TEST(Box2dAdapter, RopeIsSlackWhenCloseAndTautAtItsLength) {
    physics::World world({0, -10});
    b2Body* ceiling = disc(*world.get(), {0, 10}, b2_staticBody);
    b2Body* weight = disc(*world.get(), {0, 9});
    b2DistanceJointDef def = physics::ropeJointDef(ceiling, weight, {0, 0}, {0, 0}, 2.0f);
    world->CreateJoint(&def);
    run(*world.get(), 10);
    EXPECT_LT(weight->GetLinearVelocity().y, -1.0f);  // falling freely inside the rope's reach
    run(*world.get(), 120);
    EXPECT_NEAR(b2Distance(ceiling->GetPosition(), weight->GetPosition()), 2.0f, 0.02f);
}

// Gravity is turned with the starting side, so the ball is pressed against the chain from above
// and then from below. A chain that holds from one side alone would fail one of the two.
TEST(Box2dAdapter, ChainsHoldFromBothSides) {
    for (float startY : {1.0f, -1.0f}) {
        SCOPED_TRACE(startY);
        physics::World world({0, startY > 0 ? -10.0f : 10.0f});
        b2Body* ground = disc(*world.get(), {0, 0}, b2_staticBody, 0.01f);
        // The disc's own fixture goes, which leaves the chain as the one thing that can stop the
        // ball.
        ground->DestroyFixture(ground->GetFixtureList());
        b2FixtureDef def;
        ASSERT_NE(physics::createTwoSidedChain(ground, {{-5, 0}, {0, 0}, {5, 0}}, def), nullptr);
        b2Body* ball = disc(*world.get(), {0, startY});
        run(*world.get(), 120);
        // Multiplying by the starting side makes one check serve both: -0.3 × -1 is positive as
        // well. In two seconds of free fall the ball would have covered about 20 units.
        EXPECT_GT(ball->GetPosition().y * startY, 0.0f);  // still on its own side
    }
}

// Refused are two points, three points on one line, and points so close together that too few
// distinct ones remain. Box2D asserts on such shapes, so callers must look at the result before
// using the shape.
TEST(Box2dAdapter, PolygonsThatBox2dCannotTakeAreRefused) {
    b2PolygonShape shape;
    EXPECT_FALSE(physics::setPolygon(shape, {{0, 0}, {1, 1}}));
    EXPECT_FALSE(physics::setPolygon(shape, {{0, 0}, {1, 1}, {2, 2}}));
    EXPECT_FALSE(physics::setPolygon(shape, {{0, 0}, {0, 0}, {0.001f, 0}}));
    EXPECT_TRUE(physics::setPolygon(shape, {{0, 0}, {1, 0}, {0, 1}}));
    EXPECT_EQ(shape.m_count, 3);
    b2Body* none = nullptr;
    // A null body gives a null fixture instead of a crash.
    EXPECT_EQ(physics::createTwoSidedChain(none, {{0, 0}, {1, 0}}, b2FixtureDef()), nullptr);
}

// Destroying b takes the joint along and reports it to the joint's holder. Body a is reported when
// its world goes; b had no holder, so the body count ends at 1.
TEST(Box2dAdapter, HoldersHearOfWhatBox2dDestroys) {
    Holder holder;
    // A bare pointer, because the case itself hands the world to destroyWorld. The holder is
    // declared earlier and must outlive that call, which still notifies it.
    auto* world = new b2World({0, 0});
    b2Body* a = disc(*world, {0, 0});
    b2Body* b = disc(*world, {1, 0});
    physics::setBodyNode(a, nullptr, &holder);
    b2DistanceJointDef def;
    def.Initialize(a, b, a->GetPosition(), b->GetPosition());
    physics::setJointHolder(world->CreateJoint(&def), &holder);
    physics::destroyBody(b);  // takes the joint along
    EXPECT_EQ(holder.joints, 1);
    EXPECT_EQ(world->GetJointCount(), 0);
    physics::destroyWorld(world);  // a is still in it
    EXPECT_EQ(holder.bodies, 1);
}

TEST(Box2dAdapter, DebugDrawAttachedLeavesTheSimulationAlone) {
    auto fall = [](bool withDebugDraw) {
        // Declared before the world, so it is destroyed after it and the world's pointer to it
        // stays valid.
        physics::SilentDebugDraw debugDraw;
        debugDraw.SetFlags(b2Draw::e_shapeBit | b2Draw::e_jointBit | b2Draw::e_aabbBit);
        physics::World world(b2Vec2(0, -10));
        if (withDebugDraw) world->SetDebugDraw(&debugDraw);
        b2Body* body = disc(*world.get(), {0, 10});
        for (int i = 0; i < 30; ++i) {
            physics::step(*world.get(), engine::kFrameSecondsFloat, 8, 8);
            // Called in both runs; with no drawer attached Box2D returns at once, so the drawing
            // is the one difference between the runs.
            world->DebugDraw();
        }
        return body->GetPosition().y;
    };
    EXPECT_FLOAT_EQ(fall(true), fall(false));
}
