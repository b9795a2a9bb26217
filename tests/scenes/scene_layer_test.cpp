// The screen base: loading overlay, sound button picture, entering and the entrance animations.

#include "data/zd_language.h"
#include "data/zd_sound.h"
#include "engine/actions/actions.h"
#include "engine/nodes/menu_item.h"
#include "engine/nodes/sprite.h"
#include "scene_fixture.h"
#include "scenes/scene_class_registry.h"

namespace scenetest {
namespace {

// Runs the screen base against one live RecordingScreen that the scene file reader has filled and
// a running scene holds. Each test registers a fresh class name, reads a one-sprite layout under
// it, then puts the screen on a stage, in that order, since a read takes the screen out of its
// parent. Being on stage is what lets actions advance when runFrames steps the director. The tests
// then call the screen's helpers directly and compare node state before, halfway through and after
// an animation.
class SceneLayerTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        // Kept in a member so that a later read in the same test can name the same class and reach
        // the same instance.
        registeredName = uniqueName("LayerScreen");
        screen = SceneClassRegistry::getInstance()->addNewClass<RecordingScreen>(registeredName);
        LayoutNode root = layoutNode("Layer").set("customClass", str(registeredName));
        // The sprite's high z-order gives the overlay something to be placed above.
        root.add(layoutNode("Sprite").set("zOrder", integer(9999)));
        // The reader returns the registered instance itself, not a new node. If this assertion
        // fails, SetUp stops here and gtest skips the test body, so no test runs with a null
        // stage.
        ASSERT_EQ(read(root), screen);
        stage = engine::Scene::create();
        stage->addChild(screen);
        engine::Director::getInstance()->runWithScene(stage);
    }
    void TearDown() override {
        // The sound state sits in a singleton that outlives the test, and the setter is a toggle,
        // so it is flipped only when a test left the sound off.
        if (!ZDSound::getInstance()->isSoundEnabled()) ZDSound::getInstance()->setSoundMuteUnMute();
        SceneTest::TearDown();
    }

    // A sprite on the screen, on stage so actions run.
    engine::Sprite* actor(engine::Point position, float scale = 1) const {
        engine::Sprite* sprite = engine::Sprite::create("a.png");
        sprite->setPosition(position);
        sprite->setScale(scale);
        screen->addChild(sprite);
        return sprite;
    }
    // For positions that carry fractions or are taken in mid-slide, where float steps add up. End
    // positions are compared exactly instead.
    static void expectNear(engine::Point actual, engine::Point expected) {
        EXPECT_NEAR(actual.x, expected.x, 1e-3f);
        EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    }

    std::string registeredName;
    RecordingScreen* screen = nullptr;
    engine::Scene* stage = nullptr;
};

TEST_F(SceneLayerTest, TheOverlayIsBuiltHiddenAboveTheLayout) {
    engine::ColorLayer* overlay = screen->getLayerLoading();
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->getParent(), screen);
    EXPECT_EQ(overlay->getZOrder(), SceneLayer::kLoadingZOrder);
    // The last child is drawn on top, so this holds only if the overlay sorts after the sprite at
    // 9999.
    EXPECT_EQ(screen->getChildren().back(), overlay);
    EXPECT_FALSE(overlay->isVisible());
    EXPECT_EQ(overlay->getOpacity(), 200);
    EXPECT_EQ(overlay->getColor(), (engine::Color3B{0, 0, 0}));
    EXPECT_EQ(overlay->getAnchorPoint(), (engine::Point{0, 0}));
    EXPECT_EQ(overlay->getPosition(), (engine::Point{0, 0}));

    engine::BitmapFontLabel* title = screen->getTitleLoading();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getParent(), overlay);
    // The title has a visible flag of its own besides its parent's, so showing the overlay has to
    // turn on both.
    EXPECT_FALSE(title->isVisible());
    EXPECT_EQ(title->getString(), ZDLanguage::getInstance()->translateTo("LOADING"));
    EXPECT_EQ(title->getFntFile(), "arial_rounded.fnt");
    EXPECT_EQ(title->getAnchorPoint(), (engine::Point{0.5f, 0.5f}));
}

