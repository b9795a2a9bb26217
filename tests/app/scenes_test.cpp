/*
 * Drives ZDShared's scene switching with a real Director and checks which scene ends up running,
 * with no real screens, HUD or gameplay behind it. The Scenes fixture fills the shared hooks with
 * recorders, lets setupScenes build the menu scenes through them and puts a splash scene on show.
 * A test then calls openScene or one of the dialog methods, draws frames and compares the running
 * scene with ZDShared's static scene pointers. ZDShared, the Director and FileAccess are shared by
 * the whole process, so what a fixture changes in them lasts until something resets it.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "app/splash_layer.h"
#include "app/zd_shared.h"
#include "data/zd_language.h"
#include "engine/core/design_frame.h"
#include "engine/nodes/sprite.h"
#include "engine/render/png_writer.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/scene/transitions.h"
#include "engine/services/file_access.h"
#include "host_environment.h"
#include "tests/support/log_capture.h"
#include "tests/support/scratch_dir.h"

namespace {

// Stand-ins for the screens, the HUD and the gameplay: plain layers and scenes that record what
// the shell asked of them.
class Scenes : public testing::Test {
protected:
    // The hooks must be in place before setupScenes, which registers the screen classes and reads
    // the layouts through them. The frame at the end makes splash_ the running scene, so a test
    // starts from a known screen.
    void SetUp() override {
        ZDSceneHooks& hooks = ZDShared::sceneHooks();
        hooks.registerScreenClasses = {[this] { registered_.push_back("home"); },
                                       [this] { registered_.push_back("settings"); }};
        // A bare layer stands for the layout. The tag 10 and z-order 1 that the tests look for are
        // put on it after this hook returns.
        hooks.readSceneFile = [this](const std::string& file, const std::string& name) {
            layouts_.emplace_back(file, name);
            return engine::Layer::create();
        };
        hooks.createGameButtonsLayer = [this] {
            ++hudsCreated_;
            return engine::Layer::create();
        };
        hooks.createGamePlayScene = [] { return engine::Scene::create(); };
        // Keeps the latest request, so a test can read its texts and press a button by calling the
        // stored callback.
        hooks.configureDialog = [this](engine::Node* dialog, const ZDDialogRequest& request) {
            dialog_ = dialog;
            request_ = request;
        };
        shared_->setupScenes();
        splash_ = engine::Scene::create();
        director_->runWithScene(splash_);
        frame();
    }
    // The hook lambdas capture this fixture, so they have to go before it is destroyed.
    void TearDown() override {
        ZDShared::sceneHooks() = {};
        director_->reset();
    }

    void frame() { director_->drawScene(engine::kFrameSecondsFloat); }
    // Time moves in fixed steps of 1/60 s, whatever the real clock does. The usual 40 frames are
    // about 0.67 s, enough to outlast the 0.5 s page turn and the fades.
    void frames(int count) {
        for (int i = 0; i < count; ++i) frame();
    }

    ZDShared* shared_ = ZDShared::getInstance();
    engine::Director* director_ = engine::Director::getInstance();
    engine::Scene* splash_ = nullptr;
    std::vector<std::string> registered_;
    std::vector<std::pair<std::string, std::string>> layouts_;
    int hudsCreated_ = 0;
    engine::Node* dialog_ = nullptr;
    ZDDialogRequest request_;
};

// SetUp alone has filled both records, as no scene is opened here. The comparison is of whole
// vectors, so an extra, missing or reordered read fails it.
TEST_F(Scenes, BuildsEveryMenuSceneOnceInOrder) {
    EXPECT_EQ(registered_, (std::vector<std::string>{"home", "settings"}));
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"HomeLayer.ccb", "Home"},    {"SettingsLayer.ccb", ""},   {"StoreLayer.ccb", ""},
        {"CreditsLayer.ccb", ""},     {"MissionsLayer.ccb", ""},   {"MysteryLayer.ccb", ""},
        {"SelectPlaneLayer.ccb", ""}, {"DialogGameLayer.ccb", "Dialog"},
    };
    EXPECT_EQ(layouts_, expected);

    for (engine::Scene* scene : {ZDShared::HomeScene, ZDShared::DialogScene}) {
        ASSERT_NE(scene, nullptr);
        ASSERT_EQ(scene->getChildrenCount(), 1u);
        EXPECT_EQ(scene->getChildren()[0]->getTag(), 10);
        EXPECT_EQ(scene->getChildren()[0]->getZOrder(), 1);
    }
    ASSERT_NE(ZDShared::SelectPlaneScene, nullptr);
    // NodeSelectPlane has to be the very layer inside the scene, not a second copy of it.
    EXPECT_EQ(ZDShared::SelectPlaneScene->getChildren().at(0), ZDShared::NodeSelectPlane);
    EXPECT_NE(ZDShared::StoreScene, ZDShared::SettingsScene);
}

// One frame is enough because this name switches without a transition, while "Home" still shows a
// TransitionFade after its first frame.
TEST_F(Scenes, StartWithHomeCreatesTheHudAndShowsHomeAtOnce) {
    shared_->openScene("StartWithHome");
    frame();
    EXPECT_EQ(director_->getRunningScene(), ZDShared::HomeScene);
    EXPECT_EQ(hudsCreated_, 1);
    EXPECT_NE(ZDShared::gameButtonsLayer, nullptr);
    EXPECT_FALSE(director_->isDepthTest());
}

// The running scene is the transition itself until the fade ends, which is why the first check is
// on its kind name. The layer is compared as well, so a scene kept but refilled would fail.
TEST_F(Scenes, HomeTwiceIsTheSameScene) {
    shared_->openScene("Home");
    frame();
    EXPECT_STREQ(director_->getRunningScene()->kindName(), "TransitionFade");
    frames(40);
    ASSERT_EQ(director_->getRunningScene(), ZDShared::HomeScene);
    engine::Node* layer = ZDShared::HomeScene->getChildByTag(10);
    shared_->openScene("Home");
    frames(40);
    EXPECT_EQ(director_->getRunningScene(), ZDShared::HomeScene);
    EXPECT_EQ(ZDShared::HomeScene->getChildByTag(10), layer);
}

// A screen that counts its entries, as a screen that builds its contents on entry would.
class EntryCountingLayer : public engine::Layer {
public:
    // The base call comes first, so the layer is entered in the engine's sense before the entry is
    // counted.
    void onEnter() override {
        engine::Layer::onEnter();
        ++entries;
    }
    void onExit() override {
        engine::Layer::onExit();
        ++exits;
    }
    int entries = 0;
    int exits = 0;
};

// The missions screen's next button opens the screen on show to list the missions afresh.
TEST_F(Scenes, OpeningTheScreenOnShowEntersItAgain) {
    // Added before the first open, so that the first entry is counted too.
    auto* screen = engine::createAutoreleased<EntryCountingLayer>();
    ZDShared::MissionsScene->addChild(screen);
    shared_->openScene("Missions");
    frames(40);
    ASSERT_EQ(director_->getRunningScene(), ZDShared::MissionsScene);
    ASSERT_EQ(screen->entries, 1);

    // Opening the scene on show still goes through a fade. The counters go from one entry to two
    // with a single exit between them, which shows that the scene really left and came back.
    shared_->openScene("Missions");
    frame();
    EXPECT_STREQ(director_->getRunningScene()->kindName(), "TransitionFade");
    frames(40);
    EXPECT_EQ(director_->getRunningScene(), ZDShared::MissionsScene);
    EXPECT_EQ(screen->exits, 1);
    EXPECT_EQ(screen->entries, 2);
    EXPECT_TRUE(screen->isRunning());
}

// The table holds the addresses of the static pointers, so the scene is read after openScene has
// run. Home comes last, since each open starts from the screen opened before it.
TEST_F(Scenes, EveryNamedScreenOpens) {
    const std::pair<const char*, engine::Scene**> screens[] = {
        {"Settings", &ZDShared::SettingsScene}, {"SelectPlane", &ZDShared::SelectPlaneScene},
        {"Store", &ZDShared::StoreScene},       {"Missions", &ZDShared::MissionsScene},
        {"MysteryBox", &ZDShared::MysteryScene}, {"Dialog", &ZDShared::DialogScene},
        {"Credits", &ZDShared::CreditsScene},   {"Home", &ZDShared::HomeScene},
    };
    for (const auto& [name, scene] : screens) {
        shared_->openScene(name);
        frames(40);
        EXPECT_EQ(director_->getRunningScene(), *scene) << name;
    }
}

TEST_F(Scenes, TheDialogOpenedByNameShowsTheMissionLevelUpNoticeLeadingToTheMissions) {
    shared_->openScene("Dialog");
    frames(40);
    EXPECT_EQ(director_->getRunningScene(), ZDShared::DialogScene);
    // The expected texts are looked up through the same translator, so the test holds in whatever
    // language is current.
    const ZDLanguage* language = ZDLanguage::getInstance();
    EXPECT_EQ(request_.title, language->translateTo("MISSIONS"));
    EXPECT_EQ(request_.message, language->translateTo("MISSIONS_NEXT_LEVEL"));
    EXPECT_EQ(request_.continueTitle, language->translateTo("CONTINUE"));
    EXPECT_FALSE(request_.twoButtons);
    ASSERT_TRUE(request_.onContinue);
    // Stands for a press of the continue button, with no sender.
    request_.onContinue(nullptr);
    frames(40);
    EXPECT_EQ(director_->getRunningScene(), ZDShared::MissionsScene);
}

// Read on their first open and kept from then on; a new game (each test gets one) reads them anew.
TEST_F(Scenes, TheScreensNoButtonLeadsToAreReadOnTheirFirstOpen) {
    const std::pair<const char*, const char*> screens[] = {
        {"SelectLevel", "SelectLevelLayer.ccb"}, {"Help", "HelpLayer.ccb"}, {"Challenge", "ChallengeLayer.ccb"}};
    for (const auto& [name, layout] : screens) {
        // Drops the eight layouts read by setupScenes, and then those of the previous round. After
        // two opens with Home between them, a single read must remain.
        layouts_.clear();
        shared_->openScene(name);
        frames(40);
        engine::Scene* shown = director_->getRunningScene();
        shared_->openScene("Home");
        frames(40);
        shared_->openScene(name);
        frames(40);
        EXPECT_EQ(layouts_, (std::vector<std::pair<std::string, std::string>>{{layout, ""}})) << name;
        EXPECT_EQ(director_->getRunningScene(), shown) << name;
        EXPECT_NE(shown, splash_) << name;
    }
}

// The turn has to be caught after the first frame, while the transition is still the running
// scene.
TEST_F(Scenes, CreditsTurnThePageBackwards) {
    shared_->openScene("Credits");
    frame();
    auto* turn = dynamic_cast<engine::TransitionPageTurn*>(director_->getRunningScene());
    ASSERT_NE(turn, nullptr);
    EXPECT_TRUE(turn->isBackwards());
    EXPECT_FLOAT_EQ(turn->getDuration(), 0.5f);
}

// Unlike the menu scenes, which are kept, a second open must replace ZDShared::GameScene. One
// frame is enough each time, as no transition is in the way.
TEST_F(Scenes, EveryRunGetsANewGameplayScene) {
    shared_->openScene("GamePlay");
    frame();
    engine::Scene* first = ZDShared::GameScene;
    ASSERT_EQ(director_->getRunningScene(), first);
    shared_->openScene("GamePlay");
    frame();
    EXPECT_NE(ZDShared::GameScene, first);
    EXPECT_EQ(director_->getRunningScene(), ZDShared::GameScene);
}

// The 40 frames give a wrongly started transition time to finish and show itself.
TEST_F(Scenes, UnknownNameChangesNothing) {
    shared_->openScene("Nowhere");
    frames(40);
    EXPECT_EQ(director_->getRunningScene(), splash_);
    EXPECT_FALSE(director_->isDepthTest());
}

TEST_F(Scenes, DialogGetsItsTextsAndCallbacks) {
    int exits = 0;
    shared_->showDialogLayer("Title", "Message", "Exit", "Go", [&](engine::Ref*) { ++exits; }, nullptr);
    frames(40);
    EXPECT_EQ(director_->getRunningScene(), ZDShared::DialogScene);
    EXPECT_EQ(dialog_, ZDShared::DialogScene->getChildByTag(10));
    EXPECT_TRUE(request_.twoButtons);
    EXPECT_EQ(request_.exitTitle, "Exit");
    EXPECT_EQ(request_.continueTitle, "Go");
    ASSERT_TRUE(request_.onExit);
    request_.onExit(dialog_);
    EXPECT_EQ(exits, 1);

    // No frame is drawn before the checks, because the request reaches the hook within the call.
    // The empty exit title and callback show that nothing of the two-button request above is left
    // over.
    shared_->showDialogMessageLayer("T", "M", "OK", [](engine::Ref*) {});
    EXPECT_FALSE(request_.twoButtons);
    EXPECT_EQ(request_.continueTitle, "OK");
    EXPECT_TRUE(request_.exitTitle.empty());
    EXPECT_FALSE(request_.onExit);
}

// Sets no hooks of its own, so setupScenes finds no layout and leaves HomeScene null.
class ScenesWithoutScreens : public testing::Test {
protected:
    void SetUp() override {
        // No layout file can be found, as in a build without the screens.
        engine::FileAccess::shared().setSearchPaths({noLayouts_.path().string()});
        ZDShared::getInstance()->setupScenes();
        director_->runWithScene(splash_);
        director_->drawScene(engine::kFrameSecondsFloat);
    }
    void TearDown() override { director_->reset(); }
    zdtest::ScratchDir noLayouts_;
    engine::Director* director_ = engine::Director::getInstance();
    engine::Scene* splash_ = engine::Scene::create();
};

TEST_F(ScenesWithoutScreens, StartWithHomeKeepsTheSplash) {
    EXPECT_EQ(ZDShared::HomeScene, nullptr);
    // Capturing starts after SetUp, so the lines found come from the opens below and not from
    // setupScenes.
    zdtest::LogCapture log;
    ZDShared::getInstance()->openScene("StartWithHome");
    ZDShared::getInstance()->openScene("Store");
    ZDShared::getInstance()->showDialogMessageLayer("T", "M", "OK", nullptr);
    director_->drawScene(engine::kFrameSecondsFloat);
    EXPECT_EQ(director_->getRunningScene(), splash_);
    EXPECT_TRUE(log.hasLine("openScene: no scene for StartWithHome"));
    EXPECT_TRUE(log.hasLine("openScene: no scene for Store"));
}

// Half of 960 by 640 gives a design area of 480 by 320, whose centre (240, 160) is where the
// splash test expects its picture.
TEST(ScreenMetrics, HalveTheDefaultResolution) {
    EXPECT_EQ(ZDShared::getDefaultResWidth(), 960);
    EXPECT_EQ(ZDShared::getDefaultResHeight(), 640);
    EXPECT_EQ(ZDShared::getScaleXFactor(), 0.5f);
    EXPECT_EQ(ZDShared::getScaleYFactor(), 0.5f);
    EXPECT_EQ(ZDShared::getScaleX(true), ZDShared::getScaleXFactor());
    EXPECT_EQ(ZDShared::getScaleFactor(), 0.5f);
    EXPECT_FALSE(ZDShared::getIsiPad() || ZDShared::getIsiPadRetina() || ZDShared::getIsiPhone() ||
                 ZDShared::getIsiPhone4Inch() || ZDShared::getIsiPhoneRetina());
    EXPECT_TRUE(ZDShared::getIsAndroid());
    const engine::Point p = ZDShared::getInstance()->ZDPointMake(10, 20);
    EXPECT_EQ(p.x, 10);
    EXPECT_EQ(p.y, 20);
}

class Splash : public Scenes {
protected:
    void SetUp() override {
        Scenes::SetUp();
        // Four by two pixels at four bytes each make 32 bytes, all 255.
        engine::Image picture{4, 2, std::vector<std::uint8_t>(4 * 2 * 4, 255)};
        ASSERT_TRUE(engine::writePng((dir_ / "Splash.png").string(), picture));
        // The folder must be searchable before SplashLayer::scene() is called, as the test body
        // does.
        engine::FileAccess::shared().addSearchPath(dir_.path().string(), true);
    }
    void TearDown() override {
        Scenes::TearDown();
        std::vector<std::string> roots = engine::FileAccess::shared().searchPaths();
        // Takes out this test's folder alone, so later tests keep the other search paths and don't
        // look in a folder that is gone.
        std::erase(roots, dir_.path().string());
        engine::FileAccess::shared().setSearchPaths(roots);
    }
    zdtest::ScratchDir dir_;
};

TEST_F(Splash, ShowsThePictureCentredForTwoSecondsThenHome) {
    engine::Scene* scene = SplashLayer::scene();
    director_->replaceScene(scene);
    frame();
    ASSERT_EQ(director_->getRunningScene(), scene);
    auto* layer = dynamic_cast<SplashLayer*>(scene->getChildren().at(0).get());
    ASSERT_NE(layer, nullptr);
    ASSERT_EQ(layer->getChildrenCount(), 1u);
    auto* picture = dynamic_cast<engine::Sprite*>(layer->getChildren()[0].get());
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->getPosition().x, 240);
    EXPECT_EQ(picture->getPosition().y, 160);

    // With the frame above, 111 frames of 1/60 s have passed.
    frames(110);  // 1.85 s on screen
    EXPECT_EQ(director_->getRunningScene(), scene);
    EXPECT_EQ(hudsCreated_, 0);
    // Now 126 frames, or 2.1 s, so the two-second mark lies between the two checks.
    frames(15);
    EXPECT_EQ(director_->getRunningScene(), ZDShared::HomeScene);
    EXPECT_EQ(hudsCreated_, 1);
    // Another 3.3 s, long enough for a repeating two-second timer to fire again and create a
    // second HUD.
    frames(200);  // the splash runs once
    EXPECT_EQ(hudsCreated_, 1);
}

}  // namespace
