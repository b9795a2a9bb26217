// The camera that follows the airplane, the HUD riding with it, the airplane's companions and the
// scenery's scroll speeds.
#include <algorithm>
#include <vector>

#include "flight_fixture.h"
#include "levels/lh_parallax_node.h"

namespace gameplaytest {
namespace {

// Checks what the layer moves along with the airplane: the view, the HUD, the smoke, the shadow,
// the walls and the scrolling scenery. Most tests place the airplane or the view by hand, run
// updateCamera or a tick, and read the positions back. A climb is measured from
// previousAirplanePosition, so the tests set that before the move they want to see. SceneryTiles
// builds on the same fixture: it starts a run at a given speed, plays many frames and measures the
// gaps between neighbouring tiles, also while tiles wrap.
class CameraBackgroundTest : public FlightTest {
protected:
    engine::Camera* camera() const { return layer->getCamera(); }
    // Moves eye and centre to the same height, so the view does not tilt; x and z stay as they
    // were.
    void viewAtHeight(float y) const {
        const engine::Vec3 eye = camera()->eye(), centre = camera()->center();
        camera()->setEye(eye.x, y, eye.z);
        camera()->setCenter(centre.x, y, centre.z);
    }
    void airplaneAt(float y) const {
        levels::LHSprite* plane = run().airplane();
        plane->transformPosition({plane->getPosition().x, y});
    }
    // A missing layer is recorded as a failure and read as 0, so the loop over the layers goes on.
    // Where 0 is the expected speed, only the check in here would notice the missing layer.
    float layerSpeed(const char* name) const {
        levels::LHParallaxNode* node = run().loader()->parallaxNodeWithUniqueName(name);
        EXPECT_NE(node, nullptr) << name;
        return node ? node->getSpeed() : 0;
    }
};

TEST_F(CameraBackgroundTest, TheViewKeepsTheAirplaneNearTheLeftEdgeAndTheHudOnScreen) {
    runSeconds(2);
    const engine::Vec3 eye = camera()->eye();
    // With the airplane at x 400, for example, the view's eye would be at 325.
    EXPECT_FLOAT_EQ(eye.x, run().airplane()->getPosition().x - flight().distanceFromBorder());
    EXPECT_FLOAT_EQ(flight().distanceFromBorder(), 75);
    EXPECT_EQ(camera()->center().x, eye.x);
    EXPECT_EQ(hud()->getPosition(), (engine::Point{eye.x, eye.y}));
}

TEST_F(CameraBackgroundTest, TheViewFollowsClimbsOneToOneInTheUpperThird) {
    airplaneAt(250);
    // Has to sit between the two moves: the climb then counts as 260 - 250 = 10, without the jump
    // to 250.
    flight().previousAirplanePosition() = run().airplane()->getPosition();
    airplaneAt(260);
    const float before = camera()->eye().y;
    layer->updateCamera(kFrame);
    EXPECT_FLOAT_EQ(camera()->eye().y, before + 10);
    EXPECT_FLOAT_EQ(camera()->center().y, before + 10);
}

TEST_F(CameraBackgroundTest, TheViewSinksTwoPointsAFrameDownToItsStartHeight) {
    const float floor = flight().initialCameraCenter().y;
    // An odd distance above the floor: steps of two go 9, 7, 5, 3, 1, and the next must stop at 0
    // rather than pass to -1.
    viewAtHeight(floor + 9);
    airplaneAt(150);  // in the lower two thirds
    // Equal positions mean no climb, so only the sinking moves the view.
    flight().previousAirplanePosition() = run().airplane()->getPosition();
    layer->updateCamera(kFrame);
    EXPECT_FLOAT_EQ(camera()->eye().y, floor + 7);
    for (int i = 0; i < 10; ++i) layer->updateCamera(kFrame);
    EXPECT_FLOAT_EQ(camera()->eye().y, floor);

    airplaneAt(20);  // a drop far below never takes the view under its start
    layer->updateCamera(kFrame);
    EXPECT_FLOAT_EQ(camera()->eye().y, floor);
}

TEST_F(CameraBackgroundTest, AfterDeathTheViewHoldsAndTheAirplaneDriftsAcross) {
    runSeconds(1);
    layer->killAirplane(false);
    const float freeze = flight().cameraFreezeX();
    levels::LHSprite* plane = run().airplane();
    // Without the freeze, an airplane 300 points further back would pull the view back with it.
    plane->transformPosition({plane->getPosition().x - 300, plane->getPosition().y});
    layer->updateCamera(kFrame);
    EXPECT_FLOAT_EQ(camera()->eye().x, freeze);  // never back

    // The distance needs (250 - 75) / 5 = 35 frames, so 40 frames also show that it stops growing.
    for (int i = 0; i < 40; ++i) layer->tick(kFrame);
    EXPECT_FLOAT_EQ(flight().distanceFromBorder(), 250);  // 75 + 5 a frame, then it stops
}

TEST_F(CameraBackgroundTest, CompanionsFollowTheAirplane) {
    levels::LHSprite* smoke = run().loader()->spriteWithUniqueName("airplane_smoke");
    levels::LHSprite* shadow = run().loader()->spriteWithUniqueName("airplane_shadow");
    levels::LHSprite* walls = run().loader()->spriteWithUniqueName("bg_walls_game");
    ASSERT_TRUE(smoke && shadow && walls);

    // The companions are placed during the tick, so their positions are compared with the
    // airplane's after it.
    layer->tick(kFrame);
    const engine::Point at = run().airplane()->getPosition();
    EXPECT_FALSE(smoke->isNodeVisible());
    EXPECT_EQ(smoke->getPosition(), (engine::Point{at.x - 50, at.y}));
    EXPECT_EQ(shadow->getPosition(), (engine::Point{at.x, 17.5f}));
    // The shadow loses a tenth of its scale per metre of height above 17.5: two metres up gives
    // (10 - 2) / 10 = 0.8.
    const float metresUp = (at.y - 17.5f) / run().loader()->pointsToMeterRatio();
    EXPECT_NEAR(shadow->getScaleX(), (10 - metresUp) / 10, 1e-3f);
    // The walls follow the view, not the airplane, offset by half their own width.
    EXPECT_FLOAT_EQ(walls->getPosition().x, camera()->eye().x + walls->boundingBox().size.width / 2);

    layer->touchesBegan({});
    layer->tick(kFrame);
    EXPECT_TRUE(smoke->isNodeVisible());
}

TEST_F(CameraBackgroundTest, SceneryScrollsWithTheGameSpeed) {
    struct Case {
        const char* layerName;
        float atSpeed6;
        float afterGameSpeed12;
    };
    // The three hill layers move at -0.5, -0.475 and -0.45 of the speed, so 6 gives -3, -2.85 and
    // -2.7. The clouds use -0.5 too. bg_grass_04 and bg_grass_05 keep a fixed speed that does not
    // grow with the game's.
    const Case cases[] = {
        {"bg_grass_01", -3, -6},     {"bg_grass_02", -2.85f, -5.7f}, {"bg_grass_03", -2.7f, -5.4f},
        {"bg_grass_04", 0.003f, 0.003f}, {"bg_grass_05", 1.5f, 1.5f},    {"bg_clouds_01", -3, -6},
        {"bg_clouds_02", -3, -6},
    };
    layer->setParallaxesSpeed(6);
    for (const Case& c : cases) EXPECT_NEAR(layerSpeed(c.layerName), c.atSpeed6, 1e-5f) << c.layerName;
    EXPECT_FLOAT_EQ(airplaneBody()->GetLinearVelocity().x, 6);

    layer->setGameSpeed(12);
    for (const Case& c : cases) EXPECT_NEAR(layerSpeed(c.layerName), c.afterGameSpeed12, 1e-5f) << c.layerName;
    EXPECT_FLOAT_EQ(record()->getSpeed(), 12);

    // Zero stops the fixed-speed layers as well, but unlike the 6 above it is not passed on to the
    // airplane's body.
    layer->setParallaxesSpeed(0);
    for (const Case& c : cases) EXPECT_EQ(layerSpeed(c.layerName), 0) << c.layerName;
    EXPECT_FLOAT_EQ(airplaneBody()->GetLinearVelocity().x, 12);  // the airplane flies on
    EXPECT_FLOAT_EQ(record()->getSpeed(), 12);
}

// The scenery's tiles at every speed a run flies: they meet or overlap, also after wrapping.
class SceneryTiles : public CameraBackgroundTest {
public:
    // How each case sets the run going.
    void normalSpeed() {}
    // One weathervane takes the first airplane from 5 to 10, and three take it to 15.
    void doubleSpeed() { takeWeathervanes(1); }
    void turboWind() { takeWeathervanes(3); }
    // The balance is set before the use, so that there is one head start to use.
    void headStart() {
        setGoodBalance(ITEM_HEADSTART, 1);
        layer->useHeadStart();
    }
    void megaHeadStart() {
        setGoodBalance(ITEM_MEGAHEADSTART, 1);
        layer->useMegaHeadStart();
    }

protected:
    static constexpr const char* kHills[] = {"bg_grass_01", "bg_grass_02", "bg_grass_03"};
    static constexpr const char* kLayers[] = {"bg_grass_01", "bg_grass_02", "bg_grass_03", "bg_grass_04",
                                              "bg_grass_05", "bg_clouds_01", "bg_clouds_02"};

