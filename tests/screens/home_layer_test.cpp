#include "screens/home_layer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/texture.h"
#include "engine/scene/transitions.h"
#include "app/services/zd_custom_functions.h"
#include "hud/zd_score_layer.h"
#include "screens/help_layer.h"
#include "menu_screen_fixture.h"
#include "tests/support/point_near.h"

namespace {

class HomeLayerTest : public menutest::MenuScreenTest {
protected:
    // The base class goes first: it sets the search path the layout is read through and installs
    // the services. The ASSERTs stop a test here when the layout lacks a node, before its position
    // is asked for.
    void SetUp() override {
        MenuScreenTest::SetUp();
        home = readScreen<HomeLayer>(HomeLayer::kLayoutFile);
        ASSERT_NE(home, nullptr);
        ASSERT_NE(home->getBgAirplanePicture(), nullptr);
        ASSERT_NE(home->getPersonagem(), nullptr);
        // Taken before any show(), which may put other sprites in these places; later checks
        // compare the new sprites with these values.
        layoutAirplanePosition = home->getBgAirplanePicture()->getPosition();
        layoutAirplaneScale = home->getBgAirplanePicture()->getScaleX();
        layoutPersonagemPosition = home->getPersonagem()->getPosition();
    }

    // An empty name stands for no sprite or no texture, so a comparison fails with a readable
    // message instead of following a null pointer.
    static std::string pictureOf(const engine::Sprite* sprite) {
        return sprite && sprite->getTexture() ? sprite->getTexture()->getName() : "";
    }
    int scoreLayers() const {
        int count = 0;
        for (engine::Node* child : home->getChildren()) count += dynamic_cast<ZDScoreLayer*>(child) != nullptr;
        return count;
    }

    HomeLayer* home = nullptr;
    engine::Point layoutAirplanePosition;
    float layoutAirplaneScale = 0;
    engine::Point layoutPersonagemPosition;
};

TEST_F(HomeLayerTest, TheLayoutHandsOverEveryMemberOfItsKind) {
    EXPECT_NE(home->getBtnPlayTitle(), nullptr);
    EXPECT_NE(home->getBtnSettingsTitle(), nullptr);
    EXPECT_NE(home->getBtnStoreTitle(), nullptr);
    EXPECT_NE(home->getBtnPlanesTitle(), nullptr);
    EXPECT_NE(home->getBtnMissionsTitle(), nullptr);
    EXPECT_NE(home->getBtnChallengesTitle(), nullptr);
    EXPECT_NE(home->getBtnShieldsTitle(), nullptr);
    EXPECT_NE(home->getTouchAirplaneTitle(), nullptr);
    EXPECT_NE(home->getFacebookButton(), nullptr);
    EXPECT_NE(home->getGameCenterButton(), nullptr);
    EXPECT_NE(home->getLogoBgRotating(), nullptr);
    EXPECT_NE(home->getLogoCloud(), nullptr);
    EXPECT_NE(home->getLogoTitleText(), nullptr);
    EXPECT_NE(home->getLogoSubtitleText(), nullptr);
    EXPECT_NE(home->getLogoLines(), nullptr);
    EXPECT_NE(home->getLogoLines1(), nullptr);
    EXPECT_NE(home->getLogoAirplaneIcon(), nullptr);
    EXPECT_NE(home->getBgPersonagem(), nullptr);
    // Texts set once the tree is complete.
    EXPECT_EQ(home->getBtnStoreTitle()->getString(), "BUY");
    EXPECT_EQ(home->getBtnMissionsTitle()->getString(), "MISSIONS");
    EXPECT_EQ(home->getTouchAirplaneTitle()->getString(), "Touch the airplane to play");

    // A node of another kind is stored as none.
    home->assignVars(home->getLogoCloud(), "btnPlayTitle");
    // It held a label at the top of this test, so the wrong kind clears the member rather than
    // leaving the old node in it.
    EXPECT_EQ(home->getBtnPlayTitle(), nullptr);
}

TEST_F(HomeLayerTest, EveryButtonOfTheScreenQuotesItsCallback) {
    for (engine::MenuSelector selector :
         {engine::menuSelector(&HomeLayer::touchPlayButton), engine::menuSelector(&HomeLayer::touchStoreButton),
          engine::menuSelector(&HomeLayer::touchPlanesButton), engine::menuSelector(&HomeLayer::touchMissionsButton),
          engine::menuSelector(&HomeLayer::touchSettingsButton), engine::menuSelector(&HomeLayer::touchCreditsButton),
          engine::menuSelector(&HomeLayer::touchFacebookButton), engine::menuSelector(&HomeLayer::touchHelpButton)}) {
        engine::MenuItem* item = itemCalling(home, selector);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->getTarget(), home);
    }
}

