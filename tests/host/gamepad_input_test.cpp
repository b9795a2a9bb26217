// Gamepads through SDL's game controller API, played with SDL's virtual joystick: plugged in and
// out while the game runs, A as thrust in flight and as a press in menus, Start and B as P and
// Escape, the d-pad and the stick moving the keys' focus.
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "engine/scene/director.h"
#include "host/shared/app_lifecycle.h"
#include "host/shared/gamepad_input.h"
#include "host/shared/touch_router.h"
#include "key_focus_scenes.h"
#include "touch_recorder.h"

namespace {

using host::HostKey;
using Seen = TouchRecorder::Seen;

// A virtual joystick with the standard buttons and axes, mapped as a game controller the way
// SDL's own button and axis numbers go.
class VirtualPad {
public:
    VirtualPad() {
        index_ = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                           SDL_CONTROLLER_BUTTON_MAX, 0);
        if (index_ < 0) return;
        char guid[64];
        SDL_JoystickGetGUIDString(SDL_JoystickGetDeviceGUID(index_), guid, sizeof guid);
        const std::string mapping = std::string(guid) +
                                    ",Virtual pad,a:b0,b:b1,x:b2,y:b3,back:b4,guide:b5,start:b6,leftstick:b7,"
                                    "rightstick:b8,leftshoulder:b9,rightshoulder:b10,dpup:b11,dpdown:b12,"
                                    "dpleft:b13,dpright:b14,leftx:a0,lefty:a1,rightx:a2,righty:a3,"
                                    "lefttrigger:a4,righttrigger:a5";
        SDL_GameControllerAddMapping(mapping.c_str());
        joystick_ = SDL_JoystickOpen(index_);
    }
    ~VirtualPad() { unplug(); }
    bool ok() const { return joystick_ != nullptr; }

    void button(SDL_GameControllerButton b, bool down) { SDL_JoystickSetVirtualButton(joystick_, b, down ? 1 : 0); }
    void axis(SDL_GameControllerAxis a, Sint16 value) { SDL_JoystickSetVirtualAxis(joystick_, a, value); }
    void unplug() {
        if (!joystick_) return;
        SDL_JoystickClose(joystick_);
        joystick_ = nullptr;
        SDL_JoystickDetachVirtual(index_);
    }

private:
    int index_ = -1;
    SDL_Joystick* joystick_ = nullptr;
};

class GamepadInputTest : public ::testing::Test {
protected:
    GamepadInputTest() { subsystem = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0; }
    ~GamepadInputTest() override {
        pad.reset();
        pads.reset();
        pump();
        engine::Director::getInstance()->reset();
        if (subsystem) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }

    // Hands SDL's pending controller events to the gamepads, then the touches to the scene.
    void pump() {
        SDL_JoystickUpdate();
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            if (pads) pads->handle(event);
        }
        touches.dispatch();
    }
    void plugIn() {
        pad = std::make_unique<VirtualPad>();
        ASSERT_TRUE(pad->ok()) << SDL_GetError();
        pump();
    }
    void startGamepads() {
        pads = std::make_unique<host::GamepadInput>(touches, lifecycle, engine::Size{480, 320});
        pads->setKeyObserver([this](HostKey key) { heard.push_back(key); });
    }
    void press(SDL_GameControllerButton b) {
        pad->button(b, true);
        pump();
        pad->button(b, false);
        pump();
    }

    bool subsystem = false;
    TouchRecorder recorder;
    host::TouchRouter touches;
    host::AppLifecycle lifecycle{touches};
    std::unique_ptr<host::GamepadInput> pads;
    std::unique_ptr<VirtualPad> pad;
    std::vector<HostKey> heard;
};

TEST_F(GamepadInputTest, AControllerPluggedInWhileRunningIsOpenedAndClosedWhenPulledOut) {
    ASSERT_TRUE(subsystem) << SDL_GetError();
    startGamepads();
    EXPECT_EQ(pads->controllersOpen(), 0u);
    plugIn();
    EXPECT_EQ(pads->controllersOpen(), 1u);
    pad->unplug();
    pump();
    EXPECT_EQ(pads->controllersOpen(), 0u);
}

TEST_F(GamepadInputTest, APluggedInBeforeStartIsOpenedOnce) {
    ASSERT_TRUE(subsystem) << SDL_GetError();
    plugIn();
    startGamepads();
    pump();  // SDL reports it as added too
    EXPECT_EQ(pads->controllersOpen(), 1u);
}

