/*
 * Feeds hand-made SDL events to `host::WindowInput` and checks what comes out: touches, moves of
 * the key focus, pausing, and requests to quit or change to full screen. An event passes through
 * `input.handle` with the window's mapping, then `touches.dispatch` delivers the touches, which
 * `recorder` notes for comparison. What a key does depends on the running scene, so the key tests
 * start a flight or a menu scene before they send keys. The director is shared by the whole
 * process and is reset after each fixture test.
 */
#include <gtest/gtest.h>

#include "engine/scene/director.h"
#include "host/shared/app_lifecycle.h"
#include "host/shared/touch_router.h"
#include "host/shared/window_input.h"
#include "key_focus_scenes.h"
#include "touch_recorder.h"

namespace {

using Seen = TouchRecorder::Seen;

TEST(ViewPointFromWindowTest, GoesThroughTheLetterbox) {
    struct Case {
        host::OutputMapping mapping;
        float wx, wy;
        float vx, vy;
    };
    // A window point is brought to output pixels, the bar is taken off and the rest divided by the
    // scale. The far corner gives (980 - 20) / 2 = 480 and (670 - 30) / 2 = 320; at high density
    // 480 becomes 960 pixels, and 960 / 4 = 240. In the last case 100 / 3 is 533.33 sixteenths,
    // kept as 533, which is 33.3125.
    const Case cases[] = {
        {{960, 640, 960, 640, 2, 0, 0}, 100, 40, 50, 20},          // scale 2, no bars
        {{1000, 700, 1000, 700, 2, 20, 30}, 20, 30, 0, 0},          // bars on every side
        {{1000, 700, 1000, 700, 2, 20, 30}, 980, 670, 480, 320},    // the far corner of the frame
        {{960, 640, 1920, 1280, 4, 0, 0}, 480, 320, 240, 160},     // high-density output
        {{300, 200, 300, 200, 0.625f, 0, 0}, 150, 100, 240, 160},  // a window smaller than the frame
        {{1440, 960, 1440, 960, 3, 0, 0}, 100, 1, 33.3125f, 0.3125f},  // cut to sixteenths of a point
    };
    for (const Case& c : cases) {
        const engine::Point p = host::viewPointFromWindow(c.wx, c.wy, c.mapping);
        EXPECT_FLOAT_EQ(p.x, c.vx);
        EXPECT_FLOAT_EQ(p.y, c.vy);
    }
}

class WindowInputTest : public ::testing::Test {
protected:
    // A destructor's body runs before the members are destroyed, so the director is reset while
    // the router and the recorder still exist.
    ~WindowInputTest() override { engine::Director::getInstance()->reset(); }

    // Dispatching after each event keeps the recorded order equal to the order the events were
    // sent in.
    void send(const SDL_Event& event) {
        input.handle(event, mapping);
        touches.dispatch();
    }
    // `SDL_Event` is a union, so the member that is filled in has to be the one that goes with the
    // type.
    static SDL_Event mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
            e.motion.which = which;
        } else {
            e.button.x = x;
            e.button.y = y;
            e.button.button = button;
            e.button.which = which;
        }
        return e;
    }
    // `fx` and `fy` are fractions of the window from 0 to 1, as SDL reports fingers, not pixels.
    static SDL_Event finger(Uint32 type, SDL_FingerID id, float fx, float fy, SDL_TouchID device = 1) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = device;
        e.tfinger.fingerId = id;
        e.tfinger.x = fx;
        e.tfinger.y = fy;
        return e;
    }
    static SDL_Event key(Uint32 type, SDL_Keycode sym, bool repeat = false, Uint16 mod = KMOD_NONE) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = sym;
        e.key.keysym.mod = mod;
        e.key.repeat = repeat ? 1 : 0;
        return e;
    }
    void press(SDL_Keycode sym, Uint16 mod = KMOD_NONE) {
        send(key(SDL_KEYDOWN, sym, false, mod));
        send(key(SDL_KEYUP, sym, false, mod));
    }
    static SDL_Event window(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        return e;
    }

    // Two pixels to a point and no bars: window pixel (100, 40) is view point (50, 20). Touches
    // count y from the bottom, so the recorder sees (50, 320 - 20) = (50, 300).
    host::OutputMapping mapping{960, 640, 960, 640, 2, 0, 0};
    TouchRecorder recorder;
    // Members are built in the order they are declared. `lifecycle` takes `touches`, and `input`
    // takes both, so these three lines cannot change places.
    host::TouchRouter touches;
    host::AppLifecycle lifecycle{touches};
    host::WindowInput input{touches, lifecycle, {480, 320}};
};

