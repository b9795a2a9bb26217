#include "host/shared/desktop_keys.h"

#include <array>
#include <string_view>

#include "engine/scene/director.h"
#include "engine/scene/node.h"
#include "engine/scene/node_description.h"
#include "engine/scene/scene.h"
#include "host/shared/touch_router.h"
#include "hud/paused_game_layer.h"
#include "hud/zd_screen_button.h"

namespace host {
namespace {

// The method names of the buttons a key presses, in the order they are looked for: during a run
// the HUD's pause button; on a menu screen its back button.
constexpr std::array<std::string_view, 2> kEscapeButtons = {"pauseGame", "touchBackButton"};
constexpr std::array<std::string_view, 1> kPauseButtons = {"pauseGame"};

// Touch ids from here on are the keys'; the mouse and the fingers take the low ones.
constexpr int kKeyTouchFrom = 1;

// "Class::method:" as layout files name a callback, or "method" as code names it.
std::string_view methodOf(std::string_view selector) {
    if (const std::size_t scope = selector.rfind("::"); scope != std::string_view::npos) {
        selector.remove_prefix(scope + 2);
    }
    if (!selector.empty() && selector.back() == ':') selector.remove_suffix(1);
    return selector;
}

const engine::Node* findButton(const engine::Node& node, std::string_view method) {
    if (!node.isVisible()) return nullptr;
    engine::NodeDescription description;
    node.describe(description);
    if (!description.disabled && methodOf(description.selector) == method) return &node;
    for (const engine::Node* child : node.getChildren()) {
        if (const engine::Node* found = findButton(*child, method)) return found;
    }
    return nullptr;
}

// The continue button of an open pause window. The game-over window shares the dialog and its
// continue button, but there it starts a new run: no key stands for that.
const engine::Node* openPauseWindowContinue(const engine::Node& node) {
    if (!node.isVisible()) return nullptr;
    if (const auto* window = dynamic_cast<const PausedGameLayer*>(&node)) {
        const ZDScreenButton* button = window->getBtnContinue();
        const bool open = window->getWindowType() == PausedGameLayer::kPauseWindow && button &&
                          button->isVisible() && button->isEnabled();
        return open ? button : nullptr;
    }
    for (const engine::Node* child : node.getChildren()) {
        if (const engine::Node* found = openPauseWindowContinue(*child)) return found;
    }
    return nullptr;
}

template <std::size_t N>
const engine::Node* findFirstOf(const engine::Node& scene, const std::array<std::string_view, N>& methods) {
    for (const std::string_view method : methods) {
        if (const engine::Node* button = findButton(scene, method)) return button;
    }
    return nullptr;
}

}  // namespace

std::optional<engine::Point> buttonForDesktopKey(DesktopKey key, const engine::Node& scene, float designHeight) {
    const engine::Node* button = openPauseWindowContinue(scene);
    if (!button) {
        button = key == DesktopKey::Pause ? findFirstOf(scene, kPauseButtons) : findFirstOf(scene, kEscapeButtons);
    }
    if (!button) return std::nullopt;
    engine::NodeDescription description;
    button->describe(description);
    const engine::Rect& box = description.box;  // origin bottom left
    return engine::Point{box.origin.x + box.size.width / 2, designHeight - (box.origin.y + box.size.height / 2)};
}

void pressDesktopKey(DesktopKey key, TouchRouter& touches, float designHeight) {
    const engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    // Mid-transition the screen being left still shows; a press belongs to neither.
    if (!scene || scene->isTransition()) return;
    const std::optional<engine::Point> centre = buttonForDesktopKey(key, *scene, designHeight);
    if (!centre) return;
    touches.keyTap(kKeyTouchFrom, *centre);
}

}  // namespace host
