// The settings screen read from its layout file: each step button cycles its value, saves it and
// flushes before the label changes; the language step switches every text at once; the launcher
// position reaches the next run's HUD.
#include "screens/settings_layer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "data/zd_sound.h"
#include "engine/services/key_value_store.h"
#include "hud/zd_game_layer.h"
#include "hud/zd_screen_button.h"
#include "menu_screen_fixture.h"
#include "tests/support/point_near.h"
#include "tests/support/scratch_dir.h"

namespace {

// Calls `onSetInt` before each integer is stored, so a test can look at the screen as it was then.
class WatchedBridge : public menutest::FakeAppBridge {
public:
    bool setInt(const std::string& key, int value) override {
        // Calling an empty std::function throws, so the hook is tested first; tests that set none
        // go straight to the base class.
        if (onSetInt) onSetInt(key, value);
        return FakeAppBridge::setInt(key, value);
    }
    std::function<void(const std::string&, int)> onSetInt;
};

class SettingsLayerTest : public menutest::MenuScreenTest {
protected:
    void SetUp() override {
        MenuScreenTest::SetUp();
        // Installed after the base SetUp, so that the integers this screen saves land in
        // `watched`. Only the bridge is replaced; `goods` is the fixture's own.
        zd::installHostServices({&watched, &goods});
        // These three values live outside the fixture, so they are read before the lines below
        // change them. The store path in particular has to be taken before the store is opened on
        // the scratch file.
        savedDifficulty_ = shared->getSettingsDificultyID();
        savedStorePath_ = engine::KeyValueStore::shared().filePath();
        savedSound_ = ZDSound::getInstance()->isSoundEnabled();
        engine::KeyValueStore::shared().open((scratch / "key_values.txt").string());
        shared->setSettingsDificultyID(0);
        // Launcher position 1 is "Bottom left", the text the language test expects. It is set
        // before the screen is shown, as is difficulty 0, the state of a player who never chose
        // one.
        watched.ints["SETTING_CONTROLS_ID"] = 1;
        settings = readScreen<SettingsLayer>(SettingsLayer::kLayoutFile);
        // A fatal failure in SetUp makes GoogleTest skip the test body but still run TearDown, so
        // the saved values are put back even when the layout can't be read.
        ASSERT_NE(settings, nullptr);
        show(settings);
    }
    void TearDown() override {
        // The call flips the sound instead of setting it, so it is made only when the test left
        // the sound in the other state.
        if (ZDSound::getInstance()->isSoundEnabled() != savedSound_) ZDSound::getInstance()->setSoundMuteUnMute();
        // The store goes back to its former file here, while `scratch` still exists, since that
        // member is destroyed only after TearDown.
        engine::KeyValueStore::shared().open(savedStorePath_);
        shared->setSettingsDificultyID(savedDifficulty_);
        ZDLanguage::getInstance()->setCurrentLanguage(ZDLanguage::kEnglish);
        MenuScreenTest::TearDown();
    }

    // Every text of the screen, in member order.
    std::vector<std::string> texts() const {
        std::vector<std::string> out;
        for (const engine::BitmapFontLabel* label :
             {settings->getSceneTitle(), settings->getBtnBackTitle(), settings->getSetting1Title(),
              settings->getSetting2Title(), settings->getSetting3Title(), settings->getSetting1Value(),
              settings->getSetting2Value(), settings->getSetting3Value()}) {
            // A missing label gets a placeholder, which avoids a null dereference and keeps the
            // other texts at their places in the list.
            out.push_back(label ? label->getString() : "<missing>");
        }
        return out;
    }
    // Waits for the entrance to end, then touches the button where it is drawn.
    void touch(engine::MenuItem* button) {
        frames(40);
        // A fatal failure here returns from this helper only; the test that called it carries on
        // with its next line.
        ASSERT_NE(button, nullptr);
        tap(button);
    }