TEST_F(WindowInputTest, MouseIsTouchZeroInDesignPoints) {
    send(mouse(SDL_MOUSEBUTTONDOWN, 100, 40));
    send(mouse(SDL_MOUSEMOTION, 200, 40));
    send(mouse(SDL_MOUSEBUTTONUP, 200, 60));
    send(mouse(SDL_MOUSEMOTION, 300, 40));                                     // not pressed
    send(mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_RIGHT));               // not the left button
    send(mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID));  // made up from a finger
    // The release at window y 60 is 30 points down, hence 320 - 30 = 290. The last three events
    // leave no trace.
    const std::vector<Seen> expected = {{"began", 0, 50, 300}, {"moved", 0, 100, 300}, {"ended", 0, 100, 290}};
    EXPECT_EQ(recorder.seen, expected);
}

TEST_F(WindowInputTest, FingersAreTouchesOfTheirOwn) {
    send(finger(SDL_FINGERDOWN, 7, 0.25f, 0.5f));
    send(finger(SDL_FINGERDOWN, 9, 0.75f, 0.5f));
    send(finger(SDL_FINGERMOTION, 9, 0.5f, 0.25f));
    send(finger(SDL_FINGERUP, 7, 0.25f, 0.5f));
    send(finger(SDL_FINGERDOWN, 11, 0, 0));
    send(finger(SDL_FINGERDOWN, 12, 0.5f, 0.5f, SDL_MOUSE_TOUCHID));  // made up from the mouse
    // Finger touches are numbered from 1, as 0 is the mouse. SDL's finger 7 becomes 1 and finger 9
    // becomes 2; once 7 is lifted its number is free, and finger 11 gets it. A fraction of (0.5,
    // 0.25) is (240, 320 - 80) in design points, and the window's top left corner is (0, 320).
    const std::vector<Seen> expected = {{"began", 1, 120, 160}, {"began", 2, 360, 160}, {"moved", 2, 240, 240},
                                        {"ended", 1, 120, 160}, {"began", 1, 0, 320}};
    EXPECT_EQ(recorder.seen, expected);
}

TEST_F(WindowInputTest, SpaceHoldsATouchAtTheCentreInFlight) {
    runFlightScene();
    send(key(SDL_KEYDOWN, SDLK_SPACE));
    // The repeat of a held key must not begin a second touch.
    send(key(SDL_KEYDOWN, SDLK_SPACE, true));
    send(key(SDL_KEYUP, SDLK_SPACE));
    const std::vector<Seen> expected = {{"began", 1, 240, 160}, {"ended", 1, 240, 160}};
    EXPECT_EQ(recorder.seen, expected);
}

TEST_F(WindowInputTest, FocusLossPausesAndCancelsTouches) {
    engine::Director* director = engine::Director::getInstance();
    runFlightScene();
    send(mouse(SDL_MOUSEBUTTONDOWN, 100, 40));
    send(key(SDL_KEYDOWN, SDLK_SPACE));
    send(window(SDL_WINDOWEVENT_FOCUS_LOST));
    // Being minimised after the focus is already lost must not cancel again: one "cancelled" is
    // expected for each touch.
    send(window(SDL_WINDOWEVENT_MINIMIZED));
    EXPECT_TRUE(director->isPaused());
    // Both touches were cancelled above, so these late releases must not add an "ended".
    send(mouse(SDL_MOUSEBUTTONUP, 100, 40));
    send(key(SDL_KEYUP, SDLK_SPACE));
    send(mouse(SDL_MOUSEBUTTONDOWN, 100, 40));  // ignored while in the background
    send(window(SDL_WINDOWEVENT_RESTORED));
    send(window(SDL_WINDOWEVENT_FOCUS_GAINED));
    EXPECT_FALSE(director->isPaused());
    const std::vector<Seen> expected = {
        {"began", 0, 50, 300}, {"began", 1, 240, 160}, {"cancelled", 0, 50, 300}, {"cancelled", 1, 240, 160}};
    EXPECT_EQ(recorder.seen, expected);
}

TEST_F(WindowInputTest, ClosingQuitsEscapeDoesNotF11TogglesFullScreen) {
    send(key(SDL_KEYDOWN, SDLK_ESCAPE));
    EXPECT_FALSE(input.takeQuitRequest());
    send(key(SDL_KEYDOWN, SDLK_F11));
    EXPECT_TRUE(input.takeFullscreenToggle());
    // Taking the toggle clears it, so one press of F11 changes the mode once.
    EXPECT_FALSE(input.takeFullscreenToggle());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    send(quit);
    EXPECT_TRUE(input.takeQuitRequest());
    send(window(SDL_WINDOWEVENT_CLOSE));
    EXPECT_TRUE(input.takeQuitRequest());
}

