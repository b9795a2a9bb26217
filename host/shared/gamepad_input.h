#pragma once
// Gamepads through SDL's game controller API, as the game sees them: A (and the other face
// buttons but B) is thrust in flight, held as a touch at the centre of the frame, and presses the
// focused button in a menu; B goes back as Escape does, Start pauses and resumes as P does; the
// d-pad and the left stick (past a dead zone) move the focus in menus, again and again while held
// after a first delay. Controllers plugged in or pulled out while the game runs are opened and
// closed as they come and go.
//
// Threading: main thread, between frames. Failure: without SDL's game controller subsystem the
// game plays without gamepads after one log line; a controller that cannot be opened is named in
// one line and left out.

#include <SDL.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "engine/core/geometry.h"
#include "host/shared/scripted_input.h"

namespace host {

class AppLifecycle;
class TouchRouter;

class GamepadInput {
public:
    // The left stick counts once it leans this far (of 32767) one way.
    static constexpr int kStickDeadZone = 16000;
    // A held direction moves the focus again after this, then at this interval (game seconds).
    static constexpr double kRepeatDelay = 0.4;
    static constexpr double kRepeatInterval = 0.12;
    static constexpr int kThrustTouchFrom = 1;

    // Hears each key a button stands for that reaches the game as no touch (a session recording).
    using KeyObserver = std::function<void(HostKey key)>;

    // Starts SDL's game controller subsystem and opens the controllers plugged in already.
    GamepadInput(TouchRouter& touches, AppLifecycle& lifecycle, engine::Size designSize);
    ~GamepadInput();
    GamepadInput(const GamepadInput&) = delete;
    GamepadInput& operator=(const GamepadInput&) = delete;

    void setKeyObserver(KeyObserver observer) { keyObserver_ = std::move(observer); }
    std::size_t controllersOpen() const { return controllers_.size(); }

    // Controller events; all others are ignored.
    void handle(const SDL_Event& event);
    // `seconds` of game time went by: a held direction repeats when due.
    void advance(double seconds);

private:
    struct ControllerCloser {
        void operator()(SDL_GameController* c) const { SDL_GameControllerClose(c); }
    };
    struct HeldDirection {
        HostKey key;
        bool byStick;
        double repeatIn;
    };

    void open(int deviceIndex);
    void button(Uint8 button, bool down);
    void faceButton(bool down);
    void stick(const SDL_ControllerAxisEvent& event);
    void startHolding(HostKey key, bool byStick);
    void pressKey(HostKey key);

    TouchRouter& touches_;
    AppLifecycle& lifecycle_;
    engine::Size design_;
    bool subsystem_ = false;
    std::map<SDL_JoystickID, std::unique_ptr<SDL_GameController, ControllerCloser>> controllers_;
    std::optional<int> thrustTouch_;
    int faceButtonsDown_ = 0;
    Sint16 stickX_ = 0, stickY_ = 0;
    std::optional<HostKey> stickDirection_;
    std::optional<HeldDirection> held_;
    KeyObserver keyObserver_;
};

}  // namespace host
