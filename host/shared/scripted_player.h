#pragma once
// Plays scripted input against the game clock: every event whose time has come is handed to the
// touches or the app's life cycle before the frame that follows.

#include <cstddef>
#include <functional>
#include <vector>

#include "host/shared/scripted_input.h"

namespace host {

class AppLifecycle;
class TouchRouter;

class ScriptedPlayer {
public:
    ScriptedPlayer(std::vector<ScriptedEvent> events, float designWidth, float designHeight);

    // Hands over the events with time <= gameSeconds. `toggleFullscreen` may be empty (headless).
    void playDue(double gameSeconds, TouchRouter& touches, AppLifecycle& lifecycle,
                 const std::function<void()>& toggleFullscreen);
    bool finished() const { return next_ >= events_.size(); }

private:
    std::vector<ScriptedEvent> events_;
    std::size_t next_ = 0;
    float designWidth_, designHeight_;
};

}  // namespace host