// A registered screen is one instance for the process: reading its layout again replaces the
// first tree whole, with one overlay, fresh members, and the screen out of its old parent.
TEST_F(SceneLayerTest, ASecondReadReplacesTheFirstTree) {
    // A copy of the child pointers, because the read below empties and refills the live list.
    const std::vector<engine::Node*> firstTree(screen->getChildren().begin(), screen->getChildren().end());
    ASSERT_EQ(firstTree.size(), 2u);  // the sprite and the overlay
    LayoutNode root = layoutNode("Layer").set("customClass", str(registeredName));
    root.add(layoutNode("Sprite").member("logo")).add(layoutNode("Node"));
    // The screen is still a child of the stage here, so this read also covers a screen that is on
    // display.
    ASSERT_EQ(read(root), screen);

    EXPECT_EQ(screen->getParent(), nullptr);
    ASSERT_EQ(screen->getChildrenCount(), 3u);  // the new sprite and node, and one overlay
    for (engine::Node* old : firstTree) EXPECT_EQ(old->getParent(), nullptr);
    int overlays = 0;
    // Counts children that are the current overlay. Together with the total of three above, it
    // rules out an overlay left over from the first read.
    for (engine::Node* child : screen->getChildren()) overlays += child == screen->getLayerLoading() ? 1 : 0;
    EXPECT_EQ(overlays, 1);
    EXPECT_EQ(screen->getLayerLoading()->getParent(), screen);
    EXPECT_EQ(screen->memberNamed("logo")->getParent(), screen);
    // The journal is not cleared between reads: one entry comes from SetUp and one from the read
    // above.
    EXPECT_EQ(std::count(screen->ownJournal.begin(), screen->ownJournal.end(), "screen loaded"), 2);

    // It can be placed again, and a third read replaces the second the same way.
    stage->addChild(screen);
    ASSERT_EQ(read(root), screen);
    EXPECT_EQ(screen->getParent(), nullptr);
    EXPECT_EQ(screen->getChildrenCount(), 3u);
}

TEST_F(SceneLayerTest, ShowingTheOverlayCoversTheAreaAndEnteringHidesItAgain) {
    // Something added after the layout was read, at the overlay's own z-order.
    screen->addChild(engine::Sprite::create("b.png"), SceneLayer::kLoadingZOrder);
    // The third argument divides the title's position: 480 / 2 / 1 = 240 and 320 / 2 / 1 = 160
    // here, and 120 and 80 with a divisor of 2 below.
    screen->showLoadingLayer(480, 320, 1);
    engine::ColorLayer* overlay = screen->getLayerLoading();
    // A sibling added later at the same z-order would come after the overlay, so showing it has to
    // move it back to the end.
    EXPECT_EQ(screen->getChildren().back(), overlay);
    EXPECT_TRUE(overlay->isVisible());
    EXPECT_TRUE(screen->getTitleLoading()->isVisible());
    EXPECT_EQ(overlay->getContentSize(), (engine::Size{480, 320}));
    EXPECT_EQ(screen->getTitleLoading()->getPosition(), (engine::Point{240, 160}));
    EXPECT_TRUE(logged("width/height:480.000000,320.000000"));

    screen->showLoadingLayer(480, 320, 2);
    EXPECT_EQ(screen->getTitleLoading()->getPosition(), (engine::Point{120, 80}));

    // The screen is already running on the stage, so it leaves first to make the next onEnter a
    // proper second entry.
    screen->onExit();
    screen->onEnter();
    EXPECT_FALSE(overlay->isVisible());
    EXPECT_FALSE(screen->getTitleLoading()->isVisible());
}

TEST_F(SceneLayerTest, WithoutItsTreeAScreenHasNoOverlayToShow) {
    // Made with new rather than by the reader, so didLoadFromSceneFile never runs and no overlay
    // exists. Releasing the reference that new gave leaves the RefPtr as owner.
    auto bare = engine::RefPtr<RecordingScreen>(new RecordingScreen());
    bare->release();
    // Both calls have to accept the null overlay, and neither may build one, as the child count
    // shows.
    bare->showLoadingLayer(480, 320, 1);
    bare->hideLoadingLayer();
    EXPECT_EQ(bare->getLayerLoading(), nullptr);
    EXPECT_EQ(bare->getChildrenCount(), 0u);
}

TEST_F(SceneLayerTest, TheSoundButtonShowsTheStateOrTheNextState) {
    // All three pictures start as a.png, so a sound picture can only come from the update.
    engine::ImageMenuItem* item = engine::ImageMenuItem::create("a.png", "a.png", "a.png", nullptr, nullptr);
    screen->addChild(item);
    // Looks the image up anew on each call, since an update may replace the item's image.
    const auto shown = [&] { return dynamic_cast<engine::Sprite*>(item->getNormalImage())->getTexture()->getName(); };
    struct Case {
        bool soundOn;
        bool showCurrent;
        const char* picture;
    };
    // With showCurrent the picture matches the state; without it the picture is the state a press
    // would lead to, so sound on gives the "off" picture.
    const Case cases[] = {
        {true, true, "ccb_button_sound_on.png"},
        {true, false, "ccb_button_sound_off.png"},
        {false, true, "ccb_button_sound_off.png"},
        {false, false, "ccb_button_sound_on.png"},
    };
    for (const Case& c : cases) {
        // The setter only toggles, so it is called just when the state differs from the case.
        if (ZDSound::getInstance()->isSoundEnabled() != c.soundOn) ZDSound::getInstance()->setSoundMuteUnMute();
        screen->updateSoundButtonTogle(item, c.showCurrent);
        EXPECT_EQ(shown(), c.picture) << c.soundOn << c.showCurrent;
    }
    screen->updateSoundButtonTogle(nullptr, true);  // a missing member changes nothing
}

