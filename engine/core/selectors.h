#pragma once
// Callbacks in the engine's selector form: a target object plus a member-function pointer.
// Member functions of any class derived from Ref are stored through these pointer types;
// `selector(&Class::method)` does the one cast that makes that possible.

namespace engine {

class Ref;
class Node;

using ScheduleSelector = void (Ref::*)(float dt);
using MenuSelector = void (Ref::*)(Ref* sender);
using CallFuncSelector = void (Ref::*)();
using CallFuncNSelector = void (Ref::*)(Node* node);
using CallFuncNDSelector = void (Ref::*)(Node* node, void* data);

template <class T> ScheduleSelector scheduleSelector(void (T::*m)(float)) { return static_cast<ScheduleSelector>(m); }
template <class T> MenuSelector menuSelector(void (T::*m)(Ref*)) { return static_cast<MenuSelector>(m); }
template <class T> CallFuncSelector callFuncSelector(void (T::*m)()) { return static_cast<CallFuncSelector>(m); }
template <class T> CallFuncNSelector callFuncNSelector(void (T::*m)(Node*)) { return static_cast<CallFuncNSelector>(m); }
template <class T> CallFuncNDSelector callFuncNDSelector(void (T::*m)(Node*, void*)) {
    return static_cast<CallFuncNDSelector>(m);
}

}  // namespace engine
