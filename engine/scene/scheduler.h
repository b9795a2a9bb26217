#pragma once
// Timers by (target, selector). Scheduling the same pair again keeps one timer, its progress kept
// and its timing replaced. Unscheduling, scheduling and pausing from inside a callback are safe; a
// timer scheduled during an update starts counting on the next frame. Targets are retained while
// they have a schedule. Timers fire on the frame their time is reached (1 s at 60 fps: frame 60).

#include <memory>
#include <vector>

#include "engine/core/selectors.h"

namespace engine {

class Ref;

class Scheduler {
public:
    Scheduler();
    ~Scheduler();

    // interval 0 fires every frame; `repeat` extra firings after the first (kRepeatForever: no end);
    // `delay` before the first firing.
    static constexpr unsigned kRepeatForever = ~0u;
    void schedule(Ref* target, ScheduleSelector selector, float interval, bool paused,
                  unsigned repeat = kRepeatForever, float delay = 0);
    void unschedule(Ref* target, ScheduleSelector selector);
    void unscheduleAllForTarget(Ref* target);
    void unscheduleAll();
    bool isScheduled(Ref* target, ScheduleSelector selector) const;

    // Per-frame update(dt) of a node, ordered by priority (lower first).
    void scheduleUpdate(Ref* target, int priority, bool paused);
    void unscheduleUpdate(Ref* target);

    void pauseTarget(Ref* target);
    void resumeTarget(Ref* target);
    bool isTargetPaused(Ref* target) const;

    // Scales every dt handed to callbacks.
    void setTimeScale(float scale) { timeScale_ = scale; }
    float getTimeScale() const { return timeScale_; }

    void update(float dt);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    float timeScale_ = 1;
};

}  // namespace engine
