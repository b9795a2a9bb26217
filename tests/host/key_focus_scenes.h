#pragma once
// Running scenes for the keys' tests: one in flight (its top layer flies, so Space and a gamepad's
// A are thrust) and a menu of buttons that count their presses.

#include <string>
#include <vector>

#include "engine/core/design_frame.h"
#include "engine/core/ref_ptr.h"
#include "engine/nodes/menu.h"
#include "engine/nodes/menu_item.h"
#include "engine/scene/director.h"
#include "engine/scene/key_focus.h"
#include "engine/scene/scene.h"

class FlightLayer : public engine::Layer, public engine::FocusLayer {
public:
    static FlightLayer* create() {
        auto* layer = new FlightLayer;
        layer->init();
        layer->autorelease();
        return layer;
    }
    bool keysFly() const override { return true; }
};

// Writes down the names of the buttons pressed.
class PressLog : public engine::Ref {
public:
    void pressed(engine::Ref* item) {
        presses.push_back(static_cast<engine::MenuItem*>(item)->getSelectorName());
    }
    std::vector<std::string> presses;
};

// Runs `scene` for one frame, so the keys' focus knows what it holds.
inline void runScene(engine::Scene* scene) {
    engine::Director* director = engine::Director::getInstance();
    director->runWithScene(scene);
    director->drawScene(engine::kFrameSecondsFloat);
}

inline void runFlightScene() {
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(FlightLayer::create());
    runScene(scene);
}

// A menu scene with a 40 by 20 button named `names[i]` at (80 + 160 i, 160); the middle one is
// the nearest to the centre when there are three.
inline void runMenuScene(PressLog& log, const std::vector<std::string>& names) {
    engine::Scene* scene = engine::Scene::create();
    engine::Menu* menu = engine::Menu::create();
    menu->setPosition(0, 0);
    scene->addChild(menu);
    float x = 80;
    for (const std::string& name : names) {
        engine::Node* picture = engine::Node::create();
        picture->setContentSize({40, 20});
        engine::ImageMenuItem* item =
            engine::ImageMenuItem::create(picture, nullptr, nullptr, &log, engine::menuSelector(&PressLog::pressed));
        item->setSelectorName(name);
        item->setPosition(x, 160);
        menu->addChild(item);
        x += 160;
    }
    runScene(scene);
}

inline const engine::Node* focusedButton() { return engine::Director::getInstance()->getKeyFocus()->focused(); }

inline std::string focusedName() {
    const auto* item = dynamic_cast<const engine::MenuItem*>(focusedButton());
    return item ? item->getSelectorName() : std::string();
}
