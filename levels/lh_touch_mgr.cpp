/*
 * Keeps one observer table for each touch phase, plus swallow flags and priorities, all keyed by
 * tag. Registration and lookup share one helper each, and since objects copy the settings when
 * built, these must be registered beforehand.
 */
#include "levels/lh_touch_mgr.h"

namespace levels {

engine::InstanceSlot<LHTouchMgr>& LHTouchMgr::instanceSlot() {
    static engine::InstanceSlot<LHTouchMgr> slot("LHTouchMgr");
    return slot;
}

LHTouchMgr* LHTouchMgr::sharedInstance() { return &instanceSlot().get(); }

LHObserverPair* LHTouchMgr::find(const Table& table, int tag) {
    const auto found = table.find(tag);
    return found == table.end() ? nullptr : found->second.get();
}

void LHTouchMgr::store(Table& table, engine::Ref* target, ObserverSelector selector, int tag) {
    // A later registration is dropped silently until removeAll clears the tables.
    if (table.count(tag)) return;  // the first observer of a tag stays
    table.emplace(tag, engine::RefPtr<LHObserverPair>(LHObserverPair::create(target, selector)));
}

void LHTouchMgr::registerTouchBeginObserverForTag(engine::Ref* target, ObserverSelector selector, int tag) {
    store(began_, target, selector, tag);
}
void LHTouchMgr::registerTouchMovedObserverForTag(engine::Ref* target, ObserverSelector selector, int tag) {
    store(moved_, target, selector, tag);
}
void LHTouchMgr::registerTouchEndedObserverForTag(engine::Ref* target, ObserverSelector selector, int tag) {
    store(ended_, target, selector, tag);
}

bool LHTouchMgr::shouldTouchesBeSwallowedForTag(int tag) const {
    // Uses find, so asking about an unknown tag adds no entry.
    const auto found = swallow_.find(tag);
    return found != swallow_.end() && found->second;
}

int LHTouchMgr::priorityForTag(int tag) const {
    const auto found = priority_.find(tag);
    // An unset tag reads the same as priority 0.
    return found == priority_.end() ? 0 : found->second;
}

void LHTouchMgr::removeAll() {
    // Objects already holding an observer pair keep it through their own reference.
    began_.clear();
    moved_.clear();
    ended_.clear();
    swallow_.clear();
    priority_.clear();
}

}  // namespace levels