TEST_F(HomeLayerTest, ThePilotBlinksOnTicksOneAndSixToNineOfEveryThirty) {
    show(home);
    // Tick t runs with the counter at t - 1; the pilot keeps the last picture it was given.
    const std::vector<std::pair<int, const char*>> changes = {
        {1, "ccb_personagem_1.png"}, {6, "ccb_personagem_2.png"}, {7, "ccb_personagem_3.png"},
        {8, "ccb_personagem_2.png"}, {9, "ccb_personagem_1.png"},
    };
    std::string expected = pictureOf(home->getPersonagem());
    // Held so that the replaced sprite can still be asked for its parent, and so that its address
    // cannot be given to a new sprite, which would upset the comparison below.
    engine::RefPtr<engine::Sprite> before(home->getPersonagem());
    for (int tick = 1; tick <= 60; ++tick) {
        // Called directly with no frames run in between, so the screen's own timer adds no ticks
        // to the count.
        home->animatePersonagem(HomeLayer::kPersonagemTickSeconds);
        for (const auto& [at, picture] : changes) {
            // Folds the tick into 1 to 30: tick 36 gives 35 % 30 + 1 = 6, the second picture
            // again, while tick 30 gives 30 and changes nothing.
            if ((tick - 1) % 30 + 1 == at) expected = picture;
        }
        ASSERT_EQ(pictureOf(home->getPersonagem()), expected) << "tick " << tick;
    }
    engine::Sprite* pilot = home->getPersonagem();
    // A change of picture swaps the whole sprite, so the new one has to take over parent, z-order,
    // position and anchor, and the old one must be out of the tree.
    EXPECT_NE(pilot, before.get());
    EXPECT_EQ(pilot->getParent(), home);
    EXPECT_EQ(before->getParent(), nullptr);
    EXPECT_EQ(pilot->getZOrder(), HomeLayer::kPersonagemZOrder);
    EXPECT_EQ(pilot->getPosition(), layoutPersonagemPosition);
    EXPECT_EQ(pilot->getAnchorPoint(), (engine::Point{0, 0}));
    EXPECT_EQ(home->getPersonagemFrame(), 0);
}

TEST_F(HomeLayerTest, AFreshInstallShowsTheFirstAirplaneInTheFirstColour) {
    show(home);
    // The fixture set the colour to 0, so the visit itself put in the 1.
    EXPECT_EQ(shared->selectedColorId, 1);
    engine::Sprite* airplane = home->getBgAirplanePicture();
    EXPECT_EQ(pictureOf(airplane), "m1_c1.png");
    EXPECT_EQ(airplane->getPosition(), layoutAirplanePosition);
    EXPECT_FLOAT_EQ(airplane->getScaleX(), layoutAirplaneScale);
    EXPECT_EQ(airplane->getParent(), home);
    EXPECT_EQ(airplane->getZOrder(), HomeLayer::kAirplaneZOrder);
}

TEST_F(HomeLayerTest, ReturningAfterChoosingAnotherAirplaneShowsItAtTheSamePlaceAndSize) {
    show(home);
    leave();
    shared->setAirplaneID(2);  // the second airplane on the selection screen is the Glider, id 6
    shared->selectedColorId = 3;
    show(home);
    engine::Sprite* airplane = home->getBgAirplanePicture();
    // The name is built from the id and the colour: place 2 gives id 6, colour 3 gives c3.
    EXPECT_EQ(pictureOf(airplane), "m6_c3.png");
    EXPECT_EQ(airplane->getPosition(), layoutAirplanePosition);
    EXPECT_FLOAT_EQ(airplane->getScaleX(), layoutAirplaneScale);
    EXPECT_FLOAT_EQ(airplane->getScaleY(), layoutAirplaneScale);
    int airplanes = 0;
    for (engine::Node* child : home->getChildren()) airplanes += child->getZOrder() == HomeLayer::kAirplaneZOrder;
    EXPECT_EQ(airplanes, 1);
}

TEST_F(HomeLayerTest, TheMissileCounterIsMadeOnceAndShowsTheBalanceOfEachVisit) {
    const struct {
        bool known;
        // Put into the goods only when known is true; otherwise the inventory answers ItemNotFound
        // and the counter has to show 0.
        int balance;
        const char* shown;
    } visits[] = {{true, 4, "4"}, {false, 0, "0"}, {true, 12, "12"}};
    for (const auto& visit : visits) {
        // Cleared on each pass, or the 4 of the first visit would still be there for the second.
        goods.balances.clear();
        if (visit.known) goods.balances["MISSILE_TIME"] = visit.balance;
        show(home);
        ZDScoreLayer* counter = home->getMissileCounter();
        ASSERT_NE(counter, nullptr);
        EXPECT_EQ(counter->getLabel()->getString(), visit.shown);
        EXPECT_EQ(counter->getParent(), home);
        EXPECT_EQ(counter->getPosition(), (engine::Point{920, 340}));
        EXPECT_EQ(scoreLayers(), 1);
        leave();
    }
}

