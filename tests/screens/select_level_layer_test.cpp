/*
 * Tests the level selection screen, read from its real layout file and driven by simulated touches
 * and counted frames. The fixture records what the layout held before the screen is shown and puts
 * empty scenes where the screen can lead, so a test can tell by comparing pointers where a touch
 * went. Starts of a run are counted in gamePlayScenes rather than played. Each test calls show
 * first, because the grid and its level buttons are built when the screen is entered and taken
 * away when it is left.
 */
#include "screens/select_level_layer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/zd_sound.h"
#include "engine/render/texture.h"
#include "menu_screen_fixture.h"
#include "screens/sliding_menu_grid.h"

namespace {

class SelectLevelLayerTest : public menutest::MenuScreenTest {
protected:
    // A failed ASSERT here ends SetUp and skips the test body, so the tests can use screen without
    // checking it again; TearDown still runs.
    void SetUp() override {
        MenuScreenTest::SetUp();
        screen = readScreen<SelectLevelLayer>(SelectLevelLayer::kLayoutFile);
        ASSERT_NE(screen, nullptr);
        ASSERT_NE(screen->getBgAirplanePicture(), nullptr);
        // Taken before show, so the airplane card test can prove that changing the picture leaves
        // the layout's scale alone.
        layoutAirplaneScale = screen->getBgAirplanePicture()->getScaleX();
        for (std::size_t i = 0; i < kRoutedScenes.size(); ++i) {
            // The empty scenes stay alive through standIns_ for the whole test, and each is a
            // distinct object, so a wrong destination cannot compare equal to the right one.
            standIns_.emplace_back(engine::Scene::create());
            *kRoutedScenes[i] = standIns_.back().get();
        }
    }
    void TearDown() override {
        // The sound call is a toggle, not a setter, so it is made only when the state differs from
        // the one found at the start; an unconditional call would flip a setting no test had
        // touched.
        if (ZDSound::getInstance()->isSoundEnabled() != soundWas_) ZDSound::getInstance()->setSoundMuteUnMute();
        MenuScreenTest::TearDown();
    }

    // Collects label texts in child order and skips other children, so the level number has to
    // come before the star count in the button.
    static std::vector<std::string> textsOf(const engine::Node* node) {
        std::vector<std::string> texts;
        for (engine::Node* child : node->getChildren()) {
            if (auto* label = dynamic_cast<engine::BitmapFontLabel*>(child)) texts.push_back(label->getString());
        }
        return texts;
    }
    // The scene the director shows once the 0.5 s fade is over.
    engine::Scene* sceneShownAfterFade() {
        // At 60 frames a second the fade takes 30 frames; the other ten are margin.
        frames(40);
        return director->getRunningScene();
    }

    SelectLevelLayer* screen = nullptr;
    float layoutAirplaneScale = 0;
    // Initialised when the fixture is constructed, before SetUp or a test can touch the sound.
    bool soundWas_ = ZDSound::getInstance()->isSoundEnabled();
    std::vector<engine::RefPtr<engine::Scene>> standIns_;  // in the order of kRoutedScenes
};

TEST_F(SelectLevelLayerTest, EveryLevelGetsAButtonInTheGridLockedOnesDisabledWithTheStarsTheyNeed) {
    show(screen);
    const std::vector<engine::MenuItem*>& buttons = screen->getLevelButtons();
    ASSERT_EQ(buttons.size(), 18u);
    SlidingMenuGrid* grid = screen->getLevelGrid();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->getParent(), screen);
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const int level = static_cast<int>(i) + 1;
        engine::MenuItem* button = buttons[i];
        EXPECT_EQ(button->getTag(), level);
        EXPECT_EQ(button->getParent(), grid->getItemsLayer());
        const bool locked = level >= 4;
        EXPECT_EQ(button->isEnabled(), !locked) << level;
        std::vector<std::string> expected{std::to_string(level)};
        // A locked level shows twice its number: level 4 asks for 8 stars. The 6 stars held here
        // reach level 3 (2 * 3) but not level 4, hence the border at level >= 4 above.
        if (locked) expected.push_back(std::to_string(2 * level));
        EXPECT_EQ(textsOf(button), expected) << level;
    }
    EXPECT_EQ(screen->getStarsValue()->getString(), "6/54");
    EXPECT_EQ(screen->getSceneTitle()->getString(), "SELECT LEVEL");
    EXPECT_EQ(screen->getStarsTitle()->getString(), "STARS");
    EXPECT_EQ(screen->getBtnBackTitle()->getString(), "BACK");
}

