/*
 * Loads small level files into a fresh Box2D world and checks what comes out: sprites, bodies,
 * fixtures, joints, walls and generated copies, and how damaged or too deeply nested files are
 * handled. Each test goes through load(), which releases the former loader and replaces the world,
 * and then asks the new loader for objects by unique name or tag. Tests that care only about
 * reading pass false, so that no objects are built. The ratios and the name counter live in a
 * shared settings object that outlasts a loader, so the counter is checked relative to its value
 * at the start.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "level_fixture.h"
#include "levels/lh_array.h"
#include "levels/lh_dictionary.h"
#include "levels/lh_joint.h"
#include "levels/lh_object.h"
#include "levels/lh_sprite.h"
#include "levels/plist_line_reader.h"
#include "tests/support/game_process.h"
#include "tests/support/log_capture.h"
#include "tests/support/scratch_dir.h"

using levels::LandhavenLoader;
using levels::LHSettings;
using levels::LHSprite;

namespace {

// Twice the signed area: positive for counter-clockwise polygons.
float signedArea(const b2PolygonShape& shape) {
    float area = 0;
    // The modulo pairs the last vertex with the first and so closes the ring. The unit square
    // (0,0), (1,0), (1,1), (0,1) sums to 0 + 1 + 1 + 0 = 2; walked the other way round it gives
    // -2.
    for (int i = 0; i < shape.m_count; ++i) area += b2Cross(shape.m_vertices[i], shape.m_vertices[(i + 1) % shape.m_count]);
    return area;
}

// The cast is unchecked, so the caller must know that the fixture holds a polygon and not a circle
// or an edge.
const b2PolygonShape& polygonOf(const b2Fixture* fixture) { return *static_cast<const b2PolygonShape*>(fixture->GetShape()); }

// Box2D keeps a body's fixtures in a linked list without a public count, so the list is walked; a
// body without fixtures gives 0.
int fixtureCount(const b2Body* body) {
    int n = 0;
    for (const b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) ++n;
    return n;
}

}  // namespace

using LoaderBuild = LevelFixture;

// The same level is loaded at 480 by 320 and at twice that size. Positions in points double and so
// does the points-to-metre ratio, so the body stays where it was in the physics world: 100 / 32
// and 200 / 64 are both 3.125 m.
TEST_F(LoaderBuild, RatiosFollowTheWindowSize) {
    struct Case {
        engine::Size window;
        float ratio, ptm;
        engine::Point boxPosition;
    };
    for (const Case& c : {Case{{480, 320}, 1, 32, {100, 270}}, Case{{960, 640}, 2, 64, {200, 540}}}) {
        SCOPED_TRACE(c.window.width);
        // The view has to be set before the load, because the ratios and the positions built from
        // them are expected to match the window in force at that moment.
        director()->setView({c.window, c.window});
        load("basic.plhs");
        EXPECT_FLOAT_EQ(LHSettings::sharedInstance()->convertRatio.x, c.ratio);
        EXPECT_FLOAT_EQ(LHSettings::sharedInstance()->convertRatio.y, c.ratio);
        EXPECT_FLOAT_EQ(loader->pointsToMeterRatio(), c.ptm);
        // Pixels take the window ratio on top of the point ratio: 32 * 1 = 32 in the first case,
        // 64 * 2 = 128 in the second.
        EXPECT_FLOAT_EQ(loader->pixelsToMeterRatio(), c.ptm * c.ratio);
        EXPECT_FLOAT_EQ(loader->metersToPoints(2.0f), 2.0f * c.ptm);
        EXPECT_FLOAT_EQ(loader->pointsToMeters(c.ptm), 1.0f);
        EXPECT_EQ(loader->gameWorldSize(), (engine::Rect{{0, 0}, {960 * c.ratio, 320 * c.ratio}}));
        // Unlike the world rectangle above, the screen size is not scaled; it is 480 by 320 for
        // both windows.
        EXPECT_EQ(loader->gameScreenSize(), (engine::Size{480, 320}));
        LHSprite* box = loader->spriteWithUniqueName("box");
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->getPosition(), c.boxPosition);
        EXPECT_FLOAT_EQ(box->getRealScale().width, c.ratio);
        EXPECT_NEAR(box->getBody()->GetPosition().x, c.boxPosition.x / c.ptm, 1e-5);
    }
}

TEST_F(LoaderBuild, SpritesTakeTheirPropertiesAndBodies) {
    load("basic.plhs");
    LHSprite* box = loader->spriteWithUniqueName("box");
    ASSERT_NE(box, nullptr);
    EXPECT_FLOAT_EQ(box->getRotation(), 90.0f);
    EXPECT_EQ(box->getTag(), 4);
    EXPECT_EQ(box->getOpacity(), 255);
    EXPECT_EQ(box->getZOrder(), 2);
    ASSERT_NE(box->getBody(), nullptr);
    // Sprites turn clockwise in degrees while bodies turn counter-clockwise in radians, so 90
    // becomes -pi/2. Dropping the sign would make the body turn against its picture.
    EXPECT_NEAR(box->getBody()->GetAngle(), -1.5707963f, 1e-6);
    EXPECT_EQ(box->getBody()->GetType(), b2_dynamicBody);
    // The way back from a body to its sprite has to work too, since Box2D queries and contacts
    // hand out bodies, not sprites.
    EXPECT_EQ(LHSprite::spriteForBody(box->getBody()), box);
    EXPECT_EQ(LHSprite::uniqueNameForBody(box->getBody()), "box");
    EXPECT_EQ(LHSprite::tagForBody(box->getBody()), 4);
    // A null body is accepted and gives -1.
    EXPECT_EQ(LHSprite::tagForBody(nullptr), -1);

    LHSprite* decor = loader->spriteWithUniqueName("decor");
    ASSERT_NE(decor, nullptr);
    // A sprite may exist without a body, so callers have to check getBody() before they use it.
    EXPECT_EQ(decor->getBody(), nullptr);
    EXPECT_EQ(loader->spriteWithUniqueName("noimage"), nullptr);
    EXPECT_EQ(loader->spritesWithTag(6).size(), 3u);
    // The order of the result counts here as well as its size: anchor must come first among the
    // three.
    EXPECT_EQ(loader->spritesWithTag(6)[0]->getUniqueName(), "anchor");
    // Building the level makes no batch node by itself, even though sprites are present.
    EXPECT_EQ(loader->numberOfBatchNodesUsed(), 0);
    EXPECT_EQ(director()->getClearColor(), (engine::Color4F{0.25f, 0.5f, 0.75f, 1.0f}));
}

TEST_F(LoaderBuild, BodyShapesAndFixtureFlags) {
    load("basic.plhs");
    const b2Body* box = loader->spriteWithUniqueName("box")->getBody();
    ASSERT_EQ(fixtureCount(box), 1);
    const b2Fixture* boxFixture = box->GetFixtureList();
    const b2PolygonShape& boxShape = polygonOf(boxFixture);
    ASSERT_EQ(boxShape.m_count, 4);
    EXPECT_GT(signedArea(boxShape), 0.0f);
    // The starting values lie far outside any real shape, so the first vertex replaces both.
    float minX = 1e9f, maxY = -1e9f;
    for (int i = 0; i < boxShape.m_count; ++i) {
        minX = std::min(minX, boxShape.m_vertices[i].x);
        maxY = std::max(maxY, boxShape.m_vertices[i].y);
    }
    // The box is centred on its body, so its 40 points of width reach from -0.625 to 0.625 m, and
    // its 20 points of height reach up to 0.3125 m.
    EXPECT_NEAR(minX, -40.0f / 2 / 32, 1e-5);
    EXPECT_NEAR(maxY, 20.0f / 2 / 32, 1e-5);
    EXPECT_FLOAT_EQ(boxFixture->GetDensity(), 1.0f);
    EXPECT_FLOAT_EQ(boxFixture->GetFriction(), 0.5f);
    EXPECT_EQ(boxFixture->GetFilterData().maskBits, 0xFFFF);
    EXPECT_FALSE(boxFixture->IsSensor());

    const b2Body* mirrored = loader->spriteWithUniqueName("mirrored")->getBody();
    EXPECT_EQ(mirrored->GetType(), b2_staticBody);
    // Mirroring an outline turns its winding round, while Box2D polygons run counter-clockwise. A
    // positive area shows that the order is right for this body too.
    EXPECT_GT(signedArea(polygonOf(mirrored->GetFixtureList())), 0.0f);

    LHSprite* ball = loader->spriteWithUniqueName("ball");
    const b2Fixture* circle = ball->getBody()->GetFixtureList();
    ASSERT_EQ(circle->GetType(), b2Shape::e_circle);
    // The size 20 times the scale 2 is the diameter, 40 points; half of it over 32 gives a radius
    // of 0.625 m.
    EXPECT_FLOAT_EQ(circle->GetShape()->m_radius, 20.0f * 2.0f * 0.5f / 32.0f);
    // A circle shape has a single radius, so the sprite must be scaled alike on both axes to match
    // it.
    EXPECT_FLOAT_EQ(ball->getScaleY(), ball->getScaleX());
    EXPECT_TRUE(circle->IsSensor());  // "IsSenzor" decides over "IsSensor"

    const b2Body* custom = loader->spriteWithUniqueName("custom")->getBody();
    EXPECT_EQ(custom->GetType(), b2_kinematicBody);
    ASSERT_EQ(fixtureCount(custom), 2);
    std::vector<int> counts;
    for (const b2Fixture* f = custom->GetFixtureList(); f; f = f->GetNext()) counts.push_back(polygonOf(f).m_count);
    // Box2D puts each new fixture at the head of the list, so the walk does not follow the order
    // of creation. Sorting keeps that order out of the comparison.
    std::sort(counts.begin(), counts.end());
    EXPECT_EQ(counts, (std::vector<int>{3, 4}));
}

// A gear joint in Box2D is made from two joints that already exist, so its place among the joints
// matters: "gear" is built, "gearTooEarly" is not. Entries that cannot be built are left out and
// do not stop the rest.
TEST_F(LoaderBuild, EveryJointKindAndTheGearOrderingRule) {
    // The capture has to exist before the load, or the line logged during the build would be
    // missed.
    zdtest::LogCapture log;
    load("basic.plhs");
    EXPECT_EQ(loader->allJoints().size(), 9u);
    EXPECT_TRUE(log.hasLine("Unknown joint type in Landhaven file."));
    EXPECT_EQ(loader->jointWithUniqueName("gearTooEarly"), nullptr);
    EXPECT_EQ(loader->jointWithUniqueName("unknown"), nullptr);
    EXPECT_EQ(loader->jointWithUniqueName("noBody"), nullptr);

    struct Case {
        const char* name;
        b2JointType type;
    };
    // These nine names match the count of nine above. The rope is expected as a distance joint;
    // its length limits, checked further down, make it behave like a rope.
    for (const Case& c : {Case{"distance", e_distanceJoint}, Case{"revolute", e_revoluteJoint},
                          Case{"prismatic", e_prismaticJoint}, Case{"pulley", e_pulleyJoint}, Case{"gear", e_gearJoint},
                          Case{"wheel", e_wheelJoint}, Case{"weld", e_weldJoint}, Case{"rope", e_distanceJoint},
                          Case{"friction", e_frictionJoint}}) {
        SCOPED_TRACE(c.name);
        levels::LHJoint* joint = loader->jointWithUniqueName(c.name);
        ASSERT_NE(joint, nullptr);
        ASSERT_NE(joint->getJoint(), nullptr);
        EXPECT_EQ(joint->getJoint()->GetType(), c.type);
        EXPECT_EQ(joint->getTag(), 7);
        // The Box2D joint must lead back to its wrapper, as a body does to its sprite.
        EXPECT_EQ(levels::LHJoint::jointFromBox2dJoint(joint->getJoint()), joint);
    }
    auto* distance = static_cast<b2DistanceJoint*>(loader->jointWithUniqueName("distance")->getJoint());
    EXPECT_GT(distance->GetStiffness(), 0.0f);
    // A spring needs room to stretch: with the maximum length equal to the rest length, it would
    // be stiff in that direction whatever its stiffness.
    EXPECT_GT(distance->GetMaxLength(), distance->GetLength());
    auto* rope = static_cast<b2DistanceJoint*>(loader->jointWithUniqueName("rope")->getJoint());
    EXPECT_FLOAT_EQ(rope->GetMaxLength(), 3.0f);
    // The rope may go slack almost completely and stops hard at 3 m. Box2D holds the minimum
    // length at its small linear slop and not at 0, so the check is an upper bound and not an
    // equality.
    EXPECT_LT(rope->GetMinLength(), 0.01f);
    EXPECT_FLOAT_EQ(rope->GetStiffness(), 0.0f);
    // Comparing the length of the anchor, 10 / 32 = 0.3125 m, keeps the body's own rotation out of
    // the check.
    EXPECT_NEAR(rope->GetLocalAnchorA().Length(), 10.0f / 32.0f, 1e-5);  // the editor's anchor, in the body's frame
    auto* revolute = static_cast<b2RevoluteJoint*>(loader->jointWithUniqueName("revolute")->getJoint());
    // The limit is 45 degrees, expressed in the radians Box2D works in.
    EXPECT_NEAR(revolute->GetUpperLimit(), 0.7853981f, 1e-5);
    EXPECT_TRUE(revolute->IsLimitEnabled());
    EXPECT_TRUE(revolute->IsMotorEnabled());
    auto* prismatic = static_cast<b2PrismaticJoint*>(loader->jointWithUniqueName("prismatic")->getJoint());
    EXPECT_NEAR(prismatic->GetLowerLimit(), -10.0f * 0.017453292f, 1e-5);
    EXPECT_NEAR(prismatic->GetLocalAxisA().y, 1.0f, 1e-5);
    auto* wheel = static_cast<b2WheelJoint*>(loader->jointWithUniqueName("wheel")->getJoint());
    EXPECT_GT(wheel->GetStiffness(), 0.0f);  // the default 2 Hz
    // Zero stiffness makes a weld rigid; a value above zero would let it bend like a spring.
    EXPECT_FLOAT_EQ(static_cast<b2WeldJoint*>(loader->jointWithUniqueName("weld")->getJoint())->GetStiffness(), 0.0f);
    auto* friction = static_cast<b2FrictionJoint*>(loader->jointWithUniqueName("friction")->getJoint());
    EXPECT_FLOAT_EQ(friction->GetMaxForce(), 1.5f);
    EXPECT_TRUE(friction->GetCollideConnected());
    EXPECT_EQ(loader->jointWithUniqueName("distance")->getSpriteA(), loader->spriteWithUniqueName("box"));
    EXPECT_EQ(loader->jointsWithTag(7).size(), 9u);
    EXPECT_EQ(loader->spriteWithUniqueName("box")->jointList().size(), 5u);
    // The world keeps running with every kind in it.
    stepWorld(30);
}

// At 32 points per metre the 480 by 320 rectangle is 15 by 10 m, with y pointing up, so the top
// wall lies at y = 10 and the bottom wall at y = 0.
TEST_F(LoaderBuild, WallsOnAKnownRectangle) {
    load("basic.plhs");
    // This asks whether the level describes walls at all; without them createPhysicBoundaries only
    // logs a warning, as FilesThatAreNotLevels shows.
    ASSERT_TRUE(loader->hasPhysicBoundaries());
    loader->createPhysicBoundaries(world->get());
    EXPECT_EQ(loader->numberOfPhysicBoundaries(), 4u);
    struct Case {
        LHSprite* wall;
        int tag;
        b2Vec2 from, to;
    };
    const Case cases[] = {
        {loader->topPhysicBoundarySprite(), 23, {0, 10}, {15, 10}},
        {loader->leftPhysicBoundarySprite(), 21, {0, 10}, {0, 0}},
        {loader->bottomPhysicBoundarySprite(), 24, {0, 0}, {15, 0}},
        {loader->rightPhysicBoundarySprite(), 22, {15, 10}, {15, 0}},
    };
    for (const Case& c : cases) {
        ASSERT_NE(c.wall, nullptr);
        SCOPED_TRACE(c.wall->getUniqueName());
        EXPECT_EQ(c.wall->getTag(), c.tag);
        EXPECT_FALSE(c.wall->isVisible());
        const b2Body* body = c.wall->getBody();
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(body->GetType(), b2_staticBody);
        // The vertices are compared in order, so an edge built from its other end would fail
        // although it covers the same line.
        const auto* edge = static_cast<const b2EdgeShape*>(body->GetFixtureList()->GetShape());
        EXPECT_NEAR(edge->m_vertex1.x, c.from.x, 1e-5);
        EXPECT_NEAR(edge->m_vertex1.y, c.from.y, 1e-5);
        EXPECT_NEAR(edge->m_vertex2.x, c.to.x, 1e-5);
        EXPECT_NEAR(edge->m_vertex2.y, c.to.y, 1e-5);
    }
    EXPECT_EQ(loader->physicBoundarieForKey("LHPhysicBoundarieLeft"), loader->leftPhysicBoundarySprite());
    EXPECT_EQ(loader->physicBoundariesRect(), (engine::Rect{{0, 0}, {480, 320}}));
    // The walls are released while the world still exists. Afterwards the accessor gives null, and
    // the sprites in the table above must no longer be used.
    loader->releasePhysicBoundaries();
    EXPECT_EQ(loader->leftPhysicBoundary(), nullptr);
}

// One file can be read but is no level, the other cannot be read at all. Only wasFileRead tells
// them apart; otherwise both act as an empty level with the default ratio of 32, and asking for
// walls or gravity logs a warning.
TEST_F(LoaderBuild, FilesThatAreNotLevels) {
    struct Case {
        const char* file;
        bool read;
    };
    for (const Case& c : {Case{"foreign.plhs", true}, Case{"absent.plhs", false}}) {
        SCOPED_TRACE(c.file);
        zdtest::LogCapture log;
        load(c.file);
        EXPECT_EQ(loader->wasFileRead(), c.read);
        EXPECT_TRUE(log.hasLine("This file was not created with Landhaven or file is damaged."));
        EXPECT_TRUE(loader->allSprites().empty());
        EXPECT_FALSE(loader->hasPhysicBoundaries());
        EXPECT_FLOAT_EQ(loader->pointsToMeterRatio(), 32.0f);
        loader->createPhysicBoundaries(world->get());
        EXPECT_TRUE(log.hasLine(
            "Landhaven WARNING - Please create physic boundaries in Landhaven in order to call method \"createPhysicBoundaries\""));
        EXPECT_TRUE(loader->isGravityZero());
        loader->createGravity(world->get());
        EXPECT_TRUE(log.hasLine(
            "Landhaven Warning: Gravity is not defined in the level. Are you sure you want to set a zero gravity?"));
    }
}

// Nesting past the cap is refused in one line that names the file; at the cap the file is read.
TEST_F(LoaderBuild, NestingDeeperThanTheCapIsRefused) {
    struct Case {
        int depth;
        bool refused;
    };
    // The process id in the name keeps test processes that run at the same time from writing into
    // each other's directory.
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("zd_deep_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    engine::FileAccess::shared().setSearchPaths({dir.string()});
    const std::filesystem::path file = dir / "deep.plhs";
    // The first two cases sit on either side of the limit. The third is so deep that a reader
    // recursing without a cap could run out of stack.
    for (const Case c : {Case{levels::kMaxPlistNesting, false}, Case{levels::kMaxPlistNesting + 1, true},
                         Case{10000, true}}) {
        SCOPED_TRACE(c.depth);
        {
            // The stream lives in a block of its own, so it is closed and its text is on disk
            // before load() reads the file.
            std::ofstream out(file);
            // The two signature entries come first so that the file counts as a Landhaven level;
            // otherwise the case at the cap would log a complaint and not stay silent.
            out << "<plist version=\"1.0\">\n<dict>\n<key>Author</key>\n<string>Tormesk</string>\n"
                   "<key>CreatedWith</key>\n<string>Landhaven</string>\n<key>deep</key>\n";
            // The outer dict is already the first level, so the loop starts at 1: a depth of 256
            // writes 255 inner dicts.
            for (int i = 1; i < c.depth; ++i) out << "<dict>\n<key>k</key>\n";
            out << "<string>bottom</string>\n";
            for (int i = 1; i < c.depth; ++i) out << "</dict>\n";
            out << "</dict>\n</plist>\n";
        }
        zdtest::LogCapture log;
        load("deep.plhs", false);
        EXPECT_EQ(log.hasLine("Landhaven: deep.plhs nests deeper than 256 levels and is not read"),
                  c.refused);
        // Counting the lines shows that a refusal brings no second message, such as the one for
        // foreign files.
        EXPECT_EQ(log.lines.size(), c.refused ? 1u : 0u) << (log.lines.empty() ? "" : log.lines[0]);
    }
    std::filesystem::remove_all(dir);
}

// A level cut short is read up to the block it ends in, and one line says where it ends; cut
// before its signature, it is not also called foreign.
TEST_F(LoaderBuild, ALevelCutShortSaysWhereItEndsInOneLine) {
    const std::string scrolling = zdtest::readFile(std::string(ZD_TEST_DATA_DIR) + "/levels/fixtures/scrolling.plhs");
    const auto firstLines = [&scrolling](int count) {
        std::size_t end = 0;
        // Adding 1 steps past the newline, so the text ends with a whole line. The file must have
        // at least `count` lines: after the last newline find gives npos, and npos + 1 wraps to 0.
        for (int line = 0; line < count; ++line) end = scrolling.find('\n', end) + 1;
        return scrolling.substr(0, end);
    };
    struct Case {
        std::string text;
        const char* line;
        bool signedLevel;
    };
    const Case cases[] = {
        {firstLines(47) + "\t\t\t\t<key>Si",
         "Landhaven: cut.plhs is cut short: it ends at line 48, inside the block opened at line 31", true},
        {firstLines(6), "Landhaven: cut.plhs is cut short: it ends at line 6, inside the block opened at line 4", false},
        {firstLines(26), "Landhaven: cut.plhs is cut short: it ends at line 26, inside the block opened at line 4", true},
    };
    const zdtest::ScratchDir scratch;
    engine::FileAccess::shared().setSearchPaths({scratch.path().string()});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        scratch.write("cut.plhs", c.text);
        zdtest::LogCapture log;
        load("cut.plhs", false);
        // Comparing the whole list, and not searching it, also proves that nothing else was
        // logged.
        EXPECT_EQ(log.lines, std::vector<std::string>{c.line});
        EXPECT_EQ(loader->isLandhavenLevel(), c.signedLevel);
        EXPECT_TRUE(loader->hasContent());
        // The scene's settings, read before the cut in two of the cases, are kept.
        EXPECT_EQ(loader->gameScreenSize(), c.signedLevel ? engine::Size(480, 320) : engine::Size());
    }
}

// The loader keeps the parts of the file it builds from by moving them out of the parsed tree:
// beyond what reading the file makes, it makes only its own few containers (the images table, an
// empty array for each part a file lacks) and a value per image, never a copy of the tree.
TEST_F(LoaderBuild, LoadingCopiesNothingOfTheParsedFile) {
    constexpr int kLoadersOwn = 12;
    for (const char* file : {"basic.plhs", "many_sprites.plhs", "scrolling.plhs"}) {
        SCOPED_TRACE(file);
        const std::string text = zdtest::readFile(std::string(ZD_TEST_DATA_DIR) + "/levels/fixtures/" + file);
        const auto constructed = [] {
            // These must count constructions and not living objects: the tree below is gone before
            // the second reading, yet the difference has to show what one read makes.
            return std::array<int, 3>{levels::LHDictionary::numberOfDicts, levels::LHArray::numberOfArrays,
                                      levels::LHObject::numberOfObjects};
        };
        const std::array<int, 3> beforeRead = constructed();
        {
            levels::LHDictionary root;
            levels::readPlistText(text, root);
            ASSERT_GT(root.count(), 0u);
        }
        const std::array<int, 3> beforeLoad = constructed();
        // Nothing is built, so objects made for sprites or joints cannot blur the count.
        load(file, false);
        const std::array<int, 3> afterLoad = constructed();
        for (std::size_t kind = 0; kind < 3; ++kind) {
            SCOPED_TRACE(kind);
            // If reading makes 100 dictionaries, the load may make at most 112, while a copy of
            // the tree would bring it to about 200. Each kind has its own bound, so few arrays
            // cannot hide many dictionaries.
            EXPECT_LE(afterLoad[kind] - beforeLoad[kind], beforeLoad[kind] - beforeRead[kind] + kLoadersOwn);
        }
    }
}

TEST_F(LoaderBuild, GeneratedNamesRunAcrossLoaders) {
    load("basic.plhs");
    // Earlier tests in the process may have moved the counter, so its present value is the base
    // for the names below.
    const int first = LHSettings::sharedInstance()->bodyIdCounter;
    LHSprite* a = loader->newPhysicalBatchSpriteWithUniqueName("coin");
    LHSprite* b = loader->newPhysicalBatchSpriteWithUniqueName("coin");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(a->getUniqueName(), "coin_LH_NEW_BATCH_BODY_" + std::to_string(first));
    EXPECT_EQ(b->getUniqueName(), "coin_LH_NEW_BATCH_BODY_" + std::to_string(first + 1));
    ASSERT_NE(a->getBody(), nullptr);
    EXPECT_EQ(a->getBody()->GetType(), b2_dynamicBody);  // a type 3 template still gets a body
    // Batch copies have to hang under the batch node of their own sheet, since that node draws
    // them.
    EXPECT_EQ(a->getParent(), loader->batchNodeForFile("sheet.png")->getSpriteBatchNode());
    EXPECT_EQ(loader->spriteWithUniqueName(a->getUniqueName()), a);

    // The sprites a and b came from the loader that this call releases, so they are not used again
    // below.
    load("basic.plhs");  // a second level in the same process
    LHSprite* batchSprite = loader->newBatchSpriteWithUniqueName("coin");
    LHSprite* body = loader->newPhysicalSpriteWithUniqueName("coin");
    LHSprite* plain = loader->newSpriteWithUniqueName("coin");
    ASSERT_TRUE(batchSprite && body && plain);
    EXPECT_EQ(batchSprite->getUniqueName(), "coin_LH_NEW_BATCH_SPRITE_" + std::to_string(first + 2));
    EXPECT_EQ(body->getUniqueName(), "coin_LH_NEW_BODY_" + std::to_string(first + 3));
    EXPECT_EQ(plain->getUniqueName(), "coin_LH_NEW_SPRITE_" + std::to_string(first + 4));
    EXPECT_EQ(batchSprite->getBody(), nullptr);
    EXPECT_NE(body->getBody(), nullptr);
    // The plain copy comes without a parent, so the caller has to add it to a node before it can
    // be drawn.
    EXPECT_EQ(plain->getParent(), nullptr);
    EXPECT_EQ(loader->newPhysicalBatchSpriteWithUniqueName("nobody"), nullptr);
    EXPECT_EQ(loader->newBatchSpriteWithUniqueName("nobody"), nullptr);
    EXPECT_EQ(loader->newPhysicalSpriteWithUniqueName("nobody"), nullptr);
    EXPECT_EQ(loader->newSpriteWithUniqueName("nobody"), nullptr);
    // The four failed requests use up no number: two copies from the first level and three from
    // the second make five.
    EXPECT_EQ(LHSettings::sharedInstance()->bodyIdCounter, first + 5);
}