TEST_F(HomeLayerTest, ASecondVisitKeepsOneTimerPerTask) {
    show(home);
    leave();
    show(home);
    // Measured from here, as earlier frames may already have moved the counter. A second timer
    // left over from the first visit would make the difference 20 instead of 10.
    const int before = home->getPersonagemFrame();
    frames(61);  // a little over one second: ten ticks
    EXPECT_EQ(home->getPersonagemFrame(), before + 10);
    EXPECT_EQ(home->getLogoBgRotating()->numberOfRunningActions(), 1u);
}

TEST_F(HomeLayerTest, ANewPlayersFirstPlayOpensTheHelpInFrontOfTheRunAndOnlyOnce) {
    show(home);
    engine::MenuItem* play = itemCalling(home, engine::menuSelector(&HomeLayer::touchPlayButton));
    ASSERT_NE(play, nullptr);
    tap(play);
    frames(120);
    EXPECT_EQ(gamePlayScenes, 0);
    EXPECT_EQ(shared->getGoBackScreen(), HelpLayer::kRunScene);
    EXPECT_EQ(ZdCustomFunctions::getInstance()->getIntegerForKey(HomeLayer::kHelpBeforeFirstRunKey), 1);

    show(home);
    tap(play);
    frames(62);
    EXPECT_EQ(gamePlayScenes, 1);
    // TearDown does not put this value back, so the test clears it for the next one.
    shared->setGoBackScreen("");
}

TEST_F(HomeLayerTest, APlayerWhoHasFlownBeforeIsNotShownTheHelp) {
    // The help key is left unset, so the score alone has to keep the help away.
    ZdCustomFunctions::getInstance()->setIntegerForKey("BEST_SCORE", 120);
    show(home);
    tap(itemCalling(home, engine::menuSelector(&HomeLayer::touchPlayButton)));
    frames(62);
    EXPECT_EQ(gamePlayScenes, 1);
}

TEST_F(HomeLayerTest, PlayShowsTheLoadingOverlayAndStartsARunOnLevelOneASecondLater) {
    // A player who has seen the help in front of a first run.
    ZdCustomFunctions::getInstance()->setIntegerForKey(HomeLayer::kHelpBeforeFirstRunKey, 1);
    show(home);
    engine::MenuItem* play = itemCalling(home, engine::menuSelector(&HomeLayer::touchPlayButton));
    ASSERT_NE(play, nullptr);
    tap(play);

    engine::ColorLayer* overlay = home->getLayerLoading();
    ASSERT_NE(overlay, nullptr);
    EXPECT_TRUE(overlay->isVisible());
    EXPECT_TRUE(home->getTitleLoading()->isVisible());
    // It covers the whole frame and sits above everything the layout placed.
    const engine::Size size = overlay->getContentSize();
    zdtest::expectNear(overlay->convertToWorldSpace({0, 0}), {0, 0});
    zdtest::expectNear(overlay->convertToWorldSpace({size.width, size.height}), {480, 320});
    EXPECT_EQ(home->getChildren().back(), overlay);
    // Up from the 0 the fixture set, and already in place while the overlay is still showing.
    EXPECT_EQ(shared->getCurrentLevel(), 1);

    // The two checks fall 58 and 62 frames after the tap, at 60 to the second about 0.97 s and
    // 1.03 s, so the start is pinned close to one second.
    frames(58);
    EXPECT_EQ(gamePlayScenes, 0);
    EXPECT_TRUE(overlay->isVisible());
    frames(4);
    EXPECT_EQ(gamePlayScenes, 1);
    frames(120);
    EXPECT_EQ(gamePlayScenes, 1);  // the timer ran once
}

TEST_F(HomeLayerTest, EachMenuButtonOpensItsScreen) {
    const struct {
        engine::MenuSelector selector;
        engine::Scene** scene;
    } routes[] = {
        {engine::menuSelector(&HomeLayer::touchStoreButton), &ZDShared::StoreScene},
        {engine::menuSelector(&HomeLayer::touchPlanesButton), &ZDShared::SelectPlaneScene},
        {engine::menuSelector(&HomeLayer::touchMissionsButton), &ZDShared::MissionsScene},
        {engine::menuSelector(&HomeLayer::touchSettingsButton), &ZDShared::SettingsScene},
        {engine::menuSelector(&HomeLayer::touchCreditsButton), &ZDShared::CreditsScene},
    };
    // Held here, as it is replaced by each target in turn and has to come back with the same
    // screen in it.
    engine::RefPtr<engine::Scene> homeScene(show(home));
    ZDShared::HomeScene = homeScene.get();
    for (const auto& route : routes) {
        engine::RefPtr<engine::Scene> target(engine::Scene::create());
        *route.scene = target.get();
        // Set on each pass to values the buttons must change, so the 1 and the false below can
        // come only from the tap.
        shared->setCurrentStoreType(5);
        shared->setEnableBackButtonSelectPlane(true);
        engine::MenuItem* button = itemCalling(home, route.selector);
        ASSERT_NE(button, nullptr);
        tap(button);
        frames(60);
        EXPECT_EQ(director->getRunningScene(), target.get());
        if (route.scene == &ZDShared::StoreScene) {
            EXPECT_EQ(shared->getCurrentStoreType(), 1);
        }
        if (route.scene == &ZDShared::SelectPlaneScene) {
            EXPECT_FALSE(shared->getEnableBackButtonSelectPlane());
        }
        *route.scene = nullptr;
        ZDShared::getInstance()->openScene("Home");
        frames(60);
        // An ASSERT, as the next tap goes through the touch dispatcher and would miss a home
        // screen that is not on stage.
        ASSERT_EQ(director->getRunningScene(), homeScene.get());
    }
}