// In a menu the keys move the focus and press the focused button; each is heard for a recording,
// and no touch reaches the screen (the space bar used to tap its centre, folding the store's row).
TEST_F(WindowInputTest, MenuKeysMoveTheFocusAndPressTheFocusedButton) {
    PressLog log;
    runMenuScene(log, {"left", "middle", "right"});
    std::vector<host::HostKey> heard;
    // The observer keeps a reference to the local `heard`, which is gone before `input` is, so no
    // key may be sent once the test body ends.
    input.setKeyObserver([&heard](host::HostKey k) { heard.push_back(k); });

    press(SDLK_RIGHT);  // the first key shows the ring on the middle button
    EXPECT_EQ(focusedName(), "middle");
    send(key(SDL_KEYDOWN, SDLK_RIGHT));
    send(key(SDL_KEYDOWN, SDLK_RIGHT, true));  // held, it repeats: round to the row's start
    send(key(SDL_KEYUP, SDLK_RIGHT));
    EXPECT_EQ(focusedName(), "left");
    // Both directions wrap: Shift+Tab goes from the first button to the last, and Tab comes back
    // to the first.
    press(SDLK_TAB, KMOD_LSHIFT);
    EXPECT_EQ(focusedName(), "right");
    press(SDLK_TAB);
    EXPECT_EQ(focusedName(), "left");
    press(SDLK_RETURN);
    press(SDLK_UP);
    EXPECT_EQ(focusedName(), "left");  // nothing above or below but itself
    send(key(SDL_KEYDOWN, SDLK_SPACE));
    send(key(SDL_KEYDOWN, SDLK_SPACE, true));
    send(key(SDL_KEYUP, SDLK_SPACE));
    // One press is from Return and one from Space; the repeat of the held Space adds none.
    EXPECT_EQ(log.presses, (std::vector<std::string>{"left", "left"}));
    EXPECT_TRUE(recorder.seen.empty());
    using host::HostKey;
    // Key releases are not heard, nor is the repeat of Space, while the repeat of Right is: three
    // Rights from one tap and one hold.
    EXPECT_EQ(heard, (std::vector<HostKey>{HostKey::Right, HostKey::Right, HostKey::Right, HostKey::ShiftTab,
                                           HostKey::Tab, HostKey::Return, HostKey::Up, HostKey::Space}));
}

TEST_F(WindowInputTest, AClickHidesTheRingAndSpaceThenPressesNothing) {
    PressLog log;
    runMenuScene(log, {"left", "middle", "right"});
    press(SDLK_DOWN);
    // The ring has to be showing here, or its absence after the click would prove nothing.
    ASSERT_EQ(focusedName(), "middle");
    send(mouse(SDL_MOUSEBUTTONDOWN, 10, 10));
    send(mouse(SDL_MOUSEBUTTONUP, 10, 10));
    EXPECT_EQ(focusedButton(), nullptr);
    press(SDLK_SPACE);
    press(SDLK_RETURN);
    EXPECT_TRUE(log.presses.empty());
}

// Escape presses its button by a tap the recording does not hear (it keeps the key instead), and a
// player on the keys then sees the ring on what comes.
TEST_F(WindowInputTest, EscapeTapsItsButtonUnheardAsATouchAndBringsTheRing) {
    PressLog log;
    runMenuScene(log, {"StoreLayer::touchSoundButton:", "StoreLayer::touchBackButton:"});
    std::vector<host::HostKey> heard;
    input.setKeyObserver([&heard](host::HostKey k) { heard.push_back(k); });
    std::vector<int> touchesHeard;
    // Stays empty although the button is pressed by a tap, since a recording that held both the
    // key and the touch would have the press twice.
    touches.setObserver([&touchesHeard](host::TouchRouter::Phase, int id, engine::Point) { touchesHeard.push_back(id); });
    press(SDLK_ESCAPE);
    EXPECT_EQ(log.presses, (std::vector<std::string>{"StoreLayer::touchBackButton:"}));
    EXPECT_EQ(heard, (std::vector<host::HostKey>{host::HostKey::Escape}));
    EXPECT_TRUE(touchesHeard.empty());
    // The ring is looked for after one more frame has been drawn.
    engine::Director::getInstance()->drawScene(engine::kFrameSecondsFloat);
    EXPECT_EQ(focusedName(), "StoreLayer::touchBackButton:");
}

}  // namespace
