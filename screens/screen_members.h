#pragma once
// The members a screen receives from its layout file: one virtual accessor pair per member, and
// a table from member names to setters that keeps a node only when it is of the member's kind
// (a node of another kind is stored as none).
//
// Threading: main thread only (layout files are read at start-up).

#include <functional>
#include <string_view>
#include <vector>

#include "engine/core/ref_ptr.h"
#include "engine/scene/node.h"

// Declares the member `m##Name` and its accessor pair get##Name / set##Name; the screen keeps a
// reference to the node, which its layout tree also holds.
#define SCREEN_MEMBER(Type, Name)                                     \
public:                                                               \
    virtual Type* get##Name() const { return m##Name.get(); }         \
    virtual void set##Name(Type* node) { m##Name = node; }            \
                                                                      \
private:                                                              \
    engine::RefPtr<Type> m##Name;

template <class Screen>
class ScreenMemberTable {
public:
    template <class Kind>
    ScreenMemberTable& add(std::string_view name, void (Screen::*setter)(Kind*)) {
        entries_.push_back({name, [setter](Screen& screen, engine::Node* node) {
                                (screen.*setter)(dynamic_cast<Kind*>(node));
                            }});
        return *this;
    }

    // Hands `node` to the member called `name`; false when the screen has no such member.
    bool assign(Screen& screen, engine::Node* node, std::string_view name) const {
        for (const Entry& entry : entries_) {
            if (entry.name != name) continue;
            entry.assign(screen, node);
            return true;
        }
        return false;
    }

    // Member names in declaration order.
    std::vector<std::string_view> names() const {
        std::vector<std::string_view> out;
        for (const Entry& entry : entries_) out.push_back(entry.name);
        return out;
    }

private:
    struct Entry {
        std::string_view name;
        std::function<void(Screen&, engine::Node*)> assign;
    };
    std::vector<Entry> entries_;
};
