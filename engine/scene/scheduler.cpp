#include "engine/scene/scheduler.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>

#include "engine/core/design_frame.h"
#include "engine/core/log.h"
#include "engine/core/ref.h"
#include "engine/core/ref_ptr.h"
#include "engine/scene/node.h"

namespace engine {

struct Scheduler::Impl {
    struct Timer {
        ScheduleSelector selector = nullptr;
        double interval = 0;
        double delay = 0;
        unsigned repeat = kRepeatForever;
        unsigned fired = 0;
        double elapsed = 0;  // since the last firing (or since scheduling)
        bool removed = false;
        bool startsNextFrame = false;  // scheduled during this frame's update
    };

    // Everything scheduled on one target, which the entry holds while it has a live schedule.
    struct Entry {
        RefPtr<Ref> target;
        bool paused = false;
        std::vector<Timer> timers;
        Node* updateNode = nullptr;  // set while update(dt) is scheduled
        int updatePriority = 0;
        std::uint64_t updateOrder = 0;

        bool isLive() const {
            return updateNode || std::any_of(timers.begin(), timers.end(), [](const Timer& t) { return !t.removed; });
        }
        Timer* findTimer(ScheduleSelector selector) {
            for (Timer& t : timers) {
                if (!t.removed && t.selector == selector) return &t;
            }
            return nullptr;
        }
    };

    std::vector<std::unique_ptr<Entry>> entries;  // in the order targets were first scheduled
    std::unordered_map<const Ref*, Entry*> byTarget;
    std::uint64_t updateCounter = 0;
    int updating = 0;
    // A timer or an update was dropped, or a timer waits for the next frame, since the last
    // compact: most frames do neither, and compact walks every entry.
    bool compactDue = false;
    std::vector<Entry*> updateScratch;

    Entry* find(const Ref* target) const {
        const auto it = byTarget.find(target);
        return it == byTarget.end() ? nullptr : it->second;
    }

    Entry& obtain(Ref* target, bool paused) {
        if (Entry* e = find(target)) return *e;
        auto entry = std::make_unique<Entry>();
        entry->target = target;
        entry->paused = paused;
        Entry& ref = *entry;
        byTarget[target] = entry.get();
        entries.push_back(std::move(entry));
        return ref;
    }

    // Drops removed timers and entries with nothing left; never while callbacks run.
    void compact() {
        if (updating > 0 || !compactDue) return;
        compactDue = false;
        std::vector<RefPtr<Ref>> released;
        for (auto& entry : entries) {
            std::erase_if(entry->timers, [](const Timer& t) { return t.removed; });
            for (Timer& t : entry->timers) t.startsNextFrame = false;
            if (!entry->isLive()) {
                byTarget.erase(entry->target);
                released.push_back(std::move(entry->target));
                entry.reset();
            }
        }
        std::erase_if(entries, [](const std::unique_ptr<Entry>& e) { return !e; });
        // Last: a released target's destructor may call back into the scheduler.
        released.clear();
    }