TEST_F(SelectLevelLayerTest, TheAirplaneCardShowsTheFirstAirplane) {
    show(screen);
    engine::Sprite* airplane = screen->getBgAirplanePicture();
    ASSERT_NE(airplane, nullptr);
    EXPECT_EQ(airplane->getTexture()->getName(), "m1_c1.png");
    EXPECT_EQ(airplane->getParent(), screen->getBtnAirplanePicture());
    EXPECT_EQ(airplane->getPosition(), (engine::Point{57.5f, 75}));
    EXPECT_FLOAT_EQ(airplane->getScaleX(), layoutAirplaneScale);
}

TEST_F(SelectLevelLayerTest, AnOpenLevelStartsARunAndALockedOneOnlyBecomesTheCurrentLevel) {
    show(screen);
    // Index 1 is level 2, since tags and levels count from one.
    tap(screen->getLevelButtons()[1]);
    EXPECT_EQ(shared->getCurrentLevel(), 2);
    EXPECT_EQ(gamePlayScenes, 1);
    EXPECT_TRUE(log.hasLine("2"));

    show(screen);
    tap(screen->getLevelButtons()[5]);  // disabled: the touch does nothing
    EXPECT_EQ(shared->getCurrentLevel(), 2);
    // Calls the handler directly, past the disabled menu item, to show that the handler itself
    // also refuses to start a run, although it does store the level.
    screen->touchLevelButton(screen->getLevelButtons()[5]);
    EXPECT_EQ(shared->getCurrentLevel(), 6);
    frames(1);
    EXPECT_EQ(gamePlayScenes, 1);
    EXPECT_EQ(director->getPendingScene(), nullptr);
}

TEST_F(SelectLevelLayerTest, WithoutAChosenAirplaneALevelLeadsToTheAirplaneSelection) {
    // Zero stands for no airplane chosen.
    shared->setAirplaneID(0);
    show(screen);
    screen->touchLevelButton(screen->getLevelButtons()[0]);
    EXPECT_EQ(shared->getCurrentLevel(), 1);
    EXPECT_EQ(sceneShownAfterFade(), ZDShared::SelectPlaneScene);
    EXPECT_EQ(gamePlayScenes, 0);
}

TEST_F(SelectLevelLayerTest, TheButtonsLeadBackHomeAndToTheAirplaneSelection) {
    show(screen);
    // Set to true first, so that reading false afterwards proves the touch cleared it.
    shared->setEnableBackButtonSelectPlane(true);
    tap(screen->getBtnAirplanePicture());
    EXPECT_FALSE(shared->getEnableBackButtonSelectPlane());
    EXPECT_EQ(sceneShownAfterFade(), ZDShared::SelectPlaneScene);

    show(screen);
    tap(screen->getBtnBack());
    EXPECT_EQ(sceneShownAfterFade(), ZDShared::HomeScene);
}

TEST_F(SelectLevelLayerTest, TheSoundButtonShowsTheStateAfterTheTouch) {
    show(screen);
    const bool before = ZDSound::getInstance()->isSoundEnabled();
    tap(screen->getBtnSound());
    EXPECT_TRUE(log.hasLine("TOUCH-SOUND-BUTTON"));
    EXPECT_NE(ZDSound::getInstance()->isSoundEnabled(), before);
    auto* picture = dynamic_cast<engine::Sprite*>(screen->getBtnSound()->getNormalImage());
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->getTexture()->getName(),
              before ? SceneLayer::kSoundOffPicture : SceneLayer::kSoundOnPicture);
}

TEST_F(SelectLevelLayerTest, LeavingTakesTheGridAwayAndComingBackBuildsOneAnew) {
    show(screen);
    // The extra reference keeps the old grid alive after the screen drops it. Without it the
    // checks after leave would read a freed object, and a new grid could even be given the same
    // address and defeat the last comparison.
    engine::RefPtr<SlidingMenuGrid> first(screen->getLevelGrid());
    leave();
    EXPECT_EQ(first->getParent(), nullptr);
    EXPECT_FALSE(first->isCheckingTouches());
    show(screen);
    int grids = 0;
    for (engine::Node* child : screen->getChildren()) grids += dynamic_cast<SlidingMenuGrid*>(child) != nullptr;
    EXPECT_EQ(grids, 1);
    EXPECT_NE(screen->getLevelGrid(), first.get());
}

}  // namespace
