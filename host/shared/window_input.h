#pragma once
// The window's input as the game sees it. The mouse is touch 0, every finger on a touch screen its
// own touch, and the space bar holds one touch at the centre of the frame while it is down. Points
// go from window coordinates through the letterbox into design points. Focus loss and minimising
// send the app to the background; Escape and P press the pause or back button (desktop_keys.h).

#include <SDL.h>

#include <map>
#include <optional>
#include <utility>

#include "engine/core/geometry.h"

namespace engine {
class SdlRenderer;
}

namespace host {

class AppLifecycle;
class TouchRouter;

// Where the design frame sits in the window.
struct OutputMapping {
    int windowWide = 480, windowHigh = 320;  // window coordinates (what events report)
    int outputWide = 480, outputHigh = 320;  // pixels drawn
    float designScale = 1;                   // output pixels per design point
    int originX = 0, originY = 0;            // the frame's top-left corner, output pixels
};

// Where `renderer`, drawing into `window`, puts the design frame now.
OutputMapping outputMapping(SDL_Window* window, const engine::SdlRenderer& renderer);

// A window point (origin top left) in view coordinates: design points, origin top left, cut to
// 1/16 of a point.
engine::Point viewPointFromWindow(float windowX, float windowY, const OutputMapping& mapping);

class WindowInput {
public:
    static constexpr int kMouseTouchId = 0;

    WindowInput(TouchRouter& touches, AppLifecycle& lifecycle, engine::Size designSize)
        : touches_(touches), lifecycle_(lifecycle), design_(designSize) {}

    void handle(const SDL_Event& event, const OutputMapping& mapping);

    // Requests for the window loop, each cleared as it is read.
    bool takeQuitRequest() { return std::exchange(quit_, false); }
    bool takeFullscreenToggle() { return std::exchange(fullscreenToggle_, false); }
    bool takeSurfaceLost() { return std::exchange(surfaceLost_, false); }

private:
    void handleWindowEvent(const SDL_WindowEvent& event);
    void handleKey(const SDL_KeyboardEvent& event);
    void goToBackground();

    TouchRouter& touches_;
    AppLifecycle& lifecycle_;
    engine::Size design_;
    std::map<SDL_FingerID, int> fingers_;  // finger → touch id
    std::optional<int> spaceTouch_;
    bool quit_ = false;
    bool fullscreenToggle_ = false;
    bool surfaceLost_ = false;
};

}  // namespace host
