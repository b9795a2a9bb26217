// "zd_background.plhs" as the game reads it: every name the gameplay looks up, templates that
// copy, the airplanes' animations, walls with the ground and top tags, scenery layers that tile,
// and the physics the flight relies on (sensors, solid obstacles, fans that can lift, hazards solid
// just where they are drawn).

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/physics/box2d_adapter.h"
#include "engine/render/image_codec.h"
#include "engine/render/null_renderer.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/services/file_access.h"
#include "levels/landhaven_loader.h"
#include "levels/lh_parallax_node.h"
#include "levels/lh_settings.h"
#include "levels/lh_sprite.h"
#include "model/zd_level_tags.h"
#include "tests/support/game_process.h"
#include "tests/support/log_capture.h"
#include "tests/support/scratch_dir.h"

namespace {

// Loads the level into a real Box2D world with a renderer that needs no window, afresh for each
// test, so one test may copy sprites or start animations without touching the next.
class LevelFile : public ::testing::Test {
protected:
    void SetUp() override {
        // Capturing starts before the loader exists, so warnings printed during loading are kept
        // for the test that looks for them.
        capture.emplace();
        engine::FileAccess::shared().setSearchPaths({ZD_RESOURCES_DIR});
        director()->setRenderer(&renderer);
        scene = engine::Scene::create();
        layer = engine::Layer::create();
        scene->addChild(layer);
        director()->runWithScene(scene);
        // A frame of zero length runs the director once without letting time pass before the level
        // is added.
        director()->drawScene(0);
        loader = new levels::LandhavenLoader("zd_background.plhs");
        world = std::make_unique<engine::physics::World>(b2Vec2(0.0f, -2.0f));
        loader->addObjectsToWorld(world->get(), layer);
        // A level without walls still loads here; the wall test asserts separately that they
        // exist.
        if (loader->hasPhysicBoundaries()) loader->createPhysicBoundaries(world->get());
    }

    void TearDown() override {
        // The order matters: the loader goes while the world holding its sprites' bodies still
        // exists, and the world follows. The director is shared between tests and keeps a pointer
        // to the renderer, a member of this fixture, so it must let go before the fixture is
        // destroyed.
        loader->release();
        world.reset();
        director()->setRenderer(nullptr);
        director()->reset();
        capture.reset();
    }

    static engine::Director* director() { return engine::Director::getInstance(); }

    levels::LHSprite* sprite(const std::string& name) const { return loader->spriteWithUniqueName(name); }

    // True only when the body has at least one fixture and all of them are sensors. False
    // therefore means that some fixture is solid, or that there is none.
    static bool isSensor(const b2Body* body) {
        for (const b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
            if (!f->IsSensor()) return false;
        }
        return body->GetFixtureList() != nullptr;
    }

    std::optional<zdtest::LogCapture> capture;
    engine::NullRenderer renderer;
    engine::Scene* scene = nullptr;
    engine::Layer* layer = nullptr;
    std::unique_ptr<engine::physics::World> world;
    levels::LandhavenLoader* loader = nullptr;
};

// What a sprite must look like once loaded or copied: its unique name, the tag the contact code
// tells it apart by, and whether it has a Box2D body.
struct Named {
    std::string name;
    int tag;
    bool body;
};

// The sprites the gameplay finds by name, with the tags it keys on.
const std::vector<Named> kLevelSprites = {
    {"airplane", AIRPLANE, true},          {"airplane_shadow", 0, true},
    {"airplane_smoke", 0, false},           {"airplane_shield", 0, false},
    {"zd_touch_help", 0, false},            {"bg_walls_game", 0, false},
    {"bg_walls_game_turbo", 0, false},
};

// The templates the course and the missile launcher copy; "_2" parts are copied without a body.
const std::vector<Named> kTemplates = {
    {"default_coin", COIN, true},
    {"default_fan", FAN, true},
    {"default_wheatervane_1", WHEATERVANE, true},
    {"default_mystery_box", MYSTERY_BOX, true},
    {"default_missile_box", MISSILE_BOX, true},
    {"default_magnet", MAGNET, true},
    {"default_target_bottom", TARGET, true},
    {"default_target_middle_1", FIXED_OBJECT, true},
    {"default_target_middle_2", FIXED_OBJECT, false},
    {"default_target_middle_3", TARGET, true},
    {"default_target_top_1", FIXED_OBJECT, true},
    {"default_target_top_2", FIXED_OBJECT, false},
    {"default_target_top_3", TARGET, true},
    {"default_target_parachute_1", FIXED_OBJECT, true},
    {"default_target_parachute_2", TARGET, true},
    {"missile", MISSILE, true},
};

const std::vector<std::string> kParallaxes = {"bg_grass_01", "bg_grass_02", "bg_grass_03", "bg_grass_04",
                                              "bg_grass_05", "bg_clouds_01", "bg_clouds_02"};

}  // namespace

