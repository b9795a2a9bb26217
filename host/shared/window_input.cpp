#include "host/shared/window_input.h"

#include <cmath>

#include "engine/sdl/sdl_renderer.h"
#include "host/shared/app_lifecycle.h"
#include "host/shared/desktop_keys.h"
#include "host/shared/touch_router.h"

namespace host {
namespace {

// Ids after the mouse's go to fingers and the space bar, lowest free first.
constexpr int kFirstSharedTouchId = 1;

// Finer than a pixel at any scale, and exact in a float also after turning the frame upside down,
// so a recorded session replays at the very same points.
float toSixteenths(float points) { return std::round(points * 16) / 16; }

}  // namespace

OutputMapping outputMapping(SDL_Window* window, const engine::SdlRenderer& renderer) {
    OutputMapping m;
    SDL_GetWindowSize(window, &m.windowWide, &m.windowHigh);
    m.outputWide = renderer.outputPixelsWide();
    m.outputHigh = renderer.outputPixelsHigh();
    m.designScale = renderer.designScale();
    m.originX = renderer.designOriginX();
    m.originY = renderer.designOriginY();
    return m;
}

engine::Point viewPointFromWindow(float windowX, float windowY, const OutputMapping& m) {
    // Window coordinates and output pixels differ on high-density screens.
    const float toPixelsX = m.windowWide > 0 ? static_cast<float>(m.outputWide) / m.windowWide : 1;
    const float toPixelsY = m.windowHigh > 0 ? static_cast<float>(m.outputHigh) / m.windowHigh : 1;
    const float scale = m.designScale > 0 ? m.designScale : 1;
    return {toSixteenths((windowX * toPixelsX - m.originX) / scale),
            toSixteenths((windowY * toPixelsY - m.originY) / scale)};
}

void WindowInput::handle(const SDL_Event& event, const OutputMapping& mapping) {
    switch (event.type) {
        case SDL_QUIT: quit_ = true; break;
        case SDL_WINDOWEVENT: handleWindowEvent(event.window); break;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET: surfaceLost_ = true; break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: handleKey(event.key); break;

        // Mouse events that SDL makes up from touch-screen fingers are left out: the fingers come
        // on their own.
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT &&
                !lifecycle_.inBackground()) {
                touches_.began(kMouseTouchId, viewPointFromWindow(event.button.x, event.button.y, mapping));
            }
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which != SDL_TOUCH_MOUSEID && touches_.isDown(kMouseTouchId)) {
                touches_.moved(kMouseTouchId, viewPointFromWindow(event.motion.x, event.motion.y, mapping));
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT &&
                touches_.isDown(kMouseTouchId)) {
                touches_.ended(kMouseTouchId, viewPointFromWindow(event.button.x, event.button.y, mapping));
            }
            break;

        // Finger positions come as fractions of the window; touches SDL makes up from the mouse
        // are left out.
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const SDL_TouchFingerEvent& f = event.tfinger;
            if (f.touchId == SDL_MOUSE_TOUCHID) break;
            const engine::Point point =
                viewPointFromWindow(f.x * mapping.windowWide, f.y * mapping.windowHigh, mapping);
            const auto known = fingers_.find(f.fingerId);
            if (event.type == SDL_FINGERDOWN) {
                if (known != fingers_.end() || lifecycle_.inBackground()) break;
                const int id = touches_.freeId(kFirstSharedTouchId);
                fingers_[f.fingerId] = id;
                touches_.began(id, point);
            } else if (known != fingers_.end()) {
                if (event.type == SDL_FINGERMOTION) {
                    touches_.moved(known->second, point);
                } else {
                    touches_.ended(known->second, point);
                    fingers_.erase(known);
                }
            }
            break;
        }
        default: break;
    }
}

void WindowInput::handleWindowEvent(const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED: goToBackground(); break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED: lifecycle_.enterForeground(); break;
        case SDL_WINDOWEVENT_CLOSE: quit_ = true; break;
        default: break;
    }
}

void WindowInput::handleKey(const SDL_KeyboardEvent& event) {
    if (event.repeat) return;
    const bool down = event.type == SDL_KEYDOWN;
    switch (event.keysym.sym) {
        case SDLK_F11:
            if (down) fullscreenToggle_ = true;
            break;
        case SDLK_SPACE: {
            const engine::Point centre{design_.width / 2, design_.height / 2};
            if (down && !spaceTouch_ && !lifecycle_.inBackground()) {
                spaceTouch_ = touches_.freeId(kFirstSharedTouchId);
                touches_.began(*spaceTouch_, centre);
            } else if (!down && spaceTouch_) {
                touches_.ended(*spaceTouch_, centre);
                spaceTouch_.reset();
            }
            break;
        }
        case SDLK_ESCAPE:
            if (down && !lifecycle_.inBackground()) pressDesktopKey(DesktopKey::Escape, touches_, design_.height);
            break;
        case SDLK_p:
            if (down && !lifecycle_.inBackground()) pressDesktopKey(DesktopKey::Pause, touches_, design_.height);
            break;
        default: break;  // closing the window is how to quit
    }
}

void WindowInput::goToBackground() {
    // The cancelled touches' ids may be handed out again; nothing here may end them later.
    fingers_.clear();
    spaceTouch_.reset();
    lifecycle_.enterBackground();
}

}  // namespace host