TEST_F(HomeLayerTest, TheHeartShowsOnlyWithAConfiguredFanPageAndOpensItThroughTheHost) {
    ZDWebLinks& links = ZDWebLinks::current();
    links.fanPage.clear();
    show(home);
    engine::MenuItem* heart = itemCalling(home, engine::menuSelector(&HomeLayer::touchFacebookButton));
    ASSERT_NE(heart, nullptr);
    EXPECT_FALSE(heart->isVisible());
    EXPECT_FALSE(heart->isEnabled());

    links.fanPage = "https://fans.example.org/zandrel";
    leave();
    show(home);
    EXPECT_TRUE(heart->isVisible());
    tap(heart);
    // The whole list is compared, so a link opened twice would fail as well.
    EXPECT_EQ(bridge.openedLinks, (std::vector<std::string>{links.fanPage}));
}

TEST_F(HomeLayerTest, TheOtherButtonsDoNothing) {
    show(home);

    home->touchChallengeButton(nullptr);
    home->touchGameCenterButton(nullptr);
    frames(2);
    EXPECT_EQ(director->getPendingScene(), nullptr);
    EXPECT_FALSE(home->getGameCenterButton()->isVisible());
}

TEST_F(HomeLayerTest, EachVisitRestoresTheLayoutAndPlaysTheEntrance) {
    ZDWebLinks::current().fanPage = "https://fans.example.org/zandrel";
    engine::Sprite* title = home->getLogoTitleText();
    // Read before the first show(), as the entrance moves and scales these nodes.
    const engine::Point titleAt = title->getPosition();
    const float cloudScale = home->getLogoCloud()->getScale();
    show(home);
    frames(10);  // leave half way through the slide
    leave();
    show(home);
    // The start is measured from the layout's place. Were it taken from where the broken-off slide
    // had stopped, the title would come to rest too far left.
    EXPECT_EQ(title->getPosition(), (titleAt + engine::Point{-3000, 0}));
    EXPECT_FLOAT_EQ(home->getLogoCloud()->getScale(), 0.1f);
    frames(60);
    EXPECT_EQ(title->getPosition(), titleAt);
    EXPECT_FLOAT_EQ(home->getLogoCloud()->getScale(), cloudScale);
    EXPECT_TRUE(home->getFacebookButton()->isVisible());
    EXPECT_TRUE(home->getFacebookButton()->isEnabled());
}

TEST_F(HomeLayerTest, ALanguageChangeShowsOnTheNextVisit) {
    show(home);
    leave();
    // Changed while the screen is off the stage, so the next show() alone has to replace the
    // captions.
    ZDLanguage::getInstance()->setCurrentLanguage(ZDLanguage::kPortuguese);
    show(home);
    EXPECT_EQ(home->getBtnStoreTitle()->getString(), "COMPRAR");
    EXPECT_EQ(home->getBtnMissionsTitle()->getString(), "MISSÕES");
    EXPECT_EQ(home->getTouchAirplaneTitle()->getString(), "Toque no avião para jogar");
    // The captions the layout file writes are translated too, and back again.
    EXPECT_EQ(home->getBtnPlayTitle()->getString(), "JOGAR");
    EXPECT_EQ(home->getBtnPlanesTitle()->getString(), "AVIÕES");
    EXPECT_EQ(home->getBtnSettingsTitle()->getString(), "OPÇÕES");
    EXPECT_EQ(home->getBtnChallengesTitle()->getString(), "DESAFIO");
    leave();
    ZDLanguage::getInstance()->setCurrentLanguage(ZDLanguage::kEnglish);
    show(home);
    EXPECT_EQ(home->getBtnPlayTitle()->getString(), "PLAY");
    EXPECT_EQ(home->getBtnPlanesTitle()->getString(), "PLANES");
}

}  // namespace
