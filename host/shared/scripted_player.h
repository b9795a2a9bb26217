#pragma once
// Plays scripted input against the game clock: every event whose time has come is handed to the
// touches, the app's life cycle or the menu keys (menu_keys.h) before the frame that follows.

#include <cstddef>
#include <functional>
#include <vector>

#include "host/shared/scripted_input.h"

namespace host {

class AppLifecycle;
class TouchRouter;

class ScriptedPlayer {
public:
    // Hears each key the script plays that reaches the game as no touch or life-cycle change
    // (those have observers of their own): Escape, P and the menu keys (a session recording).
    using KeyObserver = std::function<void(HostKey key)>;

    ScriptedPlayer(std::vector<ScriptedEvent> events, float designWidth, float designHeight);
    void setKeyObserver(KeyObserver observer) { keyObserver_ = std::move(observer); }

    // Hands over the events with time <= gameSeconds. `toggleFullscreen` may be empty (headless).
    void playDue(double gameSeconds, TouchRouter& touches, AppLifecycle& lifecycle,
                 const std::function<void()>& toggleFullscreen);
    bool finished() const { return next_ >= events_.size(); }

private:
    void playKey(HostKey key, TouchRouter& touches, AppLifecycle& lifecycle,
                 const std::function<void()>& toggleFullscreen);
    // Tells the observer of `key`, then presses it (menu_keys.h).
    void pressHeard(HostKey key, TouchRouter& touches);

    std::vector<ScriptedEvent> events_;
    std::size_t next_ = 0;
    float designWidth_, designHeight_;
    KeyObserver keyObserver_;
};

}  // namespace host