    zdtest::ScratchDir scratch;
    WatchedBridge watched;
    SettingsLayer* settings = nullptr;

private:
    int savedDifficulty_ = 0;
    std::string savedStorePath_;
    bool savedSound_ = true;
};

TEST_F(SettingsLayerTest, TheLayoutHandsOverEveryMember) {
    EXPECT_NE(settings->getBgSceneTitle(), nullptr);
    EXPECT_NE(settings->getBtnBack(), nullptr);
    EXPECT_NE(settings->getBtnSound(), nullptr);
    EXPECT_NE(settings->getLogoBgRotating(), nullptr);
    for (engine::Node* node : std::vector<engine::Node*>{
             settings->getBgSetting1(), settings->getBgSetting2(), settings->getBgSetting3(), settings->getBtnSetting1(),
             settings->getBtnSetting2(), settings->getBtnSetting3()}) {
        EXPECT_NE(node, nullptr);
    }
    for (const std::string& text : texts()) EXPECT_NE(text, "<missing>");
}

// `start` is the difficulty put in place before the first touch, and `steps` holds the value
// expected after each touch in turn.
struct CycleCase {
    const char* name;
    int start;
    std::vector<int> steps;
};

TEST_F(SettingsLayerTest, TheNeverSetDifficultyShowsAsNormalStepsOnFromThereAndWrapsAfterHard) {
    EXPECT_EQ(settings->getSetting1Value()->getString(), "Normal");
    // Difficulty 0 shows as Normal, which is 2, so the first touch gives 3; the next ones wrap to
    // 1 and go on through 2 to 3. Starting at 3, a single touch gives 1.
    const CycleCase cases[] = {{"never set", 0, {3, 1, 2, 3}}, {"hard", 3, {1}}};
    for (const CycleCase& c : cases) {
        SCOPED_TRACE(c.name);
        shared->setSettingsDificultyID(c.start);
        for (int expected : c.steps) {
            touch(settings->getBtnSetting1());
            EXPECT_EQ(watched.ints["SETTING_DIFICULTY_ID"], expected);
            EXPECT_EQ(shared->getSettingsDificultyID(), expected);
            EXPECT_EQ(settings->getSetting1Value()->getString(),
                      ZDLanguage::getInstance()->translateTo("SETTING1_VALUE_" + std::to_string(expected)));
        }
    }
    EXPECT_TRUE(log.hasLine("TOUCH-Setting1-BUTTON"));
}

TEST_F(SettingsLayerTest, LauncherStepsFromTopRightToBottomLeftAndTheNextRunPlacesTheButtonThere) {
    struct Case {
        int start;
        int stored;
        const char* text;
        engine::Point missileButton;
    };
    const Case cases[] = {{3, 1, "Bottom left", {35, 50}}, {1, 2, "Top left", {35, 250}}, {2, 3, "Top right", {450, 275}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        // Written straight to the bridge while the screen is up. In the first case the screen was
        // shown with 1 but the stored value is now 3, and the touch must give 1; stepping from the
        // value shown earlier would give 2.
        watched.ints["SETTING_CONTROLS_ID"] = c.start;
        touch(settings->getBtnSetting3());
        EXPECT_EQ(watched.ints["SETTING_CONTROLS_ID"], c.stored);
        EXPECT_EQ(settings->getSetting3Value()->getString(), c.text);
        // The HUD of the next run lays its buttons out as it enters the stage.
        engine::RefPtr<ZDGameLayer> hud(ZDGameLayer::create());
        // This HUD is never put on the stage, so the layout step is called by hand before the
        // button's position is read.
        hud->resetPositions();
        zdtest::expectNear(hud->getMissileButton()->getPosition(), c.missileButton);
    }
}

TEST_F(SettingsLayerTest, TheLanguageStepSwitchesEveryTextAtOnceAndBack) {
    shared->setSettingsDificultyID(1);
    // The screen was shown with difficulty 0, so its label still reads "Normal"; this call
    // rewrites the labels, which makes it "Easy" as listed below.
    settings->setupLanguage();
    // Both lists follow the order of texts(): screen title, back button, the three setting titles,
    // then the three values.
    const std::vector<std::string> english = {"SETTINGS", "BACK", "Difficulty", "Language", "Launcher",
                                              "Easy",     "English", "Bottom left"};
    const std::vector<std::string> portuguese = {"OPÇÕES", "VOLTAR", "Dificuldade", "Idioma", "Lançador",
                                                 "Fácil",  "Português", "Embaixo à esquerda"};
    ASSERT_EQ(texts(), english);

    touch(settings->getBtnSetting2());
    EXPECT_EQ(watched.ints["SETTING_LANGUAGE_ID"], 2);
    EXPECT_EQ(ZDLanguage::getInstance()->getCurrentLanguage(), ZDLanguage::kPortuguese);
    EXPECT_EQ(texts(), portuguese);

    touch(settings->getBtnSetting2());
    EXPECT_EQ(watched.ints["SETTING_LANGUAGE_ID"], 1);
    EXPECT_EQ(texts(), english);
}

TEST_F(SettingsLayerTest, EachStepIsSavedAndFlushedBeforeItsLabelChanges) {
    const std::filesystem::path storeFile = scratch / "key_values.txt";
    struct Case {
        const char* key;
        engine::MenuItem* button;
        engine::BitmapFontLabel* value;
    };
    // The labels are fetched once, before any touch. The second case switches the language, so the
    // third relies on the same label objects having their text changed in place.
    const Case cases[] = {
        {"SETTING_DIFICULTY_ID", settings->getBtnSetting1(), settings->getSetting1Value()},
        {"SETTING_LANGUAGE_ID", settings->getBtnSetting2(), settings->getSetting2Value()},
        {"SETTING_CONTROLS_ID", settings->getBtnSetting3(), settings->getSetting3Value()},
    };
    int pending = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // A change waiting in the engine's store shows whether the step flushed it.
        std::filesystem::remove(storeFile);
        // The file was just removed, so finding it after the touch means the store was written out
        // during this round, not an earlier one.
        engine::KeyValueStore::shared().setIntegerForKey("PENDING", ++pending);
        const std::string before = c.value->getString();
        std::vector<std::string> shownWhenSaved;
        watched.onSetInt = [&](const std::string& key, int) {
            // Only saves under this case's key are recorded, so another integer stored by the same
            // step would not disturb the comparison.
            if (key == c.key) shownWhenSaved.push_back(c.value->getString());
        };
        touch(c.button);
        // The hook holds references to locals of this loop pass, so it is cleared before they go
        // out of scope.
        watched.onSetInt = nullptr;
        // Comparing with a one-element list checks two things: the key was saved exactly once, and
        // the label still had its old text at that moment.
        EXPECT_EQ(shownWhenSaved, std::vector<std::string>{before});
        EXPECT_NE(c.value->getString(), before);
        EXPECT_TRUE(std::filesystem::exists(storeFile));
    }
}

TEST_F(SettingsLayerTest, EachVisitShowsValuesChangedElsewhereAndSlidesTheRowsInFromTheLeft) {
    frames(40);
    const engine::Point rowAtRest = settings->getBgSetting3()->getPosition();
    leave();
    // Both values change while the screen is off the stage, so only a refresh on the next show can
    // bring them to the labels.
    watched.ints["SETTING_CONTROLS_ID"] = 2;
    ZDLanguage::getInstance()->setCurrentLanguage(ZDLanguage::kPortuguese);
    show(settings);
    EXPECT_EQ(settings->getSetting3Value()->getString(), "Em cima à esquerda");
    EXPECT_EQ(settings->getSceneTitle()->getString(), "OPÇÕES");
    // Read right after show(), before more frames are played: the row must still be over 100
    // points left of its resting place.
    EXPECT_LT(settings->getBgSetting3()->getPosition().x, rowAtRest.x - 100);
    frames(40);
    // The second entrance must end exactly where the first did; an offset left over from either
    // slide would show here.
    zdtest::expectNear(settings->getBgSetting3()->getPosition(), rowAtRest);
}

TEST_F(SettingsLayerTest, BackOpensHomeAndSoundSwitchesTheSound) {
    engine::RefPtr<engine::Scene> home(engine::Scene::create());
    ZDShared::HomeScene = home.get();
    const bool soundBefore = ZDSound::getInstance()->isSoundEnabled();
    // Sound is touched first because the back button leaves this screen.
    touch(settings->getBtnSound());
    EXPECT_NE(ZDSound::getInstance()->isSoundEnabled(), soundBefore);
    touch(settings->getBtnBack());
    // Gives the change of scene time to finish before the director is asked which scene is
    // running.
    frames(60);
    EXPECT_EQ(director->getRunningScene(), home.get());
}

}  // namespace
