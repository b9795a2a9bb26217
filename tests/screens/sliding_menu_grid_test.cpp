/*
 * Drives a sliding grid of menu items with made-up touches and checks where it moves, which page
 * it reports and which items it activates. Tests build their grid on a scene that is already
 * running and, where touches matter, send them through the director's touch dispatcher, so
 * claiming and priority are exercised along with the grid's own handling. Touch places are given
 * as GL points and turned into UI points on the way in. Taps on grid items come back through one
 * receiver as item addresses. The director is a singleton, so each test ends by resetting it.
 */
#include "screens/sliding_menu_grid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/ref_ptr.h"
#include "engine/nodes/menu.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "tests/support/log_capture.h"
#include "tests/support/point_near.h"

namespace {

// Half of this is 50, so a finger 60 or more points beside an item's centre misses it. The drag
// tests rely on that to scroll without touching an item.
constexpr float kItemWidth = 100;
constexpr float kItemHeight = 40;

// The receiver of item callbacks.
class Receiver : public engine::Ref {
public:
    Receiver() = default;
    void onTap(engine::Ref* sender) { taps.push_back(sender); }
    std::vector<engine::Ref*> taps;
};

// Claims whatever touch reaches it and counts it, so `seen` stays at 0 as long as somebody ahead
// of it swallows the touches.
class RecordingDelegate : public engine::TargetedTouchDelegate {
public:
    bool touchBegan(engine::Touch*) override {
        ++seen;
        return true;
    }
    int seen = 0;
};

class SlidingMenuGridTest : public testing::Test {
protected:
    void SetUp() override {
        scene_ = engine::Scene::create();
        director_->runWithScene(scene_);
        director_->drawScene(kFrame);
    }
    void TearDown() override {
        // other_ is a member of the fixture, so the dispatcher has to let go of it before the
        // fixture dies. Only one test registers it; in the others there is nothing to remove.
        director_->getTouchDispatcher()->removeDelegate(&other_);
        director_->reset();
    }

    std::vector<engine::MenuItem*> makeItems(int count) {
        std::vector<engine::MenuItem*> items;
        for (int i = 0; i < count; ++i) {
            engine::Node* picture = engine::Node::create();
            picture->setContentSize({kItemWidth, kItemHeight});
            items.push_back(engine::ImageMenuItem::create(picture, nullptr, nullptr, &receiver_,
                                                          engine::menuSelector(&Receiver::onTap)));
        }
        return items;
    }

    // A grid of `count` items on the running scene.
    SlidingMenuGrid* addGrid(int count, int cols, int rows, engine::Point origin, engine::Point spacing,
                             bool vertical) {
        // Replaces the previous items: after a second addGrid in one test, items_ names the items
        // of the newer grid only.
        items_ = makeItems(count);
        SlidingMenuGrid* grid = SlidingMenuGrid::menuWithItemArray(items_, cols, rows, origin, spacing, vertical);
        scene_->addChild(grid);
        return grid;
    }

    // The design point (GL, origin bottom left) of the centre of an item as it stands now.
    static engine::Point centreOf(const engine::MenuItem* item) {
        // Works from the item's own content box, so the anchor, the scroll position and any parent
        // scale are all accounted for. The result goes stale once the grid moves.
        const engine::Size size = item->getContentSize();
        return item->convertToWorldSpace({size.width / 2, size.height / 2});
    }

    engine::Touch* touchAt(engine::Point gl) {
        // touches_ keeps a reference to each touch, so the raw pointer handed out stays valid for
        // the rest of the test.
        touches_.emplace_back(engine::Touch::create(1, director_->convertToUI(gl)));
        return touches_.back().get();
    }
    void moveTo(engine::Touch* touch, engine::Point gl) {
        touch->moveTo(director_->convertToUI(gl));
        director_->getTouchDispatcher()->touchesMoved({touch});
    }
    void began(engine::Touch* touch) { director_->getTouchDispatcher()->touchesBegan({touch}); }
    void ended(engine::Touch* touch) { director_->getTouchDispatcher()->touchesEnded({touch}); }

    // Drags from `from` by `dy` in steps of 10 points, then lifts.
    void dragVertically(engine::Point from, float dy) {
        engine::Touch* touch = touchAt(from);
        began(touch);
        // A dy of 200 gives 20 steps. Each place is computed from the start instead of being added
        // up, so the last one is the full dy away. Below 10 points there are no steps, and the
        // drag becomes a plain tap.
        const int steps = static_cast<int>(std::fabs(dy) / 10);
        for (int i = 1; i <= steps; ++i) moveTo(touch, {from.x, from.y + dy * static_cast<float>(i) / steps});
        ended(touch);
    }