TEST_F(LevelFile, IsReadAsALandhavenLevelWithoutWarnings) {
    EXPECT_TRUE(loader->wasFileRead());
    // The searches are case-sensitive, so both spellings of the word are tried on each captured
    // line.
    for (const std::string& line : capture->lines) {
        EXPECT_EQ(line.find("not created with Landhaven"), std::string::npos) << line;
        EXPECT_EQ(line.find("WARNING"), std::string::npos) << line;
        EXPECT_EQ(line.find("Warning"), std::string::npos) << line;
    }
    EXPECT_FALSE(loader->isGravityZero());
}

TEST_F(LevelFile, HoldsEveryNamedSpriteWithItsTag) {
    for (const Named& n : kLevelSprites) {
        SCOPED_TRACE(n.name);
        levels::LHSprite* s = sprite(n.name);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->getTag(), n.tag);
        // Works in both directions: a missing body fails, and so does a body on a sprite that
        // should be mere decoration.
        EXPECT_EQ(s->getBody() != nullptr, n.body);
    }
    // Only a dynamic body answers to gravity, forces and impulses, which flight needs.
    EXPECT_EQ(sprite("airplane")->getBody()->GetType(), b2_dynamicBody);
}

TEST_F(LevelFile, EveryTemplateCopiesWithItsTag) {
    for (const Named& n : kTemplates) {
        SCOPED_TRACE(n.name);
        // The two calls are not interchangeable: the physical one gives the copy a body of its
        // own, the other only the picture. The table says which one each template is meant for.
        levels::LHSprite* copy = n.body ? loader->newPhysicalBatchSpriteWithUniqueName(n.name)
                                        : loader->newBatchSpriteWithUniqueName(n.name);
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->getTag(), n.tag);
        EXPECT_EQ(copy->getBody() != nullptr, n.body);
    }
    // These two have to move under forces once copied; a static body would hang where it was
    // placed.
    EXPECT_EQ(loader->newPhysicalBatchSpriteWithUniqueName("missile")->getBody()->GetType(), b2_dynamicBody);
    EXPECT_EQ(loader->newPhysicalBatchSpriteWithUniqueName("default_target_parachute_2")->getBody()->GetType(),
              b2_dynamicBody);
}

// A sensor reports a contact but doesn't push back, so the airplane can collect a coin without
// being slowed. An obstacle needs a solid fixture to stop what hits it.
TEST_F(LevelFile, PickupsAreSensorsAndObstaclesAreSolid) {
    for (const std::string name : {"default_coin", "default_mystery_box", "default_missile_box", "default_magnet",
                                   "default_wheatervane_1"}) {
        EXPECT_TRUE(isSensor(sprite(name)->getBody())) << name;
    }
    for (const std::string name : {"default_fan", "default_target_bottom", "default_target_middle_1",
                                   "default_target_top_3", "airplane", "missile"}) {
        EXPECT_FALSE(isSensor(sprite(name)->getBody())) << name;
    }
    // The weathervane must turn when the game spins it.
    EXPECT_NE(sprite("default_wheatervane_1")->getBody()->GetType(), b2_staticBody);
}

