#pragma once
// Intrusive reference counting for every engine object.
// A new object starts with one reference owned by its creator; `create…` factories hand it to the
// autorelease pool, which drops that reference at the end of the frame unless someone retained it.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/instance_slot.h"

namespace engine {

class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain();
    void release();
    // Queues one release for the next drain of the pool. Returns this object for chaining.
    Ref* autorelease();
    unsigned retainCount() const { return refCount_; }
    // Engine objects alive in the process, for soak runs that look for leaks.
    static std::size_t liveCount();

protected:
    Ref();

private:
    unsigned refCount_ = 1;
};

class AutoreleasePool {
public:
    static AutoreleasePool& shared();  // the current game root's
    static InstanceSlot<AutoreleasePool>& instanceSlot();
    void add(Ref* object);
    // Releases every queued object once; objects queued while draining wait for the next drain.
    void drain();
    std::size_t pendingCount() const { return pending_.size(); }

private:
    std::vector<Ref*> pending_;
};

// Hands a new object's own reference to the pool; returns it with its type kept.
template <class T>
T* autoreleased(T* object) {
    object->autorelease();
    return object;
}

// Adds a reference the pool drops at its next drain: `object` outlives whatever removes its
// other owners now, until the end of the frame.
inline void keepUntilFrameEnds(Ref* object) {
    object->retain();
    object->autorelease();
}

// Builds T with two-phase construction: default constructor, then `init(args…)`.
// Returns an autoreleased object, or nullptr (and nothing leaked) when init fails.
template <class T, class... Args>
T* createAutoreleased(Args&&... args) {
    T* object = new T();
    if (!object->init(static_cast<Args&&>(args)...)) {
        delete object;
        return nullptr;
    }
    object->autorelease();
    return object;
}

}  // namespace engine
