/*
 * Turns a node tree into text by walking it depth first. Each node fills in its own description;
 * the walk adds what depends on the rest of the tree, namely focus and hidden ancestors, and
 * describeNodeLine joins the fields into one line. The indent is added outside that line, so a
 * single node can be described alone.
 */
#include "engine/scene/node_description.h"

#include <cmath>
#include <cstdio>

#include "engine/scene/node.h"
#include "engine/scene/transitions.h"

namespace engine {
namespace {

// Rounded to 0.1; whole numbers without decimals, and never "-0".
std::string tenths(float value) {
    const double rounded = std::round(static_cast<double>(value) * 10) / 10;
    // -0.04 rounds to negative zero, which compares equal to 0 and leaves here, before snprintf
    // could print its sign.
    if (rounded == 0) return "0";
    char text[48];
    if (rounded == std::trunc(rounded)) std::snprintf(text, sizeof text, "%.0f", rounded);
    else std::snprintf(text, sizeof text, "%.1f", rounded);
    return text;
}

std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        // Where char is signed, bytes from 0x80 up are negative and would pass for control bytes
        // below; as unsigned they go through unchanged, so UTF-8 text stays readable.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else if (byte < 0x20 || byte == 0x7f) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
            out += escaped;
        } else {
            out += c;
        }
    }
    return out + '"';
}

void listNode(const Node& node, int depth, bool ancestorHidden, const Node* focused, std::string& out) {
    NodeDescription description;
    node.describe(description);
    // Set after describe, so an override cannot change it; a null focused matches no node.
    description.focused = &node == focused;
    const bool hidden = ancestorHidden || !node.isVisible();
    out.append(static_cast<std::size_t>(depth) * 2, ' ');
    out += describeNodeLine(description, node.getTag(), hidden);
    out += '\n';
    for (const Node* child : node.getChildren()) listNode(*child, depth + 1, hidden, focused, out);
    // A transition draws its scenes itself; the one it leads to is where the next touches go.
    if (const auto* transition = dynamic_cast<const TransitionScene*>(&node)) {
        if (const Scene* incoming = transition->getInScene()) listNode(*incoming, depth + 1, hidden, focused, out);
    }
}

}  // namespace

std::string describeNodeLine(const NodeDescription& d, int tag, bool hidden) {
    std::string line = d.kind;
    if (!d.member.empty()) line += " member=" + d.member;
    if (!d.selector.empty()) line += " selector=" + d.selector;
    if (tag != Node::kInvalidTag) line += " tag=" + std::to_string(tag);
    // Tests for presence, not length: a label with an empty text still prints text="".
    if (d.text) line += " text=" + quoted(*d.text);
    line += " rect=" + tenths(d.box.origin.x) + "," + tenths(d.box.origin.y) + "," + tenths(d.box.size.width) + "," +
            tenths(d.box.size.height);
    if (hidden) line += " hidden";
    if (d.disabled) line += " disabled";
    if (d.focused) line += " focused";
    return line;
}

std::string listNodeTree(const Node& root, const Node* focused) {
    std::string out;
    listNode(root, 0, false, focused, out);
    return out;
}

}  // namespace engine