TEST_F(LevelFile, AMissileLeavesTheAirplaneAloneAndTheShadowTouchesNothing) {
    // Only the first fixture of each body is read, so it stands for the whole body.
    const b2Filter airplane = sprite("airplane")->getBody()->GetFixtureList()->GetFilterData();
    const b2Filter missile = sprite("missile")->getBody()->GetFixtureList()->GetFilterData();
    const b2Filter coin = sprite("default_coin")->getBody()->GetFixtureList()->GetFilterData();
    const b2Filter shadow = sprite("airplane_shadow")->getBody()->GetFixtureList()->GetFilterData();
    // Box2D's rule for fixtures that share no group: each side's mask must accept the other's
    // category. One side refusing is enough to prevent the contact.
    auto collide = [](const b2Filter& a, const b2Filter& b) {
        return (a.maskBits & b.categoryBits) != 0 && (b.maskBits & a.categoryBits) != 0;
    };
    EXPECT_FALSE(collide(airplane, missile));
    EXPECT_TRUE(collide(airplane, coin));
    EXPECT_TRUE(collide(missile, coin));
    EXPECT_FALSE(collide(shadow, airplane));
    EXPECT_FALSE(collide(shadow, coin));
}

TEST_F(LevelFile, AFanContainsTheStartOfItsLiftRay) {
    // The lift ray starts half a metre below the fan's origin; if that point were outside the
    // fan, the ray would hit the fan itself first and never reach the airplane.
    const b2Body* fan = sprite("default_fan")->getBody();
    // The offset is in metres in the fan's own frame, and GetWorldPoint adds the body's position
    // and rotation.
    const b2Vec2 start = fan->GetWorldPoint({0.0f, -0.5f});
    bool inside = false;
    // A fan may consist of several fixtures; the point has to lie in just one of them.
    for (const b2Fixture* f = fan->GetFixtureList(); f; f = f->GetNext()) inside = inside || f->TestPoint(start);
    EXPECT_TRUE(inside);
}

TEST_F(LevelFile, WallsAreTheGroundTheTopEdgeAndALongFlight) {
    ASSERT_TRUE(loader->hasPhysicBoundaries());
    // Four walls close the rectangle. The pointers are asserted next because the checks below read
    // through them.
    EXPECT_EQ(loader->numberOfPhysicBoundaries(), 4u);
    ASSERT_NE(loader->bottomPhysicBoundarySprite(), nullptr);
    ASSERT_NE(loader->topPhysicBoundarySprite(), nullptr);
    EXPECT_EQ(loader->bottomPhysicBoundarySprite()->getTag(), GROUND);
    EXPECT_EQ(loader->topPhysicBoundarySprite()->getTag(), TOP_SCREEN);
    const float ptm = levels::LHSettings::sharedInstance()->ptmRatio;
    // The rectangle is in points, so dividing by ptmRatio gives metres. The flight check further
    // down asks for more than 16 * 3600 = 57600 metres of width.
    const engine::Rect walls = loader->physicBoundariesRect();
    // Flight rows run from 90 to 450 points and the airplane is held below 500.
    const b2Body* bottom = loader->bottomPhysicBoundary();
    const b2Body* top = loader->topPhysicBoundary();
    // Reads the height of the edge's first end, in metres and in the body's own frame. That is the
    // wall's height as long as the wall is level and its body sits at the world's origin. The cast
    // needs the first fixture to be an edge shape.
    const auto edgeY = [](const b2Body* body) {
        const auto* edge = static_cast<const b2EdgeShape*>(body->GetFixtureList()->GetShape());
        return edge->m_vertex1.y;
    };
    // Heights are compared in points: the ground lies below 30, and the top edge between 500 and
    // 520, just above where the airplane is held.
    EXPECT_LT(edgeY(bottom) * ptm, 30.0f);
    EXPECT_GT(edgeY(top) * ptm, 500.0f);
    EXPECT_LT(edgeY(top) * ptm, 520.0f);
    // At the fastest airplane's speed (8 m/s) doubled by wind, an hour of flight stays inside.
    EXPECT_GT(walls.size.width / ptm, 16.0f * 3600.0f);
    // The airplane must start between the two walls, or it would begin the flight outside the
    // playing field.
    const b2Vec2 start = sprite("airplane")->getBody()->GetPosition();
    EXPECT_GT(start.y * ptm, edgeY(bottom) * ptm);
    EXPECT_LT(start.y * ptm, edgeY(top) * ptm);
}

