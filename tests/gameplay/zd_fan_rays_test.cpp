// The fans' rays must find what b2World::RayCast finds, bit for bit, frame after frame, while
// bodies move, are moved by hand, change type, come and go.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "engine/core/design_frame.h"
#include "engine/physics/box2d_adapter.h"
#include "gameplay/rays_cast_callback.h"
#include "gameplay/zd_fan_rays.h"

namespace physics = engine::physics;

namespace {

// Describes one body with a single fixture, in meters. The half extents are measured from the
// centre; a circle takes half.x as its radius and ignores half.y.
struct Box {
    b2BodyType type;
    b2Vec2 centre;
    b2Vec2 half;
    bool sensor = false;
    bool circle = false;
};

// Casts each ray twice, once through Box2D and once through ZDFanRays, and wants the same answer.
// The one rays object serves all casts of a test, so whatever it keeps between frames has to
// follow the world's changes.
class FanRays : public ::testing::Test {
protected:
    b2Body* add(const Box& box) {
        b2BodyDef def;
        def.type = box.type;
        def.position = box.centre;
        // The world pulls down with 2, but bodies made here ignore it and keep the velocity a test
        // gives them, which makes their paths easy to work out.
        def.gravityScale = 0;
        b2Body* body = physics::createBody(*world->get(), def, nullptr);
        b2PolygonShape polygon;
        polygon.SetAsBox(box.half.x, box.half.y);
        b2CircleShape round;
        round.m_radius = box.half.x;
        b2FixtureDef fixture;
        // The two shape pointers have no common type of their own, so one is cast to the base
        // class. Box2D copies the shape in CreateFixture, so the local shapes may end with this
        // function.
        fixture.shape = box.circle ? static_cast<const b2Shape*>(&round) : &polygon;
        fixture.isSensor = box.sensor;
        fixture.density = 1;
        body->CreateFixture(&fixture);
        return body;
    }

    // A fan standing at x with its ray from inside it straight up, as the game casts it.
    b2Body* addFan(float x) { return add({b2_staticBody, {x, 1}, {0.5f, 1}}); }

    void step(int frames) {
        for (int i = 0; i < frames; ++i) physics::step(*world->get(), engine::kFrameSecondsFloat, 8, 8);
    }

    // Compares the bytes and not the values: there is no tolerance, and 0 and -0 count as
    // different. Both callbacks start out fresh, so a ray that hits nothing is compared as well.
    void expectAsBox2d(const b2Body* fan, b2Vec2 from, b2Vec2 to) {
        RaysCastCallback box2d;
        world->get()->RayCast(&box2d, from, to);
        RaysCastCallback ours;
        rays.cast(*world->get(), fan, from, to, ours);
        EXPECT_EQ(ours.fixture, box2d.fixture);
        EXPECT_EQ(std::memcmp(&ours.point, &box2d.point, sizeof(b2Vec2)), 0);
        EXPECT_EQ(std::memcmp(&ours.normal, &box2d.normal, sizeof(b2Vec2)), 0);
        EXPECT_EQ(std::memcmp(&ours.fraction, &box2d.fraction, sizeof(float)), 0);
    }

    // The world and the rays are replaced together, because anything remembered about the old
    // world's bodies would be wrong in the new one.
    void startOver() {
        world = std::make_unique<physics::World>(b2Vec2(0, -2));
        rays = ZDFanRays();
    }

