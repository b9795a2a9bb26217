#pragma once
// The window's input as the game sees it. The mouse is touch 0, every finger on a touch screen its
// own touch, and the space bar holds one touch at the centre of the frame while it is down. Points
// go from window coordinates through the letterbox into design points. Focus loss and minimising
// send the app to the background; Escape and P press the pause or back button (desktop_keys.h).
// In a menu the space bar presses the focused button instead, and Tab, Shift+Tab, the arrows
// (also as they repeat while held) and Return are the menu keys (menu_keys.h).

#include <SDL.h>

#include <functional>
#include <map>
#include <optional>
#include <utility>

#include "engine/core/geometry.h"
#include "host/shared/scripted_input.h"
#include "engine/render/design_viewport.h"

namespace engine {
class SdlRenderer;
}

namespace host {

class AppLifecycle;
class TouchRouter;

// Where the design frame sits in the window.
using OutputMapping = engine::DesignViewport;

// Where `renderer`, drawing into `window`, puts the design frame now.
OutputMapping outputMapping(SDL_Window* window, const engine::SdlRenderer& renderer);

// A window point (origin top left) in view coordinates: design points, origin top left, cut to
// 1/16 of a point.
engine::Point viewPointFromWindow(float windowX, float windowY, const OutputMapping& mapping);

class WindowInput {
public:
    static constexpr int kMouseTouchId = 0;

    // Hears each key that reaches the game as no touch: Escape, P, the menu keys and the space
    // bar in a menu (a session recording).
    using KeyObserver = std::function<void(HostKey key)>;

    WindowInput(TouchRouter& touches, AppLifecycle& lifecycle, engine::Size designSize)
        : touches_(touches), lifecycle_(lifecycle), design_(designSize) {}
    void setKeyObserver(KeyObserver observer) { keyObserver_ = std::move(observer); }

    void handle(const SDL_Event& event, const OutputMapping& mapping);

    // Requests for the window loop, each cleared as it is read.
    bool takeQuitRequest() { return std::exchange(quit_, false); }
    bool takeFullscreenToggle() { return std::exchange(fullscreenToggle_, false); }
    bool takeSurfaceLost() { return std::exchange(surfaceLost_, false); }

private:
    void handleWindowEvent(const SDL_WindowEvent& event);
    void handleKey(const SDL_KeyboardEvent& event);
    void handleSpace(bool down);
    // Hears `key` and does it: a menu key, or Escape or P.
    void pressKey(HostKey key);
    void goToBackground();

    TouchRouter& touches_;
    AppLifecycle& lifecycle_;
    engine::Size design_;
    std::map<SDL_FingerID, int> fingers_;  // finger → touch id
    std::optional<int> spaceTouch_;
    bool quit_ = false;
    bool fullscreenToggle_ = false;
    bool surfaceLost_ = false;
    KeyObserver keyObserver_;
};

}  // namespace host
