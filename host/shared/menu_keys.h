#pragma once
// The keys that work the menus without a pointer, from a script, the keyboard or a gamepad: Tab
// and Shift+Tab, the arrows (a gamepad's d-pad and stick) move the keys' focus among the running
// scene's buttons (engine/scene/key_focus.h), Return (and Space, or a gamepad's A, in a menu)
// presses the focused one. In flight the focus has no buttons; there Space and A are thrust,
// which the caller holds as a touch.
//
// Threading: main thread, between frames. Failure: none; a press with nothing focused does nothing.

#include "host/shared/scripted_input.h"

namespace host {

class TouchRouter;

// True while the running scene's top-most layer is the flight.
bool keysFly();

// Moves the focus or presses the focused button as `key` does in a menu (Space and Return press).
// False, doing nothing, for a key that is no menu key.
bool pressMenuKey(HostKey key);

// Escape and P tap their button through `touches` (desktop_keys.h) and bring the ring up on
// what they open; the menu keys as above.
void pressButtonKey(HostKey key, TouchRouter& touches, float designHeight);

}  // namespace host
