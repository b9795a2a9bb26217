#include "host/shared/scripted_player.h"

#include "engine/core/log.h"
#include "host/shared/app_lifecycle.h"
#include "host/shared/menu_keys.h"
#include "host/shared/touch_router.h"

namespace host {
namespace {

// Frame times are sums of 1/60; an event written for frame n's start must not slip to frame n+1.
constexpr double kTimeTolerance = 1e-6;

// Touch 0 is the mouse's; the space bar takes the lowest free id after it.
constexpr int kSpaceTouchFrom = 1;

}  // namespace

ScriptedPlayer::ScriptedPlayer(std::vector<ScriptedEvent> events, float designWidth, float designHeight)
    : events_(std::move(events)), designWidth_(designWidth), designHeight_(designHeight) {}

void ScriptedPlayer::playDue(double gameSeconds, TouchRouter& touches, AppLifecycle& lifecycle,
                             const std::function<void()>& toggleFullscreen) {
    while (next_ < events_.size() && events_[next_].time <= gameSeconds + kTimeTolerance) {
        const ScriptedEvent& e = events_[next_++];
        // Scripts give points with the origin at the bottom left; touches carry view points.
        const engine::Point view{e.x, designHeight_ - e.y};
        switch (e.kind) {
            case ScriptedEvent::Kind::Down: touches.began(e.touchId, view); break;
            case ScriptedEvent::Kind::Move: touches.moved(e.touchId, view); break;
            case ScriptedEvent::Kind::Up: touches.ended(e.touchId, view); break;
            case ScriptedEvent::Kind::Key: playKey(e.key, touches, lifecycle, toggleFullscreen); break;
        }
    }
}

void ScriptedPlayer::playKey(HostKey key, TouchRouter& touches, AppLifecycle& lifecycle,
                             const std::function<void()>& toggleFullscreen) {
    switch (key) {
        case HostKey::Space: {
            // Thrust only in flight; in a menu it presses the focused button.
            if (!keysFly()) {
                pressHeard(key, touches);
                break;
            }
            const int id = touches.freeId(kSpaceTouchFrom);
            const engine::Point centre{designWidth_ / 2, designHeight_ / 2};
            touches.began(id, centre);
            touches.ended(id, centre);
            break;
        }
        case HostKey::Fullscreen:
            if (toggleFullscreen) toggleFullscreen();
            else engine::logLine("INPUT: no window to make full screen");
            break;
        case HostKey::Background: lifecycle.enterBackground(); break;
        case HostKey::Foreground: lifecycle.enterForeground(); break;
        case HostKey::Escape:
        case HostKey::Pause:
        case HostKey::Tab:
        case HostKey::ShiftTab:
        case HostKey::Up:
        case HostKey::Down:
        case HostKey::Left:
        case HostKey::Right:
        case HostKey::Return: pressHeard(key, touches); break;
    }
}

void ScriptedPlayer::pressHeard(HostKey key, TouchRouter& touches) {
    if (keyObserver_) keyObserver_(key);
    pressButtonKey(key, touches, designHeight_);
}

}  // namespace host
