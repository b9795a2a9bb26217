#pragma once
// A text listing of a node tree, one line a node, for tools that drive the game from outside: a
// script reads where a button is and touches its centre.
//
// How a class shows up in the listing:
// - its kind is Node::kindName(); every game class overrides it with its own class name
//   (`const char* kindName() const override { return "HomeLayer"; }`);
// - " member=NAME" is Node::getMemberName(), which the layout reader sets when a layout file
//   assigns the node to a member of its screen;
// - " selector=NAME" is the callback's name: menu items keep it next to their selector (the
//   layout reader stores the file's selector text; code that sets a callback passes the member
//   function's name to MenuItem::setTarget). Other buttons override Node::describe and set
//   `selector` themselves;
// - " rect=" is Node::worldBox(); a node drawn as a picture other than its content rectangle (a
//   screen button) overrides it to return the picture's box.
// Overrides of Node::describe call the base first, then add what their class knows.
//
// Line format (two blanks of indent per depth, fields in this order, each only when it applies):
//   KIND[ member=NAME][ selector=NAME][ tag=N][ text="..."] rect=X,Y,W,H[ hidden][ disabled][ focused]
// Rectangles are design points with the origin at the bottom left, rounded to 0.1 (a whole
// number is written without decimals). Texts escape '"', '\' and control bytes. "hidden" marks
// a node that is invisible itself or below an invisible ancestor; "focused" the button the keys'
// focus is on (engine/scene/key_focus.h). Children follow their parent
// in drawing order. A transition lists the scene it leads to as its child.

#include <optional>
#include <string>

#include "engine/core/geometry.h"

namespace engine {

class Node;

struct NodeDescription {
    std::string kind;
    std::string member;                // "" when no layout file assigned the node
    std::string selector;              // "" when the node calls no named callback
    std::optional<std::string> text;   // labels only
    Rect box;                          // world design points, origin bottom left
    bool disabled = false;
    bool focused = false;              // set by the listing, not by describe()
};

// The line of one node, without indent or line break.
std::string describeNodeLine(const NodeDescription& description, int tag, bool hidden);

// Every line of the tree below and including `root`, each ending in '\n'. `focused` (may be
// nullptr) is the node whose line says so.
std::string listNodeTree(const Node& root, const Node* focused = nullptr);

}  // namespace engine
