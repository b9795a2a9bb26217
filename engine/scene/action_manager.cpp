/*
 * Steps actions on nodes, grouped by target: an entry per target holds its actions in slots, in
 * the order they were added. A map finds an entry by node, while update() walks the vector that
 * owns the entries. Removing an action only empties its slot; compact() later erases empty slots
 * and entries, and does nothing while an update is running. Callbacks fired by a stepping action
 * can therefore add or remove actions without shifting the indices the loop relies on.
 */
#include <algorithm>
#include <unordered_map>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/ref_ptr.h"
#include "engine/scene/action.h"
#include "engine/scene/node.h"

namespace engine {

struct ActionManager::Impl {
    struct Slot {
        RefPtr<Action> action;  // nullptr once removed
        // Set on an action added during an update, which then sits out that update; compact()
        // clears it.
        bool startsNextFrame = false;
    };
    struct Entry {
        RefPtr<Node> target;  // held while the entry exists
        bool paused = false;
        std::vector<Slot> slots;
        bool isLive() const {
            return std::any_of(slots.begin(), slots.end(), [](const Slot& s) { return s.action != nullptr; });
        }
    };

    // Each entry has its own allocation, so the raw pointers in byTarget and in update() survive
    // this vector growing.
    std::vector<std::unique_ptr<Entry>> entries;
    std::unordered_map<const Node*, Entry*> byTarget;
    std::vector<RefPtr<Ref>> releaseAfterUpdate;  // actions dropped while actions ran
    // A depth, not a flag: if update() is called from within update(), compaction waits for the
    // outermost call to finish.
    int updating = 0;
    // A slot was emptied or one waits for the next frame since the last compact: most frames
    // change neither, and compact walks every slot.
    bool compactDue = false;

    Entry* find(const Node* target) const {
        const auto it = byTarget.find(target);
        return it == byTarget.end() ? nullptr : it->second;
    }

    void drop(Slot& slot) {
        // The slot reads as removed before the action's reference is given up. Dropping an already
        // empty slot changes nothing.
        RefPtr<Action> action = std::move(slot.action);
        compactDue = compactDue || action;
        // While actions run, the dropped one may be the one stepping: it goes after the update.
        if (action && updating > 0) releaseAfterUpdate.emplace_back(action.get());
    }

    void compact() {
        if (updating > 0 || !compactDue) return;
        // Cleared before the work, so a removal made by a destructor further down can ask for
        // another pass.
        compactDue = false;
        std::vector<RefPtr<Ref>> released = std::exchange(releaseAfterUpdate, {});
        for (auto& entry : entries) {
            std::erase_if(entry->slots, [](const Slot& s) { return !s.action; });
            for (Slot& s : entry->slots) s.startsNextFrame = false;
            if (entry->slots.empty()) {
                byTarget.erase(entry->target);
                // This extra reference outlives entry.reset(), so a node held only by its entry is
                // destroyed after the loops and not in the middle of them.
                released.emplace_back(entry->target.get());
                entry.reset();
            }
        }
        std::erase_if(entries, [](const std::unique_ptr<Entry>& e) { return !e; });
        // Last: destructors may call back into the manager.
        released.clear();
    }
};

ActionManager::ActionManager() : impl_(std::make_unique<Impl>()) {}

// Empties the tables while impl_ still exists, for destructors that call back into the manager.
ActionManager::~ActionManager() { removeAllActions(); }

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) return;
    // Looks under the action's own original target, not the new one, so an action still running on
    // another node is refused too.
    if (Impl::Entry* running = impl_->find(action->getOriginalTarget())) {
        for (const Impl::Slot& s : running->slots) {
            if (s.action == action) {
                logLine("runAction: the action is already running");
                return;
            }
        }
    }
    Impl::Entry* entry = impl_->find(target);
    if (!entry) {
        auto created = std::make_unique<Impl::Entry>();
        created->target = target;
        // `paused` counts only when the entry is created; a target that already has one keeps its
        // current state.
        created->paused = paused;
        entry = created.get();
        impl_->byTarget[target] = entry;
        impl_->entries.push_back(std::move(created));
    }
    // update() rereads the slot count as it goes and would reach this slot in the same frame,
    // hence the flag.
    entry->slots.push_back({action, impl_->updating > 0});
    // Without this, a frame in which nothing was removed would skip compact(), and the waiting
    // action would never be released to step.
    impl_->compactDue = impl_->compactDue || impl_->updating > 0;
    action->startWithTarget(target);
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    Impl::Entry* entry = impl_->find(action->getOriginalTarget());
    if (!entry) return;
    for (Impl::Slot& s : entry->slots) {
        if (s.action == action) {
            impl_->drop(s);
            break;
        }
    }
    impl_->compact();
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    Impl::Entry* entry = impl_->find(target);
    if (!entry) return;
    for (Impl::Slot& s : entry->slots) {
        // Only the first match in adding order goes; later actions with the same tag stay.
        if (s.action && s.action->getTag() == tag) {
            impl_->drop(s);
            break;
        }
    }
    impl_->compact();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    Impl::Entry* entry = impl_->find(target);
    if (!entry) return;
    for (Impl::Slot& s : entry->slots) impl_->drop(s);
    impl_->compact();
}

void ActionManager::removeAllActions() {
    for (auto& entry : impl_->entries) {
        for (Impl::Slot& s : entry->slots) impl_->drop(s);
    }
    impl_->compact();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    if (Impl::Entry* entry = impl_->find(target)) {
        for (const Impl::Slot& s : entry->slots) {
            if (s.action && s.action->getTag() == tag) return s.action;
        }
    }
    return nullptr;
}

std::size_t ActionManager::numberOfRunningActionsInTarget(const Node* target) const {
    Impl::Entry* entry = impl_->find(target);
    if (!entry) return 0;
    // Emptied slots that still await compact() are left out; actions waiting for the next frame
    // count.
    return static_cast<std::size_t>(
        std::count_if(entry->slots.begin(), entry->slots.end(), [](const Impl::Slot& s) { return s.action != nullptr; }));
}

void ActionManager::pauseTarget(Node* target) {
    if (Impl::Entry* entry = impl_->find(target)) entry->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    if (Impl::Entry* entry = impl_->find(target)) entry->paused = false;
}

void ActionManager::update(float dt) {
    ++impl_->updating;
    // Actions may run or stop actions on any node, so everything is addressed by index.
    for (std::size_t e = 0; e < impl_->entries.size(); ++e) {
        Impl::Entry* entry = impl_->entries[e].get();
        for (std::size_t i = 0; i < entry->slots.size(); ++i) {
            // Tested before every slot, so a callback that pauses this target also holds back its
            // remaining actions in this frame.
            if (entry->paused) break;
            // Not held here: an action dropped while actions run stays alive until after the update.
            Action* action = entry->slots[i].action.get();
            if (!action || entry->slots[i].startsNextFrame) continue;
            action->step(dt);
            // Still in its slot unless a callback removed it meanwhile.
            if (entry->slots[i].action == action && action->isDone()) {
                action->stop();
                impl_->drop(entry->slots[i]);
            }
        }
    }
    --impl_->updating;
    impl_->compact();
}

}  // namespace engine
