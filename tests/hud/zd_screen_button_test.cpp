/*
 * Presses a test button and checks which touches it accepts, when it calls its target and how its
 * two pictures look. Touches arrive in view coordinates with y running down, are turned into
 * screen points and compared with a rectangle taken from the picture. hits() asks the button
 * directly, while touchDown(), touchUp() and tap() go the whole way from touch to callback.
 */
#include "hud/zd_screen_button.h"

#include <gtest/gtest.h>

#include "hud_fixture.h"
#include "tests/support/log_capture.h"
#include "tests/support/point_near.h"

namespace hudtest {
namespace {

// Counts the presses it receives.
class PressCounter : public engine::Ref {
public:
    void pressed(engine::Ref*) { ++presses; }
    int presses = 0;
};

class ScreenButtonTest : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        parent = engine::Layer::create();
        scene->addChild(parent);
    }

    // The test picture at (200, 100) on the parent.
    ZDScreenButton* addButton(bool fireOnTouchBegin = false) {
        ZDScreenButton* button = ZDScreenButton::newButton(kButtonPicture, {200, 100}, &counter,
                                                           engine::menuSelector(&PressCounter::pressed));
        button->setFireOnTouchBegin(fireOnTouchBegin);
        parent->addChild(button);
        return button;
    }

    static bool hits(const ZDScreenButton* button, engine::Point view) {
        engine::RefPtr<engine::Touch> touch = engine::Touch::create(1, view);
        return button->checkTouch({touch.get()});
    }

    engine::Layer* parent = nullptr;
    PressCounter counter;
};

struct HitCase {
    const char* name;
    engine::Point view;  // origin top left; screen y = 320 - view y
    bool hit;
};

// The 100 by 60 picture spans x 150..250 and screen y 70..130; only its middle half reacts:
// x 175..225, screen y 85..115 (view y 205..235).
TEST_F(ScreenButtonTest, ReactsOnlyToTheMiddleHalfOfItsPicture) {
    // The touch counts as a square of 1 point reaching right and up from its point, and edges that
    // meet count as a hit. That is why the misses to the left and below lie 1.5 points out, at
    // 173.5 and 236.5: from 174 the square would still meet the edge at 175. To the right and
    // above, 1 point is enough.
    const ZDScreenButton* button = addButton();
    const HitCase cases[] = {
        {"centre", {200, 220}, true},
        {"left edge", {175, 220}, true},
        {"right edge", {225, 220}, true},
        {"top edge", {200, 205}, true},
        {"bottom edge", {200, 235}, true},
        {"just left", {173.5f, 220}, false},
        {"just right", {226, 220}, false},
        {"just above", {200, 204}, false},
        {"just below", {200, 236.5f}, false},
        {"outer part of the picture", {160, 220}, false},
        {"view y taken as screen y", {200, 100}, false},
    };
    for (const HitCase& c : cases) EXPECT_EQ(hits(button, c.view), c.hit) << c.name;
}

// The parent doubles (100, 50) to the usual centre (200, 100), but the rectangle keeps its 50 by
// 30 points: the scale moves it without enlarging it.
TEST_F(ScreenButtonTest, RectangleFollowsTheParentsScale) {
    ZDScreenButton* button = addButton();
    parent->setScale(2);
    button->setPosition(100, 50);
    EXPECT_EQ(button->getSpriteRect(), (engine::Rect{{175, 85}, {50, 30}}));
    EXPECT_TRUE(hits(button, {200, 220}));
}

TEST_F(ScreenButtonTest, ButtonWithoutParentIsNeverHit) {
    engine::RefPtr<ZDScreenButton> button = ZDScreenButton::newButton(kButtonPicture, {200, 100}, nullptr, nullptr);
    EXPECT_FALSE(hits(button, {200, 220}));
}

TEST_F(ScreenButtonTest, LogsTheTouchPointAndTheRectangleItHits) {
    const ZDScreenButton* button = addButton();
    zdtest::LogCapture log;
    ASSERT_TRUE(hits(button, {200, 220}));
    EXPECT_TRUE(log.hasLine("RECT - TOUCHPOINT: (200.000000,100.000000,1.000000,1.000000)"));
    EXPECT_TRUE(log.hasLine("RECT - SPRITE-RECT: (175.000000,85.000000,50.000000,30.000000)"));
}

