#include <gtest/gtest.h>

#include "engine/scene/director.h"
#include "host/shared/app_lifecycle.h"
#include "host/shared/touch_router.h"
#include "host/shared/window_input.h"
#include "touch_recorder.h"

namespace {

using Seen = TouchRecorder::Seen;

TEST(ViewPointFromWindowTest, GoesThroughTheLetterbox) {
    struct Case {
        host::OutputMapping mapping;
        float wx, wy;
        float vx, vy;
    };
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
    ~WindowInputTest() override { engine::Director::getInstance()->reset(); }

    void send(const SDL_Event& event) {
        input.handle(event, mapping);
        touches.dispatch();
    }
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
    static SDL_Event finger(Uint32 type, SDL_FingerID id, float fx, float fy, SDL_TouchID device = 1) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = device;
        e.tfinger.fingerId = id;
        e.tfinger.x = fx;
        e.tfinger.y = fy;
        return e;
    }
    static SDL_Event key(Uint32 type, SDL_Keycode sym, bool repeat = false) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = sym;
        e.key.repeat = repeat ? 1 : 0;
        return e;
    }
    static SDL_Event window(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        return e;
    }

    host::OutputMapping mapping{960, 640, 960, 640, 2, 0, 0};
    TouchRecorder recorder;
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
    const std::vector<Seen> expected = {{"began", 1, 120, 160}, {"began", 2, 360, 160}, {"moved", 2, 240, 240},
                                        {"ended", 1, 120, 160}, {"began", 1, 0, 320}};
    EXPECT_EQ(recorder.seen, expected);
}

TEST_F(WindowInputTest, SpaceHoldsATouchAtTheCentre) {
    send(key(SDL_KEYDOWN, SDLK_SPACE));
    send(key(SDL_KEYDOWN, SDLK_SPACE, true));
    send(key(SDL_KEYUP, SDLK_SPACE));
    const std::vector<Seen> expected = {{"began", 1, 240, 160}, {"ended", 1, 240, 160}};
    EXPECT_EQ(recorder.seen, expected);
}

TEST_F(WindowInputTest, FocusLossPausesAndCancelsTouches) {
    engine::Director* director = engine::Director::getInstance();
    send(mouse(SDL_MOUSEBUTTONDOWN, 100, 40));
    send(key(SDL_KEYDOWN, SDLK_SPACE));
    send(window(SDL_WINDOWEVENT_FOCUS_LOST));
    send(window(SDL_WINDOWEVENT_MINIMIZED));
    EXPECT_TRUE(director->isPaused());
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
    EXPECT_FALSE(input.takeFullscreenToggle());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    send(quit);
    EXPECT_TRUE(input.takeQuitRequest());
    send(window(SDL_WINDOWEVENT_CLOSE));
    EXPECT_TRUE(input.takeQuitRequest());
}

}  // namespace