TEST_F(SceneLayerTest, AnimateNodeSlidesInToWholePoints) {
    engine::Sprite* node = actor({100.7f, 50.2f});
    // The target (100.7, 50.2) is cut to (100, 50) and the offset is added to that, which gives
    // the start (100, -150). At 1/60 s a frame, 0.6 s is 36 frames, so 18 frames cover half of the
    // 200 points.
    screen->animateNode(node, 0.6f, 0, -200);
    EXPECT_EQ(node->getPosition(), (engine::Point{100, -150}));
    runFrames(18);
    expectNear(node->getPosition(), {100, -50});  // constant speed
    runFrames(18);
    EXPECT_EQ(node->getPosition(), (engine::Point{100, 50}));
    // A finished slide must not stay attached to the node.
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(SceneLayerTest, AnimateSpriteSlidesInFromAWholePointOrOutFromWhereItIs) {
    engine::Sprite* in = actor({10.5f, -3.5f});
    engine::Action* action = screen->animateSpriteAndGetAction(in, 0.5f, 20.7f, 0.6f);
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(in->getPosition(), (engine::Point{30, -2}));  // (10, -3) + (20.7, 0.6), cut to whole points

    engine::Sprite* node = actor({10.5f, -3.5f});
    screen->animateNode(node, 0.5f, 20.7f, 0.6f);
    expectNear(node->getPosition(), {30.7f, -2.4f});  // animateNode keeps the offset as given

    engine::Sprite* out = actor({10.5f, -3.5f});
    // The last flag reverses the slide: the node starts where it stands, fraction included, and
    // moves away by the offset, ending on the whole points (110, -3).
    screen->animateSprite(out, 0.5f, 100, 0, true);
    EXPECT_EQ(out->getPosition(), (engine::Point{10.5f, -3.5f}));

    // Thirty frames are the full 0.5 s for all three slides, which run side by side.
    runFrames(30);
    EXPECT_EQ(in->getPosition(), (engine::Point{10, -3}));
    EXPECT_EQ(node->getPosition(), (engine::Point{10, -3}));
    EXPECT_EQ(out->getPosition(), (engine::Point{110, -3}));
}

TEST_F(SceneLayerTest, MenuItemsSlideInWithTheirCaption) {
    engine::ImageMenuItem* item = engine::ImageMenuItem::create("a.png", "a.png", nullptr, nullptr);
    item->setPosition(200, 100);
    screen->addChild(item);
    engine::Sprite* caption = actor({200, 80});
    // Both nodes get the same offset, 200 - 400 = -200, so the caption stays 20 points below the
    // item throughout.
    screen->animateMenuItemWithTitle(item, caption, 1.0f, -400, 0);
    EXPECT_EQ(item->getPosition(), (engine::Point{-200, 100}));
    EXPECT_EQ(caption->getPosition(), (engine::Point{-200, 80}));
    runFrames(60);
    EXPECT_EQ(item->getPosition(), (engine::Point{200, 100}));
    EXPECT_EQ(caption->getPosition(), (engine::Point{200, 80}));

    screen->animateMenuItem(item, 0.5f, 0, 50);
    EXPECT_EQ(item->getPosition(), (engine::Point{200, 150}));
}

TEST_F(SceneLayerTest, PopInsGrowBackToTheNodesScale) {
    engine::Sprite* node = actor({0, 0}, 1.5f);
    // The scale the node has before the call is the one it grows back to. 0.3 s is 18 frames, so
    // after 9 it stands at 0.1 + (1.5 - 0.1) / 2 = 0.8.
    screen->scaleNode(node, 0.3f, 0.1f);
    EXPECT_FLOAT_EQ(node->getScale(), 0.1f);
    runFrames(9);
    EXPECT_NEAR(node->getScale(), 0.8f, 1e-4f);
    runFrames(9);
    EXPECT_FLOAT_EQ(node->getScale(), 1.5f);

    engine::Sprite* sprite = actor({0, 0});
    // Unequal scales show that each axis returns to its own value: x to 2 and y to 1.
    sprite->setScaleX(2);
    ASSERT_NE(screen->scaleSprite(sprite, 0.5f, 0), nullptr);
    EXPECT_FLOAT_EQ(sprite->getScaleX(), 0);
    runFrames(30);
    EXPECT_FLOAT_EQ(sprite->getScaleX(), 2);
    EXPECT_FLOAT_EQ(sprite->getScaleY(), 1);
}

TEST_F(SceneLayerTest, HelpersIgnoreMissingNodes) {
    screen->scaleNode(nullptr, 1, 0);
    // Helpers that return an action give null when there is no node to run it on.
    EXPECT_EQ(screen->scaleSprite(nullptr, 1, 0), nullptr);
    screen->animateNode(nullptr, 1, 0, 0);
    EXPECT_EQ(screen->animateSpriteAndGetAction(nullptr, 1, 0, 0), nullptr);
    screen->animateMenuItemWithTitle(nullptr, nullptr, 1, 0, 0);
}

}  // namespace
}  // namespace scenetest