    static constexpr float kFrame = 1.0f / 60.0f;
    engine::Director* director_ = engine::Director::getInstance();
    engine::Scene* scene_ = nullptr;
    Receiver receiver_;
    RecordingDelegate other_;
    zdtest::LogCapture log_;  // every touch logs a few lines
    std::vector<engine::MenuItem*> items_;
    std::vector<engine::RefPtr<engine::Touch>> touches_;
};

TEST_F(SlidingMenuGridTest, SevenItemsInOneColumnStackDownwardsOnOneFullPage) {
    SlidingMenuGrid* grid = addGrid(7, 1, 7, {240, 300}, {0, 100}, true);
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->getPosition(), (engine::Point{240, 300}));
    EXPECT_EQ(grid->getPageCount(), 1);
    EXPECT_EQ(grid->getCurrentPage(), 0);
    ASSERT_EQ(grid->getItemsLayer()->getChildrenCount(), 7u);
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(items_[i]->getPosition(), (engine::Point{0, -100.0f * static_cast<float>(i)})) << i;
        EXPECT_EQ(items_[i]->getTag(), i + 1);
        EXPECT_EQ(items_[i]->getParent(), grid->getItemsLayer());
    }
    EXPECT_EQ(grid->getLastItemPosition(), (engine::Point{0, -600}));
}

TEST_F(SlidingMenuGridTest, FiveItemsInTwoByTwoLeaveAPartialPageUncounted) {
    SlidingMenuGrid* grid = addGrid(5, 2, 2, {0, 0}, {120, 50}, false);
    const float window = director_->getWinSize().width;
    // Items fill a page from left to right, then downwards. The fifth starts a second page one
    // window width to the right, but 5 items in pages of 4 make only one full page, and only full
    // pages are counted.
    const std::vector<engine::Point> expected = {{0, 0}, {120, 0}, {0, -50}, {120, -50}, {window, 0}};
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(items_[i]->getPosition(), expected[i]) << i;
    EXPECT_EQ(grid->getPageCount(), 1);
}

TEST_F(SlidingMenuGridTest, AnEmptyListGivesAnEmptyGridWithoutPages) {
    SlidingMenuGrid* grid = addGrid(0, 1, 3, {10, 10}, {0, 100}, true);
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->getPageCount(), 0);
    EXPECT_EQ(grid->getItemsLayer()->getChildrenCount(), 0u);
}

TEST_F(SlidingMenuGridTest, ATapHighlightsItsItemAndActivatesItOnceOnLifting) {
    addGrid(3, 1, 3, {240, 250}, {0, 100}, true);
    engine::Touch* tap = touchAt(centreOf(items_[1]));
    began(tap);
    EXPECT_TRUE(items_[1]->isSelected());
    EXPECT_TRUE(receiver_.taps.empty());
    ended(tap);
    EXPECT_FALSE(items_[1]->isSelected());
    EXPECT_EQ(receiver_.taps, (std::vector<engine::Ref*>{items_[1]}));
}

TEST_F(SlidingMenuGridTest, ATouchThatLeavesEveryItemActivatesNothing) {
    addGrid(3, 1, 3, {240, 250}, {0, 100}, true);
    const engine::Point start = centreOf(items_[0]);
    engine::Touch* touch = touchAt(start);
    began(touch);
    // 150 points is well past the half width of 50. The height stays the same, so the item is
    // still at `start` when the finger comes back.
    moveTo(touch, {start.x + 150, start.y});  // beside the column
    EXPECT_FALSE(items_[0]->isSelected());
    moveTo(touch, start);  // back over the item: the tap stays given up
    ended(touch);
    EXPECT_TRUE(receiver_.taps.empty());
    for (engine::MenuItem* item : items_) EXPECT_FALSE(item->isSelected());
}

TEST_F(SlidingMenuGridTest, AFollowedDragEndingOverTheItemsActivatesTheItemTouchedFirst) {
    SlidingMenuGrid* grid = addGrid(7, 1, 7, {240, 250}, {0, 100}, true);
    grid->setSnapToPages(false);
    const engine::Point start = centreOf(items_[0]);
    engine::Touch* touch = touchAt(start);
    began(touch);
    // Six moves of 5 points carry the grid from 250 to 280. The item travels along under the
    // finger, which is why it is still selected and the lift counts as a tap on it.
    for (float dy = 5; dy <= 30; dy += 5) moveTo(touch, {start.x, start.y + dy});
    EXPECT_NEAR(grid->getPosition().y, 280, 0.01);
    EXPECT_TRUE(items_[0]->isSelected());
    ended(touch);
    EXPECT_EQ(receiver_.taps, (std::vector<engine::Ref*>{items_[0]}));
    EXPECT_EQ(grid->getCurrentPage(), 0);
}

