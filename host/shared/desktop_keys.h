#pragma once
// The keys a desktop player reaches for that a phone does not have: Escape and P pause a run and,
// while its pause window is open, continue it by the window's continue button (so they toggle the
// pause), and Escape leaves a menu screen by its back button. A key presses the button itself: a tap at the
// centre of the first shown, enabled button of the running scene whose callback is the one the
// key stands for, so the key does exactly what the finger would, and a screen without such a
// button (or a transition under way) ignores it.
//
// Threading: main thread, between frames. Failure: none; a key with no button is a no-op.

#include <optional>

#include "engine/core/geometry.h"

namespace engine {
class Node;
}

namespace host {

class TouchRouter;

enum class DesktopKey { Escape, Pause };

// Where the key's button is in `scene`: its centre in view points (origin top left), or nothing.
std::optional<engine::Point> buttonForDesktopKey(DesktopKey key, const engine::Node& scene, float designHeight);

// Taps the key's button of the director's running scene through `touches`, as a finger would.
void pressDesktopKey(DesktopKey key, TouchRouter& touches, float designHeight);

}  // namespace host
