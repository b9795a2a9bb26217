#pragma once
// The entrance both in-game dialogs play each time they show: the pin slides in from the side at
// its own size, the panel drops in from above with whatever the layout put on it, and the buttons
// and their captions rise from below, all in half a second. Each node slides back to the place it
// had when the entrance was set up, so an entrance started while another is still running ends
// where the layout put the node.
//
// Threading: main thread only. Failure: absent nodes (a layout file without them) are skipped.

#include <initializer_list>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/core/ref_ptr.h"
#include "engine/nodes/sprite.h"
#include "engine/scene/node.h"

class SceneLayer;

class DialogEntrance {
public:
    static constexpr float kSeconds = 0.5f;
    static constexpr engine::Point kPinOffset{5000, 0};
    static constexpr engine::Point kPanelOffset{0, 1000};
    static constexpr engine::Point kRiseOffset{0, -300};

    // The pin slides in from kPinOffset, at the game's scale factor all the way.
    void setPin(engine::Sprite* pin);
    // Remembers the node's present place as the one it slides back to.
    void add(engine::Node* node, engine::Point offset);
    void add(std::initializer_list<engine::Node*> nodes, engine::Point offset);

    // Runs on `screen`'s slide-in helpers.
    void play(SceneLayer& screen) const;

private:
    struct Slide {
        engine::RefPtr<engine::Node> node;
        engine::Point home;
        engine::Point offset;
    };
    engine::RefPtr<engine::Sprite> pin_;
    std::vector<Slide> slides_;
};
