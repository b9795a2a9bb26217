#pragma once
// Touch settings and observers for level objects, by tag. Objects copy them when they are built.

#include <map>

#include "engine/core/instance_slot.h"
#include "engine/core/ref_ptr.h"
#include "levels/lh_touch_info.h"

namespace levels {

class LHTouchMgr {
public:
    static LHTouchMgr* sharedInstance();  // the current game root's
    static engine::InstanceSlot<LHTouchMgr>& instanceSlot();

    void registerTouchBeginObserverForTag(engine::Ref* target, ObserverSelector selector, int tag);
    void registerTouchMovedObserverForTag(engine::Ref* target, ObserverSelector selector, int tag);
    void registerTouchEndedObserverForTag(engine::Ref* target, ObserverSelector selector, int tag);
    void swallowTouchesForTag(int tag) { swallow_[tag] = true; }
    void setPriorityForTouchesOfTag(int priority, int tag) { priority_[tag] = priority; }

    LHObserverPair* onTouchBeginObserverForTag(int tag) const { return find(began_, tag); }
    LHObserverPair* onTouchMovedObserverForTag(int tag) const { return find(moved_, tag); }
    LHObserverPair* onTouchEndedObserverForTag(int tag) const { return find(ended_, tag); }
    bool shouldTouchesBeSwallowedForTag(int tag) const;
    int priorityForTag(int tag) const;

    // Forgets every setting (a fresh game in the same process).
    void removeAll();

private:
    using Table = std::map<int, engine::RefPtr<LHObserverPair>>;
    friend class engine::Installed<LHTouchMgr>;
    LHTouchMgr() = default;
    static LHObserverPair* find(const Table& table, int tag);
    static void store(Table& table, engine::Ref* target, ObserverSelector selector, int tag);

    Table began_, moved_, ended_;
    std::map<int, bool> swallow_;
    std::map<int, int> priority_;
};

}  // namespace levels