TEST_F(LevelFile, ScrollingLayersTileBeyondTheScreen) {
    for (const std::string& name : kParallaxes) {
        SCOPED_TRACE(name);
        levels::LHParallaxNode* node = loader->parallaxNodeWithUniqueName(name);
        ASSERT_NE(node, nullptr);
        std::vector<engine::Node*> members = node->spritesInNode();
        ASSERT_GE(members.size(), 3u);
        // The node's own order isn't relied on; sorting by x makes neighbours in the vector
        // neighbours on the screen.
        std::sort(members.begin(), members.end(),
                  [](engine::Node* a, engine::Node* b) { return a->getPosition().x < b->getPosition().x; });
        // Side by side without gaps, from behind the wrap limit to past the right edge.
        for (std::size_t i = 1; i < members.size(); ++i) {
            // Positions are centres, so for tiles of equal width the distance between two centres
            // is one width when they just touch. More would show a gap and less an overlap; half a
            // point allows for rounding.
            const float gap = members[i]->getPosition().x - members[i - 1]->getPosition().x;
            EXPECT_NEAR(gap, members[i]->getContentSize().width, 0.5f);
        }
        const float left = members.front()->getPosition().x - members.front()->getContentSize().width / 2;
        const float right = members.back()->getPosition().x + members.back()->getContentSize().width / 2;
        EXPECT_LE(left, 0.0f);
        // The row must span 1080 points plus one tile, so 1080 remain covered when one tile is
        // taken away. Tiles 500 wide would need 1580 points, which takes four of them.
        EXPECT_GE(right - left, 480.0f + 600.0f + members.back()->getContentSize().width);
    }
}

TEST_F(LevelFile, EveryAnimationTheGameStartsExists) {
    // Three shared names and three kinds for each of 24 airplane pictures, such as "m1_c1_fly",
    // make 75 animations.
    std::vector<std::string> names = {"coin", "fan", "launched"};
    for (int id = 1; id <= 6; ++id) {
        for (int colour = 1; colour <= 4; ++colour) {
            for (const char* kind : {"fly", "dead", "turn360"}) {
                names.push_back("m" + std::to_string(id) + "_c" + std::to_string(colour) + "_" + kind);
            }
        }
    }
    // One sprite plays them all, even the coin's and the fan's, because the test is about the
    // animations and not about who uses them.
    levels::LHSprite* airplane = sprite("airplane");
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        ASSERT_NE(loader->animationWithUniqueName(name), nullptr);
        airplane->startAnimationNamed(name);
        // Shows that the start took effect and the sprite isn't still on the animation of the
        // previous round.
        EXPECT_EQ(airplane->getAnimationName(), name);
        EXPECT_GE(airplane->getNumberOfFrames(), 3);
    }
}

// A picture's box of solid-looking pixels, in its own pixels from the top left: those at least 85%
// opaque (a fan's draught, the threads and strings are fainter and stop nothing).
engine::Rect solidLookingBox(const engine::Image& sheet, const engine::Rect& uv) {
    // 85% of 255 is 216.75, rounded up to 217.
    constexpr int kSolidAlpha = 217;
    // The box starts inside out, so the first solid pixel sets all four sides. If no pixel is
    // solid it stays that way.
    int left = INT_MAX, top = INT_MAX, right = -1, bottom = -1;
    // The rectangle is the sprite's place on the shared sheet, in pixels. It must lie within the
    // sheet, as the loops read each pixel of it.
    const int x0 = static_cast<int>(uv.origin.x), y0 = static_cast<int>(uv.origin.y);
    for (int y = 0; y < static_cast<int>(uv.size.height); ++y) {
        for (int x = 0; x < static_cast<int>(uv.size.width); ++x) {
            if (sheet.pixel(x0 + x, y0 + y).a < kSolidAlpha) continue;
            left = std::min(left, x);
            // Right and bottom are one past the last solid pixel: columns 3 to 7 give left 3,
            // right 8 and a width of 5.
            right = std::max(right, x + 1);
            top = std::min(top, y);
            bottom = std::max(bottom, y + 1);
        }
    }
    return {{float(left), float(top)}, {float(right - left), float(bottom - top)}};
}

