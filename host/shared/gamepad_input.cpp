/*
 * Translates SDL controller events into touches and keys. Events from controllers that were not
 * opened here are dropped; the rest share one thrust touch and one held direction, whichever
 * controller they come from. Key presses, first or repeated, go through pressKey, while thrust
 * goes straight to the touch router. The loop has to call advance with game time, or held
 * directions do not repeat.
 */
#include "host/shared/gamepad_input.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <iterator>

#include "engine/core/log.h"
#include "host/shared/app_lifecycle.h"
#include "host/shared/menu_keys.h"
#include "host/shared/touch_router.h"

namespace host {
namespace {

// What each button does: thrust or press (the face buttons), or the key it stands for.
struct PadButton {
    SDL_GameControllerButton button;
    std::optional<HostKey> key;  // nothing for a face button
};
constexpr std::array<PadButton, 9> kPadButtons = {{
    {SDL_CONTROLLER_BUTTON_A, std::nullopt},
    {SDL_CONTROLLER_BUTTON_X, std::nullopt},
    {SDL_CONTROLLER_BUTTON_Y, std::nullopt},
    {SDL_CONTROLLER_BUTTON_B, HostKey::Escape},
    {SDL_CONTROLLER_BUTTON_START, HostKey::Pause},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, HostKey::Up},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, HostKey::Down},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, HostKey::Left},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, HostKey::Right},
}};

// Nothing for a button outside the table, which button() then ignores.
std::optional<PadButton> padButton(Uint8 button) {
    const auto wanted = static_cast<SDL_GameControllerButton>(button);
    const auto found = std::find_if(std::begin(kPadButtons), std::end(kPadButtons),
                                    [wanted](const PadButton& pad) { return pad.button == wanted; });
    if (found == std::end(kPadButtons)) return std::nullopt;
    return *found;
}

bool isDirection(HostKey key) {
    return key == HostKey::Up || key == HostKey::Down || key == HostKey::Left || key == HostKey::Right;
}

// The way the stick leans, the stronger axis winning; SDL's y grows downwards.
std::optional<HostKey> stickDirection(int x, int y) {
    // A tie goes to the horizontal axis: (20000, 20000) is Right. When the stronger axis is inside
    // the dead zone the weaker one is too, so one check is enough; 16000 counts, 15999 does not.
    if (std::abs(x) >= std::abs(y)) {
        if (std::abs(x) < GamepadInput::kStickDeadZone) return std::nullopt;
        return x < 0 ? HostKey::Left : HostKey::Right;
    }
    if (std::abs(y) < GamepadInput::kStickDeadZone) return std::nullopt;
    return y < 0 ? HostKey::Up : HostKey::Down;
}

}  // namespace

GamepadInput::GamepadInput(TouchRouter& touches, AppLifecycle& lifecycle, engine::Size designSize)
    : touches_(touches), lifecycle_(lifecycle), design_(designSize) {
    subsystem_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!subsystem_) {
        engine::log("GAMEPAD: no game controllers: %s", SDL_GetError());
        return;
    }
    for (int i = 0; i < SDL_NumJoysticks(); ++i) open(i);
}

GamepadInput::~GamepadInput() {
    // Controllers must be closed while the subsystem still runs; left to the member's own
    // destructor, they would be closed after it had quit.
    controllers_.clear();
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// A device index is only a position in SDL's current list, so the map is keyed by the instance id,
// which button, axis and removal events carry.
void GamepadInput::open(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    // SDL also reports the controllers it found at start as added.
    if (controllers_.count(SDL_JoystickGetDeviceInstanceID(deviceIndex)) != 0) return;
    std::unique_ptr<SDL_GameController, ControllerCloser> controller(SDL_GameControllerOpen(deviceIndex));
    if (!controller) {
        engine::log("GAMEPAD: cannot open controller %d: %s", deviceIndex, SDL_GetError());
        return;
    }
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller.get()));
    const char* name = SDL_GameControllerName(controller.get());
    engine::log("GAMEPAD: %s", engine::quotedForLog(name ? name : "controller").c_str());
    controllers_[id] = std::move(controller);
}

