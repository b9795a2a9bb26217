#include "engine/core/ref.h"

#include <cassert>
#include <utility>

namespace engine {

Ref::~Ref() = default;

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

AutoreleasePool& AutoreleasePool::shared() {
    static AutoreleasePool pool;
    return pool;
}

void AutoreleasePool::add(Ref* object) { pending_.push_back(object); }

void AutoreleasePool::drain() {
    // Destructors may autorelease again; those objects wait for the next drain.
    std::vector<Ref*> batch = std::exchange(pending_, {});
    for (Ref* object : batch) object->release();
}

}  // namespace engine