    // Places each vane ahead of the airplane's present position and delivers the contact by hand,
    // so the series builds up without flying to them.
    void takeWeathervanes(int count) {
        for (int i = 0; i < count; ++i) {
            levels::LHSprite* plane = run().airplane();
            levels::LHSprite* vane =
                place("default_wheatervane_1", WHEATERVANE, plane->getPosition() + engine::Point{200, 0});
            layer->airplaneWheatervaneCollision(airplaneTouches(vane));
        }
    }

    // The name must belong to a layer of the loaded level, since the result is dereferenced
    // unchecked.
    levels::LHParallaxNode& scenery(const char* name) const {
        return *run().loader()->parallaxNodeWithUniqueName(name);
    }

    // A frame as the engine plays it once the intro's timers are held: the run's step, then the
    // visit that scrolls the scenery.
    void playFrame() const {
        layer->tick(kFrame);
        for (const char* name : kLayers) scenery(name).updateMembers();
    }

    // Wrapping changes which tile stands first on screen, so the boxes are sorted by their left
    // edge; only then are neighbours in the vector neighbours in the scenery.
    static std::vector<engine::Rect> boxesLeftToRight(const levels::LHParallaxNode& node) {
        std::vector<engine::Rect> boxes;
        for (const engine::Node* member : node.spritesInNode()) boxes.push_back(member->boundingBox());
        std::sort(boxes.begin(), boxes.end(),
                  [](const engine::Rect& a, const engine::Rect& b) { return a.origin.x < b.origin.x; });
        return boxes;
    }