// Compares two boxes for each hazard, one from its Box2D fixtures and one from the opaque pixels
// of its picture. Both are brought into the picture's pixels first, so that a shape drifting from
// the artwork shows up as a difference on a named side.
TEST_F(LevelFile, EveryHazardIsSolidWhereItIsDrawnAndNowhereElse) {
    const std::optional<engine::Image> sheet =
        engine::decodeImage(zdtest::readFile(std::string(ZD_RESOURCES_DIR) + "/zd_objects.png"));
    ASSERT_TRUE(sheet);
    const float ptm = levels::LHSettings::sharedInstance()->ptmRatio;
    for (const char* name :
         {"default_fan", "default_target_bottom", "default_target_middle_1", "default_target_middle_3",
          "default_target_top_1", "default_target_top_3", "default_target_parachute_1", "default_target_parachute_2"}) {
        SCOPED_TRACE(name);
        const levels::LHSprite* hazard = sprite(name);
        ASSERT_NE(hazard, nullptr);
        const b2Body* body = hazard->getBody();
        // Inside out as well, so the first Combine takes over the first fixture's box unchanged.
        b2AABB solid{{1e9f, 1e9f}, {-1e9f, -1e9f}};
        for (const b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
            b2AABB part;
            // Gives the fixture's box in world metres. Box2D adds a thin skin around polygons,
            // which is part of what the tolerance below absorbs.
            f->GetShape()->ComputeAABB(&part, body->GetTransform(), 0);
            solid.Combine(part);
        }
        // The solid box in the picture's pixels, from its top left (the body sits at its centre).
        const engine::Rect uv = hazard->getTextureRect();
        const b2Vec2 centre = ptm * body->GetPosition();
        // Measures from the body's centre, then shifts by half the width to count from the left
        // edge. With a picture 64 wide, a centre at 320 and a solid side at 300, the result is 300
        // - 320 + 32 = 12. It takes one point as one pixel and needs the body unrotated.
        const float left = ptm * solid.lowerBound.x - centre.x + uv.size.width / 2;
        const float right = ptm * solid.upperBound.x - centre.x + uv.size.width / 2;
        // The world's y grows upwards and the picture's downwards, so the upper bound gives the
        // top. With a height of 64, a centre at 200 and an upper bound at 220, the top is 32 - 20
        // = 12.
        const float top = uv.size.height / 2 - (ptm * solid.upperBound.y - centre.y);
        const float bottom = uv.size.height / 2 - (ptm * solid.lowerBound.y - centre.y);
        const engine::Rect drawn = solidLookingBox(*sheet, uv);
        // Each side may be off by three points either way, so a body larger than its drawing fails
        // just like a smaller one.
        constexpr float kPoints = 3;
        EXPECT_NEAR(left, drawn.minX(), kPoints);
        EXPECT_NEAR(right, drawn.maxX(), kPoints);
        EXPECT_NEAR(top, drawn.minY(), kPoints);
        EXPECT_NEAR(bottom, drawn.maxY(), kPoints);
    }
}

// Checks the same level through the game's own command line, in a separate process, so this test
// needs none of the fixture's director or world.
TEST(LevelFileCheck, TheGameChecksTheLevelWithoutWarningsAndFindsFourWalls) {
    const zdtest::ScratchDir scratch;
    const int status =
        zdtest::runGame({"--check-level", std::string(ZD_RESOURCES_DIR) + "/zd_background.plhs"}, scratch / "output.txt");
    const std::string output = zdtest::readFile(scratch / "output.txt");
    EXPECT_EQ(status, 0) << output;
    // The line break in the searched text makes the count exact; without it, a count of 40 would
    // match too.
    EXPECT_NE(output.find("walls: 4\n"), std::string::npos) << output;
    EXPECT_EQ(output.find("WARNING"), std::string::npos) << output;
    EXPECT_EQ(output.find("Warning"), std::string::npos) << output;
    EXPECT_EQ(output.find("not created with Landhaven"), std::string::npos) << output;
}
