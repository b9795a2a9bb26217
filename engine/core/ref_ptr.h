#pragma once
// A small owning pointer for members: holds one reference while it points at an object.

#include <utility>

#include "engine/core/ref.h"

namespace engine {

template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(T* object) : object_(object) { if (object_) object_->retain(); }  // NOLINT: implicit by design
    RefPtr(const RefPtr& other) : RefPtr(other.object_) {}
    RefPtr(RefPtr&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
    ~RefPtr() { reset(); }

    RefPtr& operator=(T* object) {
        if (object) object->retain();
        T* old = std::exchange(object_, object);
        if (old) old->release();
        return *this;
    }
    RefPtr& operator=(const RefPtr& other) { return *this = other.object_; }
    RefPtr& operator=(RefPtr&& other) noexcept {
        if (this != &other) {
            T* old = std::exchange(object_, std::exchange(other.object_, nullptr));
            if (old) old->release();
        }
        return *this;
    }

    void reset() { *this = static_cast<T*>(nullptr); }
    T* get() const { return object_; }
    T* operator->() const { return object_; }
    T& operator*() const { return *object_; }
    explicit operator bool() const { return object_ != nullptr; }
    operator T*() const { return object_; }  // NOLINT: implicit by design

    // Takes over the one reference a new object starts with (see adoptRef).
    static RefPtr adopt(T* newObject) {
        RefPtr pointer;
        pointer.object_ = newObject;
        return pointer;
    }

private:
    T* object_ = nullptr;
};

// Owns an object fresh from `new` without counting a second reference: when the pointer goes,
// so does the object, unless someone else retained it meanwhile.
template <class T>
RefPtr<T> adoptRef(T* newObject) {
    return RefPtr<T>::adopt(newObject);
}

}  // namespace engine