    // The widest gap between neighbouring tiles (negative: every pair overlaps) and the deepest
    // overlap.
    static std::pair<float, float> widestGapAndDeepestOverlap(const levels::LHParallaxNode& node) {
        const std::vector<engine::Rect> boxes = boxesLeftToRight(node);
        // The low start lets the first real gap replace it, even a negative one. With fewer than
        // two tiles the result stays -1e9 and 0.
        float widest = -1e9f, deepest = 0;
        for (std::size_t i = 1; i < boxes.size(); ++i) {
            // Left edge minus the previous right edge: a tile from 0 to 480 followed by one at
            // 479.5 gives -0.5, an overlap, while one at 481 gives 1, a hole.
            const float gap = boxes[i].origin.x - (boxes[i - 1].origin.x + boxes[i - 1].size.width);
            widest = std::max(widest, gap);
            deepest = std::min(deepest, gap);
        }
        return {widest, deepest};
    }

    // Returns the node itself, so that a caller can tell when another tile has become the
    // leftmost. The layer must have at least one tile.
    static const engine::Node* leftmost(const levels::LHParallaxNode& node) {
        const std::vector<engine::Node*> members = node.spritesInNode();
        return *std::min_element(members.begin(), members.end(), [](const engine::Node* a, const engine::Node* b) {
            return a->getPosition().x < b->getPosition().x;
        });
    }
};

TEST_F(SceneryTiles, MeetOrOverlapAtEverySpeedAndAcrossTheirWraps) {
    struct Case {
        const char* name;
        void (SceneryTiles::*start)();
        float airplaneSpeed;  // the first airplane's, normally 5
    };
    const Case cases[] = {
        {"normal", &SceneryTiles::normalSpeed, 5},      {"double speed", &SceneryTiles::doubleSpeed, 10},
        {"head start", &SceneryTiles::headStart, 51},   {"mega head start", &SceneryTiles::megaHeadStart, 101},
        {"turbo wind", &SceneryTiles::turboWind, 15},
    };
    constexpr int kFrames = 1500;  // long enough for every hill layer to wrap at the normal speed
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Gives each speed a new run. The framework has already called SetUp once and calls
        // TearDown at the end, so the calls stay paired.
        TearDown();
        SetUp();
        (this->*c.start)();
        // Stops here if the start did not take effect, as the tiles would then be measured at the
        // wrong speed.
        ASSERT_FLOAT_EQ(record()->getSpeed(), c.airplaneSpeed);

        std::vector<const engine::Node*> hindmost;
        // Taken before the first frame, so a wrap in that frame counts too.
        for (const char* name : kHills) hindmost.push_back(leftmost(scenery(name)));
        std::vector<int> wraps(std::size(kHills), 0);
        float widest = -1e9f, deepest = 0;
        for (int frame = 0; frame < kFrames; ++frame) {
            playFrame();
            for (const char* name : kLayers) {
                const auto [gap, overlap] = widestGapAndDeepestOverlap(scenery(name));
                widest = std::max(widest, gap);
                deepest = std::min(deepest, overlap);
            }
            for (std::size_t i = 0; i < std::size(kHills); ++i) {
                const engine::Node* now = leftmost(scenery(kHills[i]));
                // When the leftmost tile jumps to the right end, the next one takes its place, so
                // a change of node is a wrap.
                if (now != hindmost[i]) ++wraps[i];
                hindmost[i] = now;
            }
        }
        EXPECT_TRUE(layer->isAirplaneAlive());
        // Covers all seven layers over all frames: a single positive gap would be a hole in the
        // scenery.
        EXPECT_LE(widest, 0.0f);
        EXPECT_GE(deepest, -1.0f);  // a sliver, not a visible step in the hills
        // Without a wrap the gap checks would never have seen a tile jump, so each hill layer must
        // have wrapped at least once.
        for (std::size_t i = 0; i < std::size(kHills); ++i) EXPECT_GT(wraps[i], 0) << kHills[i];
    }
}

}  // namespace
}  // namespace gameplaytest