// The check after touchDown() tells the two modes apart, 1 press or 0; after touchUp() both must
// stand at 1. The normal picture grows to 1.1 while held and returns to 1.
TEST_F(ScreenButtonTest, FiresOncePerTouchWhenItBeginsOrWhenItEnds) {
    for (const bool fireOnBegin : {true, false}) {
        PressCounter presses;
        ZDScreenButton* button = addButton(fireOnBegin);
        button->setTarget(&presses, engine::menuSelector(&PressCounter::pressed));

        touchDown({200, 220});
        EXPECT_EQ(presses.presses, fireOnBegin ? 1 : 0) << "fire on begin " << fireOnBegin;
        EXPECT_FLOAT_EQ(button->getNormalSprite()->getScale(), 1.1f);
        touchUp({200, 220});
        EXPECT_EQ(presses.presses, 1) << "fire on begin " << fireOnBegin;
        EXPECT_FLOAT_EQ(button->getNormalSprite()->getScale(), 1.0f);
        // The target is a local of this turn, so the button pointing at it has to go before the
        // turn ends.
        button->removeFromParent();
    }
}

TEST_F(ScreenButtonTest, TouchThatLeavesTheButtonCallsNothingAndReleasesIt) {
    const ZDScreenButton* button = addButton();
    touchDown({200, 220});
    touchUp({300, 220});
    EXPECT_EQ(counter.presses, 0);
    EXPECT_FALSE(button->isTouchedAtEnd());
    EXPECT_FLOAT_EQ(button->getNormalSprite()->getScale(), 1.0f);
    EXPECT_FLOAT_EQ(button->getPressedSprite()->getScale(), 1.0f);
}

TEST_F(ScreenButtonTest, DisabledButtonIgnoresPressesAndStaysItsSize) {
    for (const bool fireOnBegin : {true, false}) {
        PressCounter presses;
        ZDScreenButton* button = addButton(fireOnBegin);
        button->setTarget(&presses, engine::menuSelector(&PressCounter::pressed));
        button->setEnabled(false);
        touchDown({200, 220});
        EXPECT_FLOAT_EQ(button->getNormalSprite()->getScale(), 1.0f);
        touchUp({200, 220});
        EXPECT_EQ(presses.presses, 0) << "fire on begin " << fireOnBegin;
        button->removeFromParent();
    }
}

struct LookCase {
    const char* name;
    bool enabled;
    bool showPressedWhenDisabled;
    bool toggleMode;
    bool toggleState;
    std::uint8_t normalOpacity;
    std::uint8_t pressedOpacity;
};

// Opacity 255 shows a picture and 0 hides it. The toggle state has no say outside toggle mode: the
// released row has state true and still shows the normal picture. A disabled button shows the
// pressed picture, or neither if that is turned off.
TEST_F(ScreenButtonTest, LookFollowsEnabledAndToggleState) {
    const LookCase cases[] = {
        {"released", true, true, false, true, 255, 0},
        {"toggled off", true, true, true, false, 255, 0},
        {"toggled on", true, true, true, true, 0, 255},
        {"disabled, default", false, true, false, true, 0, 255},
        {"disabled, showing nothing", false, false, false, true, 0, 0},
    };
    for (const LookCase& c : cases) {
        ZDScreenButton* button = addButton();
        button->setEnabled(c.enabled);
        button->setShowPressedWhenDisabled(c.showPressedWhenDisabled);
        button->setToggleMode(c.toggleMode);
        button->setToggleState(c.toggleState);
        button->update();
        EXPECT_EQ(button->getNormalSprite()->getOpacity(), c.normalOpacity) << c.name;
        EXPECT_EQ(button->getPressedSprite()->getOpacity(), c.pressedOpacity) << c.name;
        button->removeFromParent();
    }
}

// A new button starts toggled on, so the first tap turns it off. The test doesn't call update()
// after a tap; the press itself has to refresh the look.
TEST_F(ScreenButtonTest, TogglePressFlipsTheStateAndTheLook) {
    ZDScreenButton* button = addButton();
    button->setToggleMode(true);
    button->update();
    ASSERT_EQ(button->getPressedSprite()->getOpacity(), 255);

    tap({200, 220});
    EXPECT_FALSE(button->getToggleState());
    EXPECT_EQ(button->getNormalSprite()->getOpacity(), 255);
    EXPECT_EQ(counter.presses, 1);
    tap({200, 220});
    EXPECT_TRUE(button->getToggleState());
    EXPECT_EQ(button->getPressedSprite()->getOpacity(), 255);
}

// At half scale the 100 by 60 picture measures 50 by 30, and the point moves by the share beyond
// the anchor: (10 + 0.5 * 50, 20 + 0.5 * 30) = (35, 35). With anchor (1, 0) x stays and y moves by
// the full 30, giving (10, 50).
TEST_F(ScreenButtonTest, PointWithAnchorMovesByTheScaledPictureBeyondTheAnchor) {
    ZDScreenButton* button = addButton();
    button->setScale(0.5f);
    zdtest::expectNear(button->getNewPointWithAnchorPoint({10, 20}, {0.5f, 0.5f}), {35, 35});
    zdtest::expectNear(button->getNewPointWithAnchorPoint({10, 20}, {1, 0}), {10, 50});
}

}  // namespace
}  // namespace hudtest
