#pragma once
// Menus worked without a pointer: the arrow keys, Tab and a gamepad's d-pad move a focus among the
// buttons of the top-most screen or dialog, and a press fires the focused one. The focused button
// wears a ring, drawn over the scene, from the first key until a touch or a click.
//
// Which buttons take the focus: the nodes that implement Focusable and say so, shown (they and
// every ancestor visible) and on the frame or inside a scrolling list, below the top-most shown
// FocusLayer (the scene itself when none is shown). A FocusContainer can shut its buttons out (a
// disabled menu) or mark them as one scrolling list. A FocusLayer that flies the airplane offers
// no buttons at all: there the keys are the flight's.
//
// Moves: an arrow goes to the nearest button in its direction, those level with the focused one
// first; with none level that way it wraps round to the other end of the same row or column,
// and only then goes to a button off to the side ahead (with none of these it stays); Tab goes through the buttons in reading order
// (rows top to bottom, each left to right; a scrolling list counts as one block there), also
// wrapping. With nothing focused, any move first focuses the layer's preferred button, else the
// one nearest the centre of the frame.
//
// Threading: main thread, between frames (the director refreshes the focus once a frame).
// Failure: none; with no button to take it there is no focus and a press does nothing.

#include <cstddef>
#include <optional>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/core/ref_ptr.h"

namespace engine {

class Node;
class Renderer;
class Scene;

enum class FocusMove { Up, Down, Left, Right, Next, Previous };

// A button the keys can reach; implemented by nodes.
class Focusable {
public:
    virtual ~Focusable() = default;
    // Whether a press would do something now (enabled, with a callback). Visibility is the search's.
    virtual bool takesFocus() const = 0;
    // Does what a finger lifting on the button does.
    virtual void pressFromKey() = 0;
};

// A node whose buttons are reached through it: a menu or a scrolling list.
class FocusContainer {
public:
    virtual ~FocusContainer() = default;
    // False shuts every button below out (a disabled menu, a list that only shows).
    virtual bool letsButtonsTakeFocus() const { return true; }
    // A scrolling list: where its rows are seen, world design points; nothing for other containers.
    virtual std::optional<Rect> focusWindow() const { return std::nullopt; }
    // The focus came to `button`, one of the list's rows: scroll it into sight.
    virtual void showFocusedButton(const Node&) {}
};

// A screen or dialog whose buttons, while it is shown, are the only ones the keys reach.
class FocusLayer {
public:
    virtual ~FocusLayer() = default;
    // True for the flight: the keys thrust, pause and so on, and no button takes the focus.
    virtual bool keysFly() const { return false; }
    // The button a fresh focus starts on; nullptr for the one nearest the frame's centre.
    virtual const Node* preferredFocus() const { return nullptr; }
};

// --- the spatial choice, over the buttons' boxes (world design points, origin bottom left) -------

struct FocusPlace {
    Rect box;
    // Where the button sorts in reading order: its box, or the window of its scrolling list.
    Rect block;
};

// The indices of `places` in reading order.
std::vector<std::size_t> focusReadingOrder(const std::vector<FocusPlace>& places);
// Where `move` goes from places[from]; `from` itself when it is the only place.
std::size_t focusStep(const std::vector<FocusPlace>& places, std::size_t from, FocusMove move);
// The place nearest `centre` (the first of equals); `places` must not be empty.
std::size_t focusNearest(const std::vector<FocusPlace>& places, Point centre);

// --- the buttons of a scene -------------------------------------------------------------------

struct FocusTargets {
    std::vector<Node*> buttons;  // in drawing order; alive as long as the scene is unchanged
    std::vector<FocusPlace> places;
    std::vector<FocusContainer*> lists;  // each button's scrolling list, or nullptr
    const Node* preferred = nullptr;     // one of `buttons`, or nullptr
    bool keysFly = false;
};

// The buttons of `scene` the keys reach; `frame` is the design frame, world design points.
FocusTargets findFocusTargets(Node& scene, const Rect& frame);

class KeyFocus {
public:
    // Drops a focus the running scene no longer offers; while the ring is shown, a new screen or
    // dialog gets its starting focus. The director calls it every frame, drawn or not, so the
    // focus is the same however many frames are drawn; with no ring it costs nothing.
    void refresh(Scene* running);
    // A key: shows the ring and moves the focus among the running scene's buttons.
    void move(Scene* running, FocusMove move);
    // Presses the focused button. False when none is focused.
    bool press();
    // A key that presses a button of its own (Escape, P): the ring shows from the next refresh,
    // on the start of whatever screen or dialog comes.
    void showRing() { shown_ = true; }
    // A touch or a click: the ring goes, and the focus with it.
    void hide();
    // Whether the top-most layer shown of `running` is the flight (see FocusLayer::keysFly).
    static bool keysFly(Scene* running);
    // The focused button, or nullptr.
    const Node* focused() const { return focused_.get(); }
    void drawRing(Renderer& renderer) const;
    // Forgets everything (the director's reset).
    void reset();

private:
    void focusOn(const FocusTargets& targets, std::size_t index);

    RefPtr<Node> focused_;  // held until the next refresh finds it gone
    bool shown_ = false;
};

}  // namespace engine