TEST_F(SlidingMenuGridTest, FreeScrollingStopsAtBothLimits) {
    SlidingMenuGrid* grid = addGrid(7, 1, 7, {240, 250}, {0, 100}, true);
    // Pushed up: the last item may rise to 100 points above the start line.
    dragVertically(centreOf(items_[0]) + engine::Point{130, 0}, 200);
    EXPECT_NEAR(grid->getPosition().y, 450, 0.01);
    // 450 + 400 would be 850, but the grid stops at 750. That leaves the last item, 600 below the
    // grid's origin, at 150.
    dragVertically({370, 100}, 400);
    EXPECT_NEAR(grid->getPosition().y, 250 + 600 - 100, 0.01);
    // Pulled down: never below where it started.
    dragVertically({370, 300}, -280);
    EXPECT_NEAR(grid->getPosition().y, 470, 0.01);
    // From 470 this would reach 180; the grid is held at its starting height of 250.
    dragVertically({370, 300}, -290);
    EXPECT_NEAR(grid->getPosition().y, 250, 0.01);
}

// Screens are laid out at half scale; the list must still move as far on screen as the finger.
TEST_F(SlidingMenuGridTest, AGridOnAHalfScaleScreenFollowsTheFingerOnScreen) {
    engine::Layer* screen = engine::Layer::create();
    screen->setScale(0.5f);
    screen->setAnchorPoint({0, 0});
    screen->setPosition(0, 0);
    scene_->addChild(screen);
    items_ = makeItems(7);
    // Built without addGrid, which would hang it on the scene instead of the scaled screen. At
    // half scale 80 points of finger travel are 160 in the grid's parent, so it ends at 660, short
    // of its upper limit of 1000 and therefore not cut off.
    SlidingMenuGrid* grid = SlidingMenuGrid::menuWithItemArray(items_, 1, 7, {480, 500}, {0, 100}, true);
    screen->addChild(grid);
    const engine::Point before = centreOf(items_[3]);
    dragVertically(before + engine::Point{60, 0}, 80);
    EXPECT_NEAR(centreOf(items_[3]).y - before.y, 80, 0.01);
    EXPECT_NEAR(grid->getPosition().y, 500 + 160, 0.01);
}

TEST_F(SlidingMenuGridTest, TravelPastAScrollLimitTurnsThePageButNeitherMovesNorActivates) {
    SlidingMenuGrid* grid = addGrid(7, 1, 7, {240, 250}, {0, 100}, true);
    grid->setSnapToPages(false);
    const engine::Point start = centreOf(items_[0]);
    engine::Touch* touch = touchAt(start);
    began(touch);
    // The finger is still on the item, 15 points being less than its half height of 20. So leaving
    // the item cannot be the reason why nothing is activated below.
    moveTo(touch, {start.x, start.y - 15});  // the grid already sits at its lower limit
    EXPECT_EQ(grid->getPosition(), (engine::Point{240, 250}));
    ended(touch);

    EXPECT_EQ(grid->getCurrentPage(), 1);
    EXPECT_EQ(grid->getPosition(), (engine::Point{240, 250}));
    EXPECT_TRUE(receiver_.taps.empty());
    EXPECT_FALSE(items_[0]->isSelected());
    EXPECT_TRUE(log_.hasLine("iCurrentPage:1"));
    EXPECT_TRUE(log_.hasLine("fMoveDelta:15.000000"));
}

TEST_F(SlidingMenuGridTest, SnappingGridsFollowTheFingerAndBounceToTheNextPage) {
    SlidingMenuGrid* grid = addGrid(8, 2, 2, {0, 0}, {120, 50}, false);
    grid->setSnapToPages(true);
    ASSERT_EQ(grid->getPageCount(), 2);
    engine::Touch* touch = touchAt({300, 200});
    began(touch);
    // The grid follows the 40 points to the left while the finger is down. The page changes only
    // on lifting, and the bounce then needs frames to run: 20 of them are a third of a second.
    moveTo(touch, {260, 200});
    EXPECT_EQ(grid->getPosition(), (engine::Point{-40, 0}));
    ended(touch);
    EXPECT_EQ(grid->getCurrentPage(), 1);
    for (int i = 0; i < 20; ++i) director_->drawScene(kFrame);
    zdtest::expectNear(grid->getPosition(), {-director_->getWinSize().width, 0});

    // A swipe inside the dead zone snaps back to the page it started from.
    engine::Touch* small = touchAt({300, 200});
    began(small);
    moveTo(small, {308, 200});
    EXPECT_EQ(grid->getPosition(), (engine::Point{8 - director_->getWinSize().width, 0}));
    ended(small);
    EXPECT_EQ(grid->getCurrentPage(), 1);
    for (int i = 0; i < 20; ++i) director_->drawScene(kFrame);
    zdtest::expectNear(grid->getPosition(), {-director_->getWinSize().width, 0});
}