TEST_F(GamepadInputTest, AIsThrustInFlightHeldAsATouchAtTheCentre) {
    ASSERT_TRUE(subsystem) << SDL_GetError();
    runFlightScene();
    startGamepads();
    plugIn();
    pad->button(SDL_CONTROLLER_BUTTON_A, true);
    pump();
    pad->button(SDL_CONTROLLER_BUTTON_X, true);  // a second face button changes nothing
    pump();
    pad->button(SDL_CONTROLLER_BUTTON_A, false);
    pump();
    EXPECT_EQ(recorder.seen, (std::vector<Seen>{{"began", 1, 240, 160}}));
    pad->button(SDL_CONTROLLER_BUTTON_X, false);
    pump();
    EXPECT_EQ(recorder.seen, (std::vector<Seen>{{"began", 1, 240, 160}, {"ended", 1, 240, 160}}));
    EXPECT_TRUE(heard.empty());  // the touches are recorded as touches
}

// Start presses the run's pause button as P does (also when the screen has a back button), B the
// back button as Escape does.
TEST_F(GamepadInputTest, StartAndBPressTheButtonsOfPAndEscape) {
    ASSERT_TRUE(subsystem) << SDL_GetError();
    struct Case {
        SDL_GameControllerButton button;
        std::vector<std::string> buttons;
        const char* pressed;
        HostKey key;
    };
    const Case cases[] = {
        {SDL_CONTROLLER_BUTTON_START, {"StoreLayer::touchBackButton:", "ZDGameLayer::pauseGame:"},
         "ZDGameLayer::pauseGame:", HostKey::Pause},
        {SDL_CONTROLLER_BUTTON_B, {"StoreLayer::touchSoundButton:", "StoreLayer::touchBackButton:"},
         "StoreLayer::touchBackButton:", HostKey::Escape},
    };
    startGamepads();
    plugIn();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pressed);
        PressLog log;
        runMenuScene(log, c.buttons);
        heard.clear();
        press(c.button);
        EXPECT_EQ(log.presses, (std::vector<std::string>{c.pressed}));
        EXPECT_EQ(heard, (std::vector<HostKey>{c.key}));
        engine::Director::getInstance()->reset();
    }
}

TEST_F(GamepadInputTest, TheDpadMovesTheFocusRepeatingWhileHeldAndAPressesIt) {
    ASSERT_TRUE(subsystem) << SDL_GetError();
    PressLog log;
    runMenuScene(log, {"left", "middle", "right"});
    startGamepads();
    plugIn();
    pad->button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
    pump();
    EXPECT_EQ(focusedName(), "middle");  // the first move shows the ring
    pads->advance(host::GamepadInput::kRepeatDelay - 0.05);
    EXPECT_EQ(focusedName(), "middle");
    pads->advance(0.05);
    EXPECT_EQ(focusedName(), "right");
    pads->advance(host::GamepadInput::kRepeatInterval);
    EXPECT_EQ(focusedName(), "left");
    pad->button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false);
    pump();
    pads->advance(1);
    EXPECT_EQ(focusedName(), "left");
    press(SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(log.presses, (std::vector<std::string>{"left"}));
    EXPECT_TRUE(recorder.seen.empty());
    EXPECT_EQ(heard, (std::vector<HostKey>{HostKey::Right, HostKey::Right, HostKey::Right, HostKey::Return}));
}

TEST_F(GamepadInputTest, TheStickMovesTheFocusPastItsDeadZone) {
    ASSERT_TRUE(subsystem) << SDL_GetError();
    PressLog log;
    runMenuScene(log, {"left", "middle", "right"});
    startGamepads();
    plugIn();
    pad->axis(SDL_CONTROLLER_AXIS_LEFTX, host::GamepadInput::kStickDeadZone / 2);
    pump();
    EXPECT_EQ(focusedButton(), nullptr);
    pad->axis(SDL_CONTROLLER_AXIS_LEFTX, -30000);
    pump();
    EXPECT_EQ(focusedName(), "middle");
    pad->axis(SDL_CONTROLLER_AXIS_LEFTX, -31000);  // leaning on, no new move
    pump();
    EXPECT_EQ(focusedName(), "middle");
    pad->axis(SDL_CONTROLLER_AXIS_LEFTX, 0);
    pump();
    pad->axis(SDL_CONTROLLER_AXIS_LEFTX, -30000);
    pump();
    EXPECT_EQ(focusedName(), "left");
    pad->axis(SDL_CONTROLLER_AXIS_LEFTX, 0);
    pump();
    pads->advance(1);  // let go: no repeat
    EXPECT_EQ(focusedName(), "left");
}

}  // namespace
