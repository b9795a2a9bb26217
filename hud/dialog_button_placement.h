#pragma once
// Both in-game dialogs make their buttons in code and stand each one over the caption that the
// layout file places: centred over it, its lower edge `lift` above the caption's anchor. The
// place is fixed once, from the caption's layout position; later caption texts do not move it.
//
// Failure: a dialog whose layout lacks the caption gets the button at (0, 0) and one log line.

#include "engine/core/selectors.h"

namespace engine {
class BitmapFontLabel;
class Node;
class Ref;
}  // namespace engine

class ZDScreenButton;

// Layout units between a caption's anchor and its button's lower edge; the pause dialog scales it
// by the vertical scale factor, the message dialog uses it as it stands.
inline constexpr float kDialogButtonLift = 30.0f;

struct DialogButton {
    const char* picture;
    engine::MenuSelector callback;
    const char* callbackName;  // as layout files write it, for tree dumps
    engine::BitmapFontLabel* caption;
};

// Adds the button to `dialog` with `zOrder`; `dialog` is also the callback's target. nullptr when
// the picture cannot be loaded.
ZDScreenButton* addButtonOverCaption(engine::Node& dialog, const DialogButton& entry, float lift, int zOrder);