TEST_F(SlidingMenuGridTest, GotoPageClampsToTheFullPages) {
    SlidingMenuGrid* vertical = addGrid(9, 1, 3, {0, 0}, {0, 100}, true);
    // Nine items in pages of three make three pages. A vertical grid counts the requested page
    // from the far end: current is 3 - page, held between 0 and 2, so page 2 gives 1 while 0 gives
    // 2 and 7 gives 0.
    const struct {
        int page;
        int current;
    } cases[] = {{0, 2}, {1, 2}, {2, 1}, {3, 0}, {7, 0}};
    for (const auto& c : cases) {
        vertical->gotoPage(c.page);
        EXPECT_EQ(vertical->getCurrentPage(), c.current) << c.page;
    }
    SlidingMenuGrid* horizontal = addGrid(8, 2, 2, {0, 0}, {120, 50}, false);
    horizontal->gotoPage(-3);
    EXPECT_EQ(horizontal->getCurrentPage(), 0);
    // Eight items make two pages of four, so the highest index is 1. A page's position is minus
    // its index times the window width, plus the offset asked for.
    horizontal->gotoPage(2);
    EXPECT_EQ(horizontal->getCurrentPage(), 1);
    EXPECT_EQ(horizontal->GetPositionOfCurrentPageWithOffset(5), (engine::Point{5 - director_->getWinSize().width, 0}));
}

TEST_F(SlidingMenuGridTest, ClaimsEveryTouchBehindMenusAndAheadOfOrdinaryHandlers) {
    director_->getTouchDispatcher()->addTargetedDelegate(&other_, 1, true);
    SlidingMenuGrid* grid = addGrid(1, 1, 1, {240, 160}, {0, 100}, true);
    // This point misses the only item, yet the grid must claim the touch: other_ stands behind it
    // and would count anything let through.
    engine::Touch* miss = touchAt({20, 20});
    began(miss);
    ended(miss);
    EXPECT_EQ(other_.seen, 0);

    // A menu sees its touches before the grid.
    Receiver menuReceiver;
    engine::Node* picture = engine::Node::create();
    picture->setContentSize({40, 40});
    engine::MenuItem* button = engine::ImageMenuItem::create(picture, nullptr, nullptr, &menuReceiver,
                                                             engine::menuSelector(&Receiver::onTap));
    engine::Menu* menu = engine::Menu::createWithItems({button});
    scene_->addChild(menu);
    engine::Touch* onButton = touchAt(centreOf(button));
    began(onButton);
    ended(onButton);
    EXPECT_EQ(menuReceiver.taps.size(), 1u);

    grid->stopCheckingTouches();
    // The menu is still ahead, but the point misses its button. With the grid no longer listening,
    // the touch gets through to other_.
    engine::Touch* later = touchAt({20, 20});
    began(later);
    EXPECT_EQ(other_.seen, 1);
    ended(later);
}

TEST_F(SlidingMenuGridTest, TouchCheckingFollowsTheOwnersChoiceAndStopsOffTheStage) {
    engine::TouchDispatcher* dispatcher = director_->getTouchDispatcher();
    items_ = makeItems(2);
    SlidingMenuGrid* quiet = SlidingMenuGrid::menuWithItemArray(items_, 1, 2, {0, 0}, {0, 100}, true);
    // Switched off before it is added: entering the stage must not turn touch checking back on
    // against the owner's choice.
    quiet->stopCheckingTouches();
    scene_->addChild(quiet);
    EXPECT_FALSE(dispatcher->isRegistered(static_cast<engine::TargetedTouchDelegate*>(quiet)));

    SlidingMenuGrid* grid = addGrid(2, 1, 2, {0, 0}, {0, 100}, true);
    // The cast picks the delegate base of the grid, since the dispatcher knows its listeners by
    // that type.
    EXPECT_TRUE(dispatcher->isRegistered(static_cast<engine::TargetedTouchDelegate*>(grid)));
    grid->removeFromParent();
    EXPECT_FALSE(dispatcher->isRegistered(static_cast<engine::TargetedTouchDelegate*>(grid)));
    EXPECT_FALSE(grid->isCheckingTouches());
}

}  // namespace
