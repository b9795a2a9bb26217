/*
 * Collects touch events between frames and plays them to the engine's dispatcher in dispatch().
 * Two records of the touches are kept: down_ follows what has been queued and decides which calls
 * are accepted, while touches_ follows what has been delivered and holds the engine objects. They
 * may differ until the next dispatch().
 */
#include "host/shared/touch_router.h"

#include "engine/core/log.h"
#include "engine/scene/director.h"
#include "engine/scene/key_focus.h"
#include "engine/scene/touch.h"

namespace host {

void TouchRouter::began(int id, engine::Point viewPoint) {
    if (!down_.insert(id).second) {
        engine::log("TOUCH: touch %d is already down; the new touch is dropped", id);
        return;
    }
    engine::Director::getInstance()->getKeyFocus()->hide();
    queue(Phase::Began, id, viewPoint);
}

void TouchRouter::moved(int id, engine::Point viewPoint) {
    if (!isDown(id)) {
        engine::log("TOUCH: touch %d is not down; the move is dropped", id);
        return;
    }
    queue(Phase::Moved, id, viewPoint);
}

void TouchRouter::ended(int id, engine::Point viewPoint) {
    if (down_.erase(id) == 0) {
        engine::log("TOUCH: touch %d is not down; the end is dropped", id);
        return;
    }
    queue(Phase::Ended, id, viewPoint);
}

void TouchRouter::cancelAll() {
    // The empty point goes to the observer too, but dispatch() ignores it and leaves a cancelled
    // touch where it last was.
    for (int id : down_) queue(Phase::Cancelled, id, {});
    down_.clear();
}

// Both events are queued at once, so the id never enters down_. With touches 1 and 2 down, a
// fromId of 1 gives 3.
void TouchRouter::keyTap(int fromId, engine::Point viewPoint) {
    const int id = freeId(fromId);
    queue_.push_back({Phase::Began, id, viewPoint});
    queue_.push_back({Phase::Ended, id, viewPoint});
}

void TouchRouter::queue(Phase phase, int id, engine::Point point) {
    queue_.push_back({phase, id, point});
    // Calling an empty std::function would throw, and no observer need be set.
    if (observer_) observer_(phase, id, point);
}

int TouchRouter::freeId(int from) const {
    int id = from;
    while (isDown(id)) ++id;
    return id;
}

void TouchRouter::dispatch() {
    engine::TouchDispatcher* dispatcher = engine::Director::getInstance()->getTouchDispatcher();
    // Events queued while dispatching (a delegate cannot queue, but stay safe) wait for next frame.
    std::vector<Event> events;
    events.swap(queue_);
    for (const Event& event : events) {
        engine::Touch* touch = nullptr;
        if (event.phase == Phase::Began) {
            touch = engine::Touch::create(event.id, event.point);
            // The map's reference keeps the touch alive across frames until its end or cancel.
            touches_[event.id] = touch;
        } else {
            const auto it = touches_.find(event.id);
            if (it == touches_.end()) continue;
            touch = it->second;
            if (event.phase != Phase::Cancelled) touch->moveTo(event.point);
        }
        const std::vector<engine::Touch*> set{touch};
        switch (event.phase) {
            case Phase::Began: dispatcher->touchesBegan(set); break;
            case Phase::Moved: dispatcher->touchesMoved(set); break;
            case Phase::Ended: dispatcher->touchesEnded(set); break;
            case Phase::Cancelled: dispatcher->touchesCancelled(set); break;
        }
        // Erased only after the dispatcher has used the touch, since this drops the map's
        // reference.
        if (event.phase == Phase::Ended || event.phase == Phase::Cancelled) touches_.erase(event.id);
    }
}

}  // namespace host