void GamepadInput::handle(const SDL_Event& event) {
    if (!subsystem_) return;
    switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED: open(event.cdevice.which); break;
        // `which` is an instance id here but a device index for an added device. Erasing closes
        // the controller through ControllerCloser.
        case SDL_CONTROLLERDEVICEREMOVED: controllers_.erase(event.cdevice.which); break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (controllers_.count(event.cbutton.which) != 0) {
                button(event.cbutton.button, event.type == SDL_CONTROLLERBUTTONDOWN);
            }
            break;
        case SDL_CONTROLLERAXISMOTION:
            if (controllers_.count(event.caxis.which) != 0) stick(event.caxis);
            break;
        default: break;
    }
}

void GamepadInput::button(Uint8 pressed, bool down) {
    const std::optional<PadButton> role = padButton(pressed);
    if (!role) return;
    if (!role->key) {
        faceButton(down);
    } else if (isDirection(*role->key)) {
        // The newest direction replaces the one held. With Up then Right pressed, letting go of Up
        // changes nothing, as the release must match the held key and come from the d-pad.
        if (down) startHolding(*role->key, false);
        else if (held_ && held_->key == *role->key && !held_->byStick) held_.reset();
    } else if (down) {
        pressKey(*role->key);
    }
}

// Thrust while held in flight; a press of the focused button in a menu.
void GamepadInput::faceButton(bool down) {
    const engine::Point centre{design_.width / 2, design_.height / 2};
    if (down) {
        // Counted before the early returns, so that each release has its press. With A and X down
        // there is one touch: releasing A leaves the count at 1 and thrust goes on, releasing X
        // ends it.
        ++faceButtonsDown_;
        if (thrustTouch_ || lifecycle_.inBackground()) return;
        if (!keysFly()) {
            pressKey(HostKey::Return);
            return;
        }
        // The id is kept so the release ends this same touch, and while it is set further face
        // buttons start no other.
        thrustTouch_ = touches_.freeId(kThrustTouchFrom);
        touches_.began(*thrustTouch_, centre);
        return;
    }
    // A release without a counted press leaves the count at 0, not -1.
    faceButtonsDown_ = std::max(0, faceButtonsDown_ - 1);
    if (faceButtonsDown_ == 0 && thrustTouch_) {
        // Going to the background cancelled the touch already.
        if (touches_.isDown(*thrustTouch_)) touches_.ended(*thrustTouch_, centre);
        thrustTouch_.reset();
    }
}

void GamepadInput::stick(const SDL_ControllerAxisEvent& event) {
    // SDL reports one axis per event, so the last value of the other is kept to judge the lean.
    if (event.axis == SDL_CONTROLLER_AXIS_LEFTX) stickX_ = event.value;
    else if (event.axis == SDL_CONTROLLER_AXIS_LEFTY) stickY_ = event.value;
    else return;
    const std::optional<HostKey> direction = stickDirection(stickX_, stickY_);
    // Small movements within one direction stop here; otherwise each would press the key again and
    // restart the repeat delay.
    if (direction == stickDirection_) return;
    stickDirection_ = direction;
    if (direction) startHolding(*direction, true);
    else if (held_ && held_->byStick) held_.reset();
}

void GamepadInput::startHolding(HostKey key, bool byStick) {
    // Replaces any direction already held, from stick or d-pad, and starts the full first delay
    // anew.
    held_ = HeldDirection{key, byStick, kRepeatDelay};
    pressKey(key);
}

void GamepadInput::advance(double seconds) {
    if (!held_) return;
    held_->repeatIn -= seconds;
    // A long step makes up for missed repeats: 0.7 s right after the press takes repeatIn from 0.4
    // to -0.3, and three presses bring it to 0.06.
    while (held_->repeatIn <= 0) {
        held_->repeatIn += kRepeatInterval;
        pressKey(held_->key);
    }
}

void GamepadInput::pressKey(HostKey key) {
    // In the background a key reaches neither the observer nor the game, so a recording holds only
    // keys that were acted on.
    if (lifecycle_.inBackground()) return;
    if (keyObserver_) keyObserver_(key);
    pressButtonKey(key, touches_, design_.height);
}

}  // namespace host
