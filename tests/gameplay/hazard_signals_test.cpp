// The warning marks at the view's edges: which hazards give one (near above or below the view,
// within its width, not yet passed), at which edge and where along it, when they go (in view,
// passed, too far), how close marks merge; the mark node showing and hiding them; and a run
// marking a hazard hung over its view until it comes in or is passed.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/services/file_access.h"
#include "gameplay/zd_hazard_signal_node.h"
#include "gameplay/zd_hazard_signals.h"
#include "gameplay_fixture.h"
#include "tests/support/log_capture.h"
#include "tests/support/scratch_dir.h"

namespace {

using Signals = std::vector<ZDHazardSignal>;

// The view from x 1000 to 1480 and y 100 to 420; the airplane 75 points in from its left edge.
const engine::Rect kView{{1000, 100}, {480, 320}};
// A world x, like the hazards and the view; the marks that find returns are measured from the
// view's left edge instead.
constexpr float kAirplaneX = 1075;

// The corner is the lower left one and y grows upwards, so a box at y 450 lies above the view's
// top at 420.
engine::Rect box(float x, float y, float w, float h) { return {{x, y}, {w, h}}; }

// An empty expected list means that the hazard gives no mark.
struct OneHazard {
    const char* what;
    engine::Rect hazard;
    Signals expected;
};

// A mark's x is the hazard's centre less the view's left edge: 1200 + 20 - 1000 = 220. The reach
// runs from the view's edge to the hazard's nearer side and is inclusive, so one point more gives
// nothing. A hazard is passed once its right side is behind the airplane: 1070 is behind 1075,
// 1090 is not. In the last case the centre would be at 490, outside the 480 wide view, so the mark
// is held at the edge margin.
const OneHazard kOneHazard[] = {
    {"just above the top edge", box(1200, 450, 40, 30), {{220, ZDViewEdge::Top}}},
    {"just below the bottom edge", box(1300, 8, 16, 72), {{308, ZDViewEdge::Bottom}}},
    {"its edge at the reach", box(1200, 420 + ZDHazardSignals::kReach, 40, 30), {{220, ZDViewEdge::Top}}},
    {"a little past the reach", box(1200, 421 + ZDHazardSignals::kReach, 40, 30), {}},
    {"far below", box(1200, 100 - ZDHazardSignals::kReach - 41, 40, 40), {}},
    {"showing at the top", box(1200, 410, 40, 30), {}},
    {"showing at the bottom", box(1200, 60, 40, 50), {}},
    {"wholly in view", box(1200, 200, 40, 40), {}},
    {"passed by the airplane", box(1010, 450, 60, 30), {}},
    {"under the airplane, not yet passed", box(1060, 450, 30, 30), {{75, ZDViewEdge::Top}}},
    {"ahead, beyond the view's right side", box(1490, 450, 40, 30), {}},
    {"reaching into the right side", box(1470, 450, 40, 30), {{480 - ZDHazardSignals::kEdgeMargin, ZDViewEdge::Top}}},
};

TEST(HazardSignals, OneHazardIsMarkedOnlyWhileNearAnEdgeWithinTheViewAndAhead) {
    for (const OneHazard& c : kOneHazard) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ZDHazardSignals::find({c.hazard}, kView, kAirplaneX), c.expected);
    }
}

// The result does not follow the input order: the top marks come first, from left to right, then
// the bottom ones. The hazard at 300 is 20 from the mark at 280 and joins it without shifting it.
// The one at 350 is measured from 280, not from the merged 300, and exactly 70 is enough for a
// mark of its own.
TEST(HazardSignals, MarksCloserThanOneMarkMergeAndEachEdgeKeepsItsOwn) {
    const std::vector<engine::Rect> hazards = {
        box(1290, 460, 20, 20),  // after the next one along the top: merged into it
        box(1270, 450, 20, 20),  // x 280
        box(1340, 450, 20, 20),  // x 350, a mark's width away: its own
        box(1270, 30, 20, 20),   // the bottom edge at the same x as the top one
    };
    const Signals expected = {{280, ZDViewEdge::Top}, {350, ZDViewEdge::Top}, {280, ZDViewEdge::Bottom}};
    EXPECT_EQ(ZDHazardSignals::find(hazards, kView, kAirplaneX), expected);
    EXPECT_TRUE(ZDHazardSignals::find({}, kView, kAirplaneX).empty());
}

// A tag outside the hazard group gives no mark however near its sprite is, and that includes
// missiles and their boxes.
TEST(HazardSignals, OnlyTheTagsThatWreckTheAirplaneAreHazards) {
    for (int tag : {FIXED_OBJECT, BALL, TARGET, FAN}) EXPECT_TRUE(ZDHazardSignals::isHazardTag(tag)) << tag;
    for (int tag : {DEFAULT_TAG, GROUND, COIN, AIRPLANE, FINISH_LEVEL, WHEATERVANE, MISSILE, PICKED_UP, TOP_SCREEN,
                    MYSTERY_BOX, MISSILE_BOX, MAGNET}) {
        EXPECT_FALSE(ZDHazardSignals::isHazardTag(tag)) << tag;
    }
}

// Looks at visibility, not at the number of children, so a mark that is hidden but still attached
// does not count. Marks come back in child order, which the next test matches to the order of the
// signals.
std::vector<const engine::Node*> visibleMarks(const ZDHazardSignalNode& node) {
    std::vector<const engine::Node*> shown;
    for (const engine::Node* child : node.getChildren()) {
        if (child->isVisible()) shown.push_back(child);
    }
    return shown;
}

