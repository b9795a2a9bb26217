#include "engine/core/ref.h"

#include <atomic>
#include <cassert>
#include <utility>

namespace engine {
namespace {

// Only counted, never used to order anything: relaxed is enough from any thread.
std::atomic<std::size_t> liveObjects{0};

}  // namespace

Ref::Ref() { liveObjects.fetch_add(1, std::memory_order_relaxed); }

Ref::~Ref() { liveObjects.fetch_sub(1, std::memory_order_relaxed); }

std::size_t Ref::liveCount() { return liveObjects.load(std::memory_order_relaxed); }

void Ref::retain() {
    assert(refCount_ > 0 && "retain on a destroyed object");
    ++refCount_;
}

void Ref::release() {
    assert(refCount_ > 0 && "release without a matching retain");
    if (--refCount_ == 0) delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::shared().add(this);
    return this;
}

InstanceSlot<AutoreleasePool>& AutoreleasePool::instanceSlot() {
    static InstanceSlot<AutoreleasePool> slot("AutoreleasePool");
    return slot;
}

AutoreleasePool& AutoreleasePool::shared() { return instanceSlot().get(); }

void AutoreleasePool::add(Ref* object) { pending_.push_back(object); }

void AutoreleasePool::drain() {
    // Destructors may autorelease again; those objects wait for the next drain.
    std::vector<Ref*> batch = std::exchange(pending_, {});
    for (Ref* object : batch) object->release();
}

}  // namespace engine
