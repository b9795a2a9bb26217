#pragma once
// The one current object of a class the whole game shares (the director, the caches, the game's
// shared state): its owner makes it current with an Installed<T> and the class's accessor reads it
// from its InstanceSlot. The game root owns one Installed of each, made in dependency order and
// gone in reverse, so a new root is a new game with nothing of the last one left.
// Main thread only. Failure: asking for an object with no owner alive is a programming error; it
// logs one line naming the class and aborts.

#include <memory>
#include <utility>

namespace engine {

[[noreturn]] void abortWithoutInstance(const char* className);

template <class T>
class InstanceSlot {
public:
    explicit constexpr InstanceSlot(const char* className) : className_(className) {}
    InstanceSlot(const InstanceSlot&) = delete;
    InstanceSlot& operator=(const InstanceSlot&) = delete;

    T& get() const {
        if (!current_) abortWithoutInstance(className_);
        return *current_;
    }
    bool has() const { return current_ != nullptr; }
    // Returns the object that was current before.
    T* exchange(T* object) { return std::exchange(current_, object); }

private:
    const char* className_;
    T* current_ = nullptr;  // kept alive by the Installed<T> that made it current
};

// The slot's object, once `start` has run on it: for a part that starts on its first use rather
// than when it is made (what it reads is set up by then). `started` is the object's own flag, set
// before `start` runs, so what the start reaches finds the object started.
template <class T>
T& startedOnFirstUse(const InstanceSlot<T>& slot, bool T::*started, void (T::*start)()) {
    T& object = slot.get();
    if (!(object.*started)) {
        object.*started = true;
        (object.*start)();
    }
    return object;
}

// Owns a T and keeps it current in T::instanceSlot() for its whole life; the one it replaced
// comes back when it goes (a root made while another lives, as a test of the root does).
// The object is destroyed while still current, so what it lets go of on the way can still reach it.
template <class T>
class Installed {
public:
    template <class... Args>
    explicit Installed(Args&&... args) : object_(new T(std::forward<Args>(args)...)) {
        previous_ = T::instanceSlot().exchange(object_.get());
    }
    ~Installed() {
        object_.reset();
        T::instanceSlot().exchange(previous_);
    }
    Installed(const Installed&) = delete;
    Installed& operator=(const Installed&) = delete;

    T& operator*() const { return *object_; }
    T* operator->() const { return object_.get(); }

private:
    std::unique_ptr<T> object_;
    T* previous_ = nullptr;  // another owner's, current again when this one goes
};

}  // namespace engine