// The second argument of show is the view's height. A top mark hangs with its upper side at 320
// and a bottom mark stands on 0, each centred on its signal's x.
TEST(HazardSignalNode, ShowsOneMarkPerSignalAgainstItsEdgeAndHidesThemWhenGone) {
    engine::RefPtr<ZDHazardSignalNode> node(ZDHazardSignalNode::create());
    node->show({{100, ZDViewEdge::Top}, {300, ZDViewEdge::Bottom}}, 320);
    const std::vector<const engine::Node*> marks = visibleMarks(*node);
    // Fatal on a mismatch, because the lines below index both marks.
    ASSERT_EQ(marks.size(), 2u);
    const engine::Rect top = marks[0]->boundingBox(), bottom = marks[1]->boundingBox();
    EXPECT_FLOAT_EQ(top.midX(), 100);
    EXPECT_FLOAT_EQ(top.maxY(), 320);
    EXPECT_FLOAT_EQ(bottom.midX(), 300);
    EXPECT_FLOAT_EQ(bottom.minY(), 0);
    EXPECT_EQ(node->shown().size(), 2u);

    // Each call replaces the last set: with one signal after two, the second mark must go and the
    // first must move to 50.
    node->show({{50, ZDViewEdge::Top}}, 320);
    ASSERT_EQ(visibleMarks(*node).size(), 1u);
    EXPECT_FLOAT_EQ(visibleMarks(*node)[0]->boundingBox().midX(), 50);
    node->show({}, 320);
    EXPECT_TRUE(visibleMarks(*node).empty());
    EXPECT_TRUE(node->shown().empty());
}

TEST(HazardSignalNode, WithoutItsPictureShowsNoMarkAndSaysSoOnce) {
    engine::FileAccess& files = engine::FileAccess::shared();
    // The search paths are shared by the whole process, so they are kept here and put back before
    // the checks; otherwise later tests would find no pictures.
    const std::vector<std::string> resources = files.searchPaths();
    const zdtest::ScratchDir empty;
    // An empty folder as the sole search path makes the picture impossible to find. The node is
    // created after this, so it cannot have loaded the picture earlier.
    files.setSearchPaths({empty.path().string()});
    zdtest::LogCapture log;
    engine::RefPtr<ZDHazardSignalNode> node(ZDHazardSignalNode::create());
    // Two signals over three frames give six occasions to complain, yet one line is allowed.
    for (int frame = 0; frame < 3; ++frame) node->show({{100, ZDViewEdge::Top}, {200, ZDViewEdge::Top}}, 320);
    files.setSearchPaths(resources);
    EXPECT_TRUE(node->shown().empty());
    EXPECT_TRUE(node->getChildren().empty());
    // Searches for the picture's name within each line, so the wording of the message may change.
    const auto mentions = std::count_if(log.lines.begin(), log.lines.end(), [](const std::string& line) {
        return line.find(ZDHazardSignalNode::kTopPicture) != std::string::npos;
    });
    EXPECT_EQ(mentions, 1);
}

}  // namespace

namespace gameplaytest {
namespace {

// Reads the marks a flying run shows. They are refreshed as frames are played, so a test moves or
// places a sprite, plays a frame and then looks.
class HazardSignalsInFlight : public GamePlayTest {
protected:
    const Signals& shown() const { return layer->getHazardSignals()->shown(); }
    float airplaneX() const { return run().airplane()->getPosition().x; }
    // The camera's eye is the view's lower left corner here: its x is the left side, and its y
    // plus the window height gives the top.
    float viewLeft() const { return layer->getCamera()->eye().x; }
};

TEST_F(HazardSignalsInFlight, AHazardOverTheViewIsMarkedUntilItComesInOrIsPassed) {
    ASSERT_TRUE(shown().empty()) << "nothing laid yet but the templates behind the start";
    const float viewTop = layer->getCamera()->eye().y + engine::Director::getInstance()->getWinSize().height;
    // 200 points ahead and 80 above the top: within the view's width and within reach.
    levels::LHSprite* target = place("default_target_bottom", TARGET, {airplaneX() + 200, viewTop + 80});
    ASSERT_NE(target, nullptr);
    runFrames(1);
    ASSERT_EQ(shown().size(), 1u);
    EXPECT_EQ(shown()[0].edge, ZDViewEdge::Top);
    // The mark's x is the target's world x less the camera's, so it slides left as the run flies
    // on.
    EXPECT_NEAR(shown()[0].x, target->getPosition().x - viewLeft(), 1);

    target->transformPosition({airplaneX() + 200, viewTop - 60});
    runFrames(1);
    EXPECT_TRUE(shown().empty()) << "in view";

    // The same height that gave a mark before, now behind the airplane, so being passed is what
    // takes the mark away.
    target->transformPosition({airplaneX() - 100, viewTop + 80});
    runFrames(1);
    EXPECT_TRUE(shown().empty()) << "passed";
}

// The pickups hang nearer to the view than the fan does, so distance cannot be why they give no
// mark.
TEST_F(HazardSignalsInFlight, PickupsGiveNoMarkAndNeitherDoesAHazardOnceTheAirplaneIsDown) {
    const float viewTop = layer->getCamera()->eye().y + engine::Director::getInstance()->getWinSize().height;
    place("default_mystery_box", MYSTERY_BOX, {airplaneX() + 150, viewTop + 40});
    place("default_magnet", MAGNET, {airplaneX() + 250, viewTop + 40});
    runFrames(1);
    EXPECT_TRUE(shown().empty());
    // The counterpart to the pickups: one mark now appears, which shows that marking was at work
    // all along.
    place("default_fan", FAN, {airplaneX() + 300, viewTop + 60});
    runFrames(1);
    EXPECT_EQ(shown().size(), 1u);
    // The fan stays where it was, so the death alone accounts for the mark going.
    layer->killAirplane(false);
    runFrames(1);
    EXPECT_TRUE(shown().empty());
}

}  // namespace
}  // namespace gameplaytest