    std::unique_ptr<physics::World> world = std::make_unique<physics::World>(b2Vec2(0, -2));
    ZDFanRays rays;
};

TEST_F(FanRays, FindTheNearestOfWhatLiesOnTheRay) {
    struct Layout {
        const char* what;
        std::vector<Box> boxes;
    };
    // The ray runs up x = 2 from y = 0.5 to 20. In the second layout the lower faces lie at 11.5
    // and 5.5, so the box added last is hit first, at (5.5 - 0.5) / 19.5, about 0.256 of the way.
    // In the last layout both lower faces lie at 5, and the tie must go to the fixture Box2D
    // picks.
    const Layout layouts[] = {
        {"nothing but the fan", {}},
        {"static boxes, the far one first", {{b2_staticBody, {2, 12}, {1, 0.5f}}, {b2_staticBody, {2, 6}, {1, 0.5f}}}},
        {"a sensor before a box", {{b2_staticBody, {2, 9}, {1, 1}}, {b2_staticBody, {2, 5}, {0.5f, 0.5f}, true}}},
        {"a moving body before a static one",
         {{b2_staticBody, {2, 9}, {1, 1}}, {b2_dynamicBody, {2.3f, 5}, {0.4f, 0.4f}, false, true}}},
        {"a static body before a moving one", {{b2_staticBody, {2, 4}, {1, 1}}, {b2_kinematicBody, {2, 9}, {1, 1}}}},
        {"beside the ray only", {{b2_staticBody, {4, 6}, {1, 1}}, {b2_dynamicBody, {0, 6}, {1, 1}}}},
        {"a box the ray starts on the edge of", {{b2_staticBody, {2, 1.5f}, {1, 1}}}},
        {"a box the ray starts just inside", {{b2_staticBody, {2, 1.501f}, {1, 1}}, {b2_staticBody, {2, 9}, {1, 1}}}},
        {"two at the same height", {{b2_staticBody, {1.5f, 6}, {1, 1}}, {b2_dynamicBody, {2.5f, 6}, {1, 1}}}},
    };
    for (const Layout& layout : layouts) {
        SCOPED_TRACE(layout.what);
        startOver();
        const b2Body* fan = addFan(2);
        for (const Box& box : layout.boxes) add(box);
        expectAsBox2d(fan, {2, 0.5f}, {2, 20});
    }
}

TEST_F(FanRays, FollowTheWorldFrameAfterFrame) {
    const b2Body* fan = addFan(2);
    add({b2_staticBody, {2, 15}, {3, 0.5f}});  // the top edge of the flight area
    const b2Vec2 from{2, 0.5f}, to{2, 20};
    b2Body* glider = add({b2_dynamicBody, {-3, 8}, {0.5f, 0.25f}});
    glider->SetLinearVelocity({6, 0});
    // The glider moves 0.1 m a frame from x = -3. Its front edge reaches the ray after about 45
    // frames and its rear edge leaves it after about 55, so the run covers the time before, during
    // and after the crossing.
    for (int frame = 0; frame < 90; ++frame) {  // across the ray and on
        SCOPED_TRACE(frame);
        step(1);
        expectAsBox2d(fan, from, to);
    }

    // From here to the coin's flight no world step runs between the changes and the casts, so each
    // change has to show in the very next cast.
    b2Body* block = add({b2_staticBody, {9, 6}, {1, 1}});
    expectAsBox2d(fan, from, to);
    physics::setTransform(block, {2, 6}, 0);  // placed by hand onto the ray
    expectAsBox2d(fan, from, to);
    physics::setTransform(block, {2, 4}, 0.3f);
    expectAsBox2d(fan, from, to);

    b2Body* coin = add({b2_staticBody, {4, 3}, {0.3f, 0.3f}, true, true});
    expectAsBox2d(fan, from, to);
    // The type changes first because Box2D ignores a velocity set on a static body. At 4 m/s the
    // coin's edge needs about 26 of the 30 frames to reach the ray.
    physics::setType(coin, b2_dynamicBody);  // a coin the magnet pulls
    coin->SetLinearVelocity({-4, 0});
    for (int frame = 0; frame < 30; ++frame) {
        SCOPED_TRACE(frame);
        step(1);
        expectAsBox2d(fan, from, to);
    }

    physics::destroyBody(block);
    expectAsBox2d(fan, from, to);
    // Ends below what the longer ray could meet, so a hit found for that ray must not be handed
    // back for this one.
    expectAsBox2d(fan, from, {2, 2.5f});  // a shorter ray of the same fan
}

}  // namespace