    void fireTimers(Entry& entry, double dt);
};

Scheduler::Scheduler() : impl_(std::make_unique<Impl>()) {}

Scheduler::~Scheduler() { unscheduleAll(); }

void Scheduler::schedule(Ref* target, ScheduleSelector selector, float interval, bool paused, unsigned repeat,
                         float delay) {
    if (!target || !selector) {
        logLine("schedule: the target or the callback is null");
        return;
    }
    Impl::Entry& entry = impl_->obtain(target, paused);
    Impl::Timer* timer = entry.findTimer(selector);
    if (!timer) {
        entry.timers.push_back({});
        timer = &entry.timers.back();
        timer->selector = selector;
        timer->startsNextFrame = impl_->updating > 0;
        impl_->compactDue = impl_->compactDue || timer->startsNextFrame;
    }
    // Scheduling a pair again keeps its progress and takes the new timing.
    timer->interval = std::max(0.0f, interval);
    timer->delay = std::max(0.0f, delay);
    timer->repeat = repeat;
}

void Scheduler::unschedule(Ref* target, ScheduleSelector selector) {
    Impl::Entry* entry = impl_->find(target);
    if (!entry) return;
    if (Impl::Timer* timer = entry->findTimer(selector)) timer->removed = impl_->compactDue = true;
    impl_->compact();
}

void Scheduler::unscheduleAllForTarget(Ref* target) {
    Impl::Entry* entry = impl_->find(target);
    if (!entry) return;
    for (Impl::Timer& t : entry->timers) t.removed = true;
    entry->updateNode = nullptr;
    impl_->compactDue = true;
    impl_->compact();
}

void Scheduler::unscheduleAll() {
    for (auto& entry : impl_->entries) {
        for (Impl::Timer& t : entry->timers) t.removed = true;
        entry->updateNode = nullptr;
    }
    impl_->compactDue = true;
    impl_->compact();
}

bool Scheduler::isScheduled(Ref* target, ScheduleSelector selector) const {
    Impl::Entry* entry = impl_->find(target);
    return entry && entry->findTimer(selector);
}

void Scheduler::scheduleUpdate(Ref* target, int priority, bool paused) {
    Node* node = dynamic_cast<Node*>(target);
    if (!node) {
        logLine("scheduleUpdate: the target is not a node");
        return;
    }
    Impl::Entry& entry = impl_->obtain(target, paused);
    if (!entry.updateNode) entry.updateOrder = ++impl_->updateCounter;
    entry.updateNode = node;
    entry.updatePriority = priority;
}

void Scheduler::unscheduleUpdate(Ref* target) {
    Impl::Entry* entry = impl_->find(target);
    if (!entry) return;
    entry->updateNode = nullptr;
    impl_->compactDue = true;
    impl_->compact();
}

void Scheduler::pauseTarget(Ref* target) {
    if (Impl::Entry* entry = impl_->find(target)) entry->paused = true;
}

void Scheduler::resumeTarget(Ref* target) {
    if (Impl::Entry* entry = impl_->find(target)) entry->paused = false;
}

bool Scheduler::isTargetPaused(Ref* target) const {
    Impl::Entry* entry = impl_->find(target);
    return entry && entry->paused;
}

void Scheduler::Impl::fireTimers(Entry& entry, double dt) {
    // Callbacks may add timers to this entry, so timers are addressed by index, never by reference.
    for (std::size_t i = 0; i < entry.timers.size(); ++i) {
        if (entry.paused) return;
        Timer& timer = entry.timers[i];
        if (timer.removed || timer.startsNextFrame) continue;
        timer.elapsed += dt;
        const bool waitingForDelay = timer.fired == 0 && timer.delay > 0;
        const double due = waitingForDelay ? timer.delay : timer.interval;
        if (timer.elapsed + kTimerDueMarginSeconds < due) continue;

        const float passed = static_cast<float>(timer.elapsed);
        double rest = timer.interval > 0 ? timer.elapsed - due : 0;
        if (timer.interval > 0 && rest >= timer.interval) rest = std::fmod(rest, timer.interval);  // fell behind
        timer.elapsed = rest;
        ++timer.fired;
        // The last firing ends the timer before its callback, so the callback may schedule it anew.
        if (timer.repeat != kRepeatForever && timer.fired > timer.repeat) timer.removed = compactDue = true;
        const ScheduleSelector selector = timer.selector;
        (entry.target->*selector)(passed);
    }
}

void Scheduler::update(float frameSeconds) {
    const double dt = static_cast<double>(frameSeconds) * timeScale_;
    ++impl_->updating;

    // The list is kept between frames so a frame allocates nothing; a nested update gets its own.
    std::vector<Impl::Entry*> updates = std::move(impl_->updateScratch);
    updates.clear();
    for (auto& entry : impl_->entries) {
        if (entry->updateNode) updates.push_back(entry.get());
    }
    // Orders are unique, so a plain sort is stable enough and needs no buffer.
    std::sort(updates.begin(), updates.end(), [](const Impl::Entry* l, const Impl::Entry* r) {
        return l->updatePriority != r->updatePriority ? l->updatePriority < r->updatePriority
                                                      : l->updateOrder < r->updateOrder;
    });
    for (Impl::Entry* entry : updates) {
        if (entry->updateNode && !entry->paused) entry->updateNode->update(static_cast<float>(dt));
    }

    const std::size_t count = impl_->entries.size();  // targets first scheduled now start next frame
    for (std::size_t i = 0; i < count; ++i) {
        Impl::Entry* entry = impl_->entries[i].get();
        if (entry && !entry->paused) impl_->fireTimers(*entry, dt);
    }

    impl_->updateScratch = std::move(updates);
    --impl_->updating;
    impl_->compact();
}

}  // namespace engine
