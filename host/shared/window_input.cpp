#include "host/shared/window_input.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>

#include "engine/sdl/sdl_renderer.h"
#include "host/shared/app_lifecycle.h"
#include "host/shared/menu_keys.h"
#include "host/shared/touch_router.h"

namespace host {
namespace {

// Ids after the mouse's go to fingers and the space bar, lowest free first.
constexpr int kFirstSharedTouchId = 1;

// Finer than a pixel at any scale, and exact in a float also after turning the frame upside down,
// so a recorded session replays at the very same points.
float toSixteenths(float points) { return std::round(points * 16) / 16; }

// The arrows move the focus again as they repeat while held, as Tab does.
struct ArrowKey {
    SDL_Keycode code;
    HostKey key;
};
constexpr std::array<ArrowKey, 4> kArrowKeys = {{
    {SDLK_UP, HostKey::Up},
    {SDLK_DOWN, HostKey::Down},
    {SDLK_LEFT, HostKey::Left},
    {SDLK_RIGHT, HostKey::Right},
}};

std::optional<HostKey> menuMoveKey(const SDL_Keysym& keysym) {
    if (keysym.sym == SDLK_TAB) return (keysym.mod & KMOD_SHIFT) != 0 ? HostKey::ShiftTab : HostKey::Tab;
    const auto arrow = std::find_if(std::begin(kArrowKeys), std::end(kArrowKeys),
                                    [&keysym](const ArrowKey& entry) { return entry.code == keysym.sym; });
    if (arrow == std::end(kArrowKeys)) return std::nullopt;
    return arrow->key;
}

}  // namespace

OutputMapping outputMapping(SDL_Window* window, const engine::SdlRenderer& renderer) {
    int wide = 0, high = 0;
    SDL_GetWindowSize(window, &wide, &high);
    return renderer.viewportInWindow(wide, high);
}

engine::Point viewPointFromWindow(float windowX, float windowY, const OutputMapping& m) {
    const engine::Point point = m.designPointFromWindow(windowX, windowY);
    return {toSixteenths(point.x), toSixteenths(point.y)};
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
    const bool down = event.type == SDL_KEYDOWN;
    if (lifecycle_.inBackground() && down) return;
    if (const std::optional<HostKey> move = menuMoveKey(event.keysym)) {
        if (down) pressKey(*move);
        return;
    }
    if (event.repeat) return;
    switch (event.keysym.sym) {
        case SDLK_F11:
            if (down) fullscreenToggle_ = true;
            break;
        case SDLK_SPACE: handleSpace(down); break;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            if (down) pressKey(HostKey::Return);
            break;
        case SDLK_ESCAPE:
            if (down) pressKey(HostKey::Escape);
            break;
        case SDLK_p:
            if (down) pressKey(HostKey::Pause);
            break;
        default: break;  // closing the window is how to quit
    }
}

// Thrust in flight, held as a touch at the centre; in a menu a press of the focused button.
void WindowInput::handleSpace(bool down) {
    const engine::Point centre{design_.width / 2, design_.height / 2};
    if (down && !spaceTouch_) {
        if (!keysFly()) {
            pressKey(HostKey::Space);
            return;
        }
        spaceTouch_ = touches_.freeId(kFirstSharedTouchId);
        touches_.began(*spaceTouch_, centre);
    } else if (!down && spaceTouch_) {
        touches_.ended(*spaceTouch_, centre);
        spaceTouch_.reset();
    }
}

void WindowInput::pressKey(HostKey key) {
    if (keyObserver_) keyObserver_(key);
    pressButtonKey(key, touches_, design_.height);
}

void WindowInput::goToBackground() {
    // The cancelled touches' ids may be handed out again; nothing here may end them later.
    fingers_.clear();
    spaceTouch_.reset();
    lifecycle_.enterBackground();
}

}  // namespace host
