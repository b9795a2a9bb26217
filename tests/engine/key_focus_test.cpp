// The keys' focus: which buttons it reaches, where the arrows and Tab take it, and its ring.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/design_frame.h"
#include "engine/core/ref_ptr.h"
#include "engine/nodes/menu.h"
#include "engine/nodes/menu_item.h"
#include "engine/render/null_renderer.h"
#include "engine/scene/director.h"
#include "engine/scene/key_focus.h"
#include "engine/scene/scene.h"

namespace {

using engine::FocusMove;
using engine::FocusPlace;
using engine::Rect;

FocusPlace place(float x, float y, float w, float h) { return {Rect{{x, y}, {w, h}}, Rect{{x, y}, {w, h}}}; }

// The home screen's buttons: two small ones at the top right, the big play picture, a small play
// button at the right, and a row of five along the bottom.
const std::vector<FocusPlace> kHome = {
    place(324, 271.5, 42, 42),      // 0 help
    place(374, 271.5, 42, 42),      // 1 credits
    place(185.5, 120.8, 189, 103.5),// 2 play picture
    place(415, 70, 60, 60),         // 3 play
    place(126, 26, 48, 48),         // 4 store
    place(186, 26, 48, 48),         // 5 planes
    place(246, 26, 48, 48),         // 6 missions
    place(306, 26, 48, 48),         // 7 settings
    place(366, 26, 48, 48),         // 8 challenge
};

TEST(FocusStep, ArrowsGoToTheNearestButtonThatWayAndWrap) {
    struct Case {
        const char* name;
        std::size_t from;
        FocusMove move;
        std::size_t expected;
    };
    const Case cases[] = {
        {"right along the bottom row", 4, FocusMove::Right, 5},
        {"left along the bottom row", 6, FocusMove::Left, 5},
        {"up from a row button to the picture above it", 6, FocusMove::Up, 2},
        {"down from the picture to the button under its middle", 2, FocusMove::Down, 6},
        {"up from the picture to the nearer top button", 2, FocusMove::Up, 0},
        {"right from the picture to the play button beside it", 2, FocusMove::Right, 3},
        {"right at the end of the top row wraps to its start", 1, FocusMove::Right, 0},
        {"left at the start of the bottom row wraps to the far right", 4, FocusMove::Left, 3},
        {"down from the bottom row wraps to the top", 7, FocusMove::Down, 0},
        {"up from the top wraps to the bottom row", 0, FocusMove::Up, 7},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(engine::focusStep(kHome, c.from, c.move), c.expected) << c.name;
    }
}

TEST(FocusStep, TabGoesInReadingOrderAndWraps) {
    const std::vector<std::size_t> order = engine::focusReadingOrder(kHome);
    EXPECT_EQ(order, (std::vector<std::size_t>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(engine::focusStep(kHome, 1, FocusMove::Next), 2u);
    EXPECT_EQ(engine::focusStep(kHome, 8, FocusMove::Next), 0u);
    EXPECT_EQ(engine::focusStep(kHome, 0, FocusMove::Previous), 8u);
    EXPECT_EQ(engine::focusStep(kHome, 5, FocusMove::Previous), 4u);
    // A lone button keeps the focus whatever the key.
    const std::vector<FocusPlace> lone = {place(10, 10, 20, 20)};
    for (const FocusMove move : {FocusMove::Up, FocusMove::Right, FocusMove::Next, FocusMove::Previous}) {
        EXPECT_EQ(engine::focusStep(lone, 0, move), 0u);
    }
}

TEST(FocusStep, AScrollingListIsOneBlockInReadingOrder) {
    // The store: a button at the top, rows of a list seen between the bars, and back and sound
    // at the bottom, level with the third row that has scrolled under the bottom bar.
    const Rect window{{0, 65}, {480, 187.5}};
    const auto row = [&](float y) { return FocusPlace{Rect{{46.5f, y}, {387, 57.6f}}, window}; };
    const std::vector<FocusPlace> store = {
        place(16, 16, 48, 48),   // 0 back
        place(79, 19, 42, 42),   // 1 sound
        place(21, 273, 42, 42),  // 2 power-ups
        row(133), row(68.8f), row(4), row(-60.8f),  // 3 to 6
    };
    EXPECT_EQ(engine::focusReadingOrder(store), (std::vector<std::size_t>{2, 3, 4, 5, 6, 0, 1}));
    // Within the list the arrows go from row to row, also to one scrolled under the bar; from
    // outside it, and past its last row, the buttons are where they are.
    EXPECT_EQ(engine::focusStep(store, 4, FocusMove::Down), 5u);
    EXPECT_EQ(engine::focusStep(store, 5, FocusMove::Up), 4u);
    EXPECT_EQ(engine::focusStep(store, 6, FocusMove::Down), 2u);
    EXPECT_EQ(engine::focusStep(store, 0, FocusMove::Up), 4u);
}

TEST(FocusStep, NearestToAPoint) {
    EXPECT_EQ(engine::focusNearest(kHome, {240, 160}), 2u);
    EXPECT_EQ(engine::focusNearest(kHome, {0, 0}), 4u);
}

// --- on a scene -------------------------------------------------------------------------------

// Counts its presses.
class Target : public engine::Ref {
public:
    void pressed(engine::Ref* item) { presses.push_back(item); }
    std::vector<engine::Ref*> presses;
};

// A layer that takes the keys while shown.
class TestLayer : public engine::Layer, public engine::FocusLayer {
public:
    static TestLayer* create(bool flies) {
        auto* layer = new TestLayer;
        layer->init();
        layer->autorelease();
        layer->flies_ = flies;
        return layer;
    }
    bool keysFly() const override { return flies_; }
    const engine::Node* preferredFocus() const override { return preferred; }
    const engine::Node* preferred = nullptr;

private:
    bool flies_ = false;
};

class KeyFocusTest : public testing::Test {
protected:
    KeyFocusTest() {
        scene = engine::Scene::create();
        menu = engine::Menu::create();
        menu->setPosition(0, 0);
        scene->addChild(menu.get());
        // Only a button on the stage is pressed.
        engine::Director::getInstance()->runWithScene(scene.get());
        engine::Director::getInstance()->drawScene(engine::kFrameSecondsFloat);
    }
    ~KeyFocusTest() override { engine::Director::getInstance()->reset(); }

    // A 40 by 20 button centred at (x, y).
    engine::MenuItem* button(engine::Node& parent, float x, float y, bool withCallback = true) {
        engine::Node* picture = engine::Node::create();
        picture->setContentSize({40, 20});
        engine::ImageMenuItem* item = engine::ImageMenuItem::create(
            picture, nullptr, nullptr, withCallback ? &target : nullptr,
            withCallback ? engine::menuSelector(&Target::pressed) : nullptr);
        item->setPosition(x, y);
        parent.addChild(item);
        return item;
    }

    engine::FocusTargets targets() { return engine::findFocusTargets(*scene, Rect{{0, 0}, {480, 320}}); }

    Target target;
    engine::RefPtr<engine::Scene> scene;
    engine::RefPtr<engine::Menu> menu;
    engine::KeyFocus focus;
};

TEST_F(KeyFocusTest, OnlyShownEnabledButtonsWithACallbackOnTheFrameTakeTheFocus) {
    engine::MenuItem* shown = button(*menu, 100, 100);
    button(*menu, 200, 100)->setVisible(false);
    button(*menu, 300, 100)->setEnabled(false);
    button(*menu, 400, 100, false);
    button(*menu, -100, 100);  // pushed off the frame
    EXPECT_EQ(targets().buttons, (std::vector<engine::Node*>{shown}));

    menu->setEnabled(false);
    EXPECT_TRUE(targets().buttons.empty());
    menu->setEnabled(true);
    menu->setVisible(false);
    EXPECT_TRUE(targets().buttons.empty());
}

TEST_F(KeyFocusTest, TheTopMostShownLayerTakesTheKeys) {
    button(*menu, 100, 100);
    TestLayer* dialog = TestLayer::create(false);
    scene->addChild(dialog);
    engine::MenuItem* first = button(*dialog, 200, 100);
    engine::MenuItem* second = button(*dialog, 300, 100);
    dialog->preferred = second;
    const engine::FocusTargets onDialog = targets();
    EXPECT_EQ(onDialog.buttons, (std::vector<engine::Node*>{first, second}));
    EXPECT_EQ(onDialog.preferred, second);
    EXPECT_FALSE(onDialog.keysFly);

    // A flight layer drawn over it: no buttons, the keys fly.
    TestLayer* flight = TestLayer::create(true);
    scene->addChild(flight);
    button(*flight, 50, 50);
    EXPECT_TRUE(targets().buttons.empty());
    EXPECT_TRUE(targets().keysFly);
    // Hidden, it gives the keys back to the dialog.
    flight->setVisible(false);
    EXPECT_EQ(targets().buttons.size(), 2u);
}

TEST_F(KeyFocusTest, AKeyShowsTheRingOnTheStartAndMovesItThenAPressFires) {
    engine::MenuItem* left = button(*menu, 100, 160);
    engine::MenuItem* middle = button(*menu, 240, 160);
    engine::MenuItem* right = button(*menu, 380, 160);
    focus.refresh(scene.get());
    EXPECT_EQ(focus.focused(), nullptr);
    EXPECT_FALSE(focus.press());

    focus.move(scene.get(), FocusMove::Right);  // the first key only shows the ring
    EXPECT_EQ(focus.focused(), middle);
    focus.move(scene.get(), FocusMove::Right);
    EXPECT_EQ(focus.focused(), right);
    focus.move(scene.get(), FocusMove::Next);
    EXPECT_EQ(focus.focused(), left);
    EXPECT_TRUE(focus.press());
    EXPECT_EQ(target.presses, (std::vector<engine::Ref*>{left}));

    // A touch takes ring and focus away; a press then does nothing.
    focus.hide();
    EXPECT_EQ(focus.focused(), nullptr);
    EXPECT_FALSE(focus.press());
    EXPECT_EQ(target.presses.size(), 1u);
}

TEST_F(KeyFocusTest, AButtonThatGoesLosesTheFocusAndANewScreenGetsItsStart) {
    engine::MenuItem* left = button(*menu, 100, 160);
    focus.move(scene.get(), FocusMove::Down);
    ASSERT_EQ(focus.focused(), left);

    left->setVisible(false);
    engine::MenuItem* other = button(*menu, 300, 160);
    focus.refresh(scene.get());
    EXPECT_EQ(focus.focused(), other);  // the ring is still shown, so the focus moves on

    // A disabled button is not pressed even when a press comes before the next refresh.
    other->setEnabled(false);
    EXPECT_FALSE(focus.press());
    EXPECT_TRUE(target.presses.empty());

    focus.hide();
    other->setEnabled(true);
    focus.refresh(scene.get());
    EXPECT_EQ(focus.focused(), nullptr);  // hidden, no focus comes back on its own
}

TEST_F(KeyFocusTest, TheRingIsDrawnOnlyWhileShown) {
    button(*menu, 240, 160);
    engine::NullRenderer renderer(480, 320);
    focus.refresh(scene.get());
    focus.drawRing(renderer);
    EXPECT_EQ(renderer.stats().triangles, 0u);
    focus.move(scene.get(), FocusMove::Up);
    focus.drawRing(renderer);
    EXPECT_GT(renderer.stats().triangles, 0u);
}

}  // namespace
