// Escape and P press the button a player would touch: the run's pause button, or a menu
// screen's back button, found by its callback in the running scene.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/ref_ptr.h"
#include "engine/nodes/menu_item.h"
#include "engine/scene/director.h"
#include "engine/scene/node_description.h"
#include "engine/scene/scene.h"
#include "host/shared/desktop_keys.h"
#include "hud/paused_game_layer.h"
#include "hud/zd_screen_button.h"

namespace {

using host::DesktopKey;

// The view's height in points. Nodes measure y from the bottom and touches from the top, so a
// button at 300 is touched at 320 - 300 = 20.
constexpr float kHigh = 320;

// A scene with one 40 by 20 button per entry, each at its own place.
struct Button {
    // The callback name that a key's button is found by.
    const char* selector;
    float x, y;  // centre, origin bottom left
    bool visible = true;
    bool enabled = true;
};

engine::RefPtr<engine::Scene> sceneWith(std::initializer_list<Button> buttons) {
    engine::RefPtr<engine::Scene> scene(engine::Scene::create());
    for (const Button& b : buttons) {
        // A plain node of 40 by 20 serves as the button's picture, so no image file is needed.
        engine::Node* picture = engine::Node::create();
        picture->setContentSize({40, 20});
        engine::ImageMenuItem* item = engine::ImageMenuItem::create(picture, nullptr, nullptr, nullptr, nullptr);
        item->setSelectorName(b.selector);
        item->setPosition(b.x, b.y);
        item->setVisible(b.visible);
        item->setEnabled(b.enabled);
        scene->addChild(item);
    }
    return scene;
}

// The scenes' nodes go back with the director's autorelease pool.
class DesktopKeys : public testing::Test {
protected:
    void TearDown() override { engine::Director::getInstance()->reset(); }
};

// Covers which button wins, which ones are passed over, and the turn from node to touch
// coordinates.
TEST_F(DesktopKeys, EachKeyFindsTheButtonItStandsFor) {
    struct Case {
        const char* name;
        DesktopKey key;
        std::initializer_list<Button> buttons;
        // Empty when the key has no button to press in that scene.
        std::optional<engine::Point> expected;  // view points, origin top left
    };
    // The name must match the whole callback after its class: "untouchBackButton:" does not count.
    // Escape prefers the pause button to a back button, and Pause ignores back buttons altogether.
    // With the height of 320, a button at (100, 100) is expected at (100, 220).
    const Case cases[] = {
        {"escape leaves a screen by its back button",
         DesktopKey::Escape,
         {{"StoreLayer::touchSoundButton:", 400, 300}, {"StoreLayer::touchBackButton:", 40, 300}},
         engine::Point{40, 20}},
        {"a back button set in code", DesktopKey::Escape, {{"touchBackButton", 100, 100}}, engine::Point{100, 220}},
        {"escape pauses a run before anything else",
         DesktopKey::Escape,
         {{"touchBackButton", 100, 100}, {"ZDGameLayer::pauseGame:", 30, 300}},
         engine::Point{30, 20}},
        {"p pauses a run", DesktopKey::Pause, {{"ZDGameLayer::pauseGame:", 30, 300}}, engine::Point{30, 20}},
        {"p leaves no screen", DesktopKey::Pause, {{"StoreLayer::touchBackButton:", 40, 300}}, std::nullopt},
        {"a hidden pause button (the run is paused)",
         DesktopKey::Pause,
         {{"ZDGameLayer::pauseGame:", 30, 300, false}},
         std::nullopt},
        {"a disabled back button is passed over",
         DesktopKey::Escape,
         {{"touchBackButton", 40, 300, true, false}, {"OtherLayer::touchBackButton:", 200, 50}},
         engine::Point{200, 270}},
        {"a name that only ends like the callback",
         DesktopKey::Escape,
         {{"HomeLayer::untouchBackButton:", 40, 300}},
         std::nullopt},
    };
    for (const Case& c : cases) {
        const engine::RefPtr<engine::Scene> scene = sceneWith(c.buttons);
        const std::optional<engine::Point> found = host::buttonForDesktopKey(c.key, *scene, kHigh);
        // Ends the test on a mismatch, because both optionals are read below.
        ASSERT_EQ(found.has_value(), c.expected.has_value()) << c.name;
        if (!found) continue;
        EXPECT_FLOAT_EQ(found->x, c.expected->x) << c.name;
        EXPECT_FLOAT_EQ(found->y, c.expected->y) << c.name;
    }
}

// The pause window of a run over its HUD's hidden pause button, with its continue button where
// the window puts it.
engine::RefPtr<engine::Scene> sceneWithPausedRun(int windowType) {
    // The pause button is there but hidden, so a point found in this scene must come from the
    // window.
    engine::RefPtr<engine::Scene> scene = sceneWith({{"ZDGameLayer::pauseGame:", 30, 300, false}});
    PausedGameLayer* window = engine::createAutoreleased<PausedGameLayer>();
    window->setWindowType(windowType);
    ZDScreenButton* continueButton = ZDScreenButton::newButton("ccb_bt_continue.png", {295, 42}, window, nullptr);
    continueButton->setCallbackName("PausedGameLayer::touchContinueButton:");
    window->addChild(continueButton);
    // Adding the button as a child does not tell the window which one is its continue button; this
    // does.
    window->setBtnContinue(continueButton);
    // Added last: the tests reach the window as the scene's last child, and the continue button as
    // the window's last child.
    scene->addChild(window);
    return scene;
}

// The expected point is worked out from the button's own description, so the test does not depend
// on how the window's coordinates map to the view.
TEST_F(DesktopKeys, EscapeAndPCloseThePauseWindowByItsContinueButton) {
    for (const DesktopKey key : {DesktopKey::Escape, DesktopKey::Pause}) {
        const engine::RefPtr<engine::Scene> scene = sceneWithPausedRun(PausedGameLayer::kPauseWindow);
        const std::optional<engine::Point> found = host::buttonForDesktopKey(key, *scene, kHigh);
        ASSERT_TRUE(found.has_value());
        engine::NodeDescription description;
        // Fills in the callback name and the box of the continue button.
        scene->getChildren().back()->getChildren().back()->describe(description);
        EXPECT_EQ(description.selector, "PausedGameLayer::touchContinueButton:");
        EXPECT_FLOAT_EQ(found->x, description.box.origin.x + description.box.size.width / 2);
        // The box is measured from the bottom, so its centre is turned over to the touch's origin
        // at the top.
        EXPECT_FLOAT_EQ(found->y, kHigh - (description.box.origin.y + description.box.size.height / 2));
    }
}

TEST_F(DesktopKeys, TheGameOverWindowsContinueIsNoKeys) {
    // There continue starts a new run; and a pause window being closed takes no second press.
    for (const DesktopKey key : {DesktopKey::Escape, DesktopKey::Pause}) {
        // Same scene and same continue button as in the pause case; only the window type differs.
        const engine::RefPtr<engine::Scene> gameOver = sceneWithPausedRun(PausedGameLayer::kGameOverWindow);
        EXPECT_FALSE(host::buttonForDesktopKey(key, *gameOver, kHigh).has_value());
        const engine::RefPtr<engine::Scene> closing = sceneWithPausedRun(PausedGameLayer::kPauseWindow);
        PausedGameLayer* window = dynamic_cast<PausedGameLayer*>(closing->getChildren().back().get());
        ASSERT_NE(window, nullptr);
        // A disabled continue button stands for a window that has already taken its press.
        window->getBtnContinue()->setEnabled(false);
        EXPECT_FALSE(host::buttonForDesktopKey(key, *closing, kHigh).has_value());
        // Enabled again, so that in the next check only the hidden window can be the reason for
        // finding no button.
        window->getBtnContinue()->setEnabled(true);
        window->setVisible(false);
        EXPECT_FALSE(host::buttonForDesktopKey(key, *closing, kHigh).has_value());
    }
}

}  // namespace
