#pragma once
// Touches on their way from the host's input to the engine. Events are queued as they arrive and
// handed to the director's touch dispatcher at the start of the next frame, in arrival order.
// Points are view coordinates: design points, origin at the top left of the frame. A touch that
// begins is the player reaching for a pointer: the keys' focus ring goes (engine/scene/key_focus.h).

#include <functional>
#include <map>
#include <set>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/core/ref_ptr.h"
#include "engine/scene/touch.h"

namespace host {

class TouchRouter {
public:
    enum class Phase { Began, Moved, Ended, Cancelled };
    // Hears every event the router accepts, as it is queued (a session recording).
    using Observer = std::function<void(Phase phase, int id, engine::Point viewPoint)>;

    TouchRouter() = default;
    TouchRouter(const TouchRouter&) = delete;
    TouchRouter& operator=(const TouchRouter&) = delete;

    // A began for a touch that is down, or a move or end for one that is not, is logged and dropped.
    void began(int id, engine::Point viewPoint);
    void moved(int id, engine::Point viewPoint);
    void ended(int id, engine::Point viewPoint);
    // Every touch that is down is cancelled (the app went to the background).
    void cancelAll();
    // The tap a key makes on its button (desktop_keys.h), on the lowest free id at or above
    // `fromId`: dispatched as any touch, but not heard by the observer (the key is recorded
    // instead) and leaving the keys' focus as it is.
    void keyTap(int fromId, engine::Point viewPoint);

    bool isDown(int id) const { return down_.count(id) != 0; }
    // The lowest id at or above `from` that is not down.
    int freeId(int from) const;

    // Sends the queued events to the director's touch dispatcher.
    void dispatch();

    void setObserver(Observer observer) { observer_ = std::move(observer); }

private:
    void queue(Phase phase, int id, engine::Point point);

    struct Event {
        Phase phase;
        int id;
        engine::Point point;
    };

    std::set<int> down_;                     // as of the last queued event
    std::vector<Event> queue_;
    std::map<int, engine::RefPtr<engine::Touch>> touches_;  // as of the last dispatched event
    Observer observer_;
};

}  // namespace host
