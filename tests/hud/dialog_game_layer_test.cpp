// The message dialog: its one- and two-button forms, its entrance and its turning background.

#include "hud/dialog_game_layer.h"

#include "dialog_fixture.h"

namespace hudtest {
namespace {

// Reads a new dialog from the shipped layout for each test, but leaves it off the stage, so a test
// can fill in its texts and note its resting positions before it is shown.
class DialogGameLayerTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        dialog = readDialog<DialogGameLayer>("DialogGameLayer.ccb", DialogGameLayer::kClassName);
        ASSERT_NE(dialog, nullptr);
    }

    void show() {
        scene->addChild(dialog);
        runFrames(1);
    }

    // A tap on the middle of a button, in view coordinates (the dialog sits at the origin).
    void tapButton(ZDScreenButton* button) {
        // The position is read at the moment of the tap, so a button that is still sliding in is
        // hit where it then stands. Its y counts from the bottom and a view's from the top, hence
        // the subtraction.
        const float scale = dialog->getScale();
        const engine::Point at = button->getPosition() * scale;
        tap({at.x, director()->getWinSize().height - at.y});
    }

    // `calls` is held by reference and has to outlive the taps. `dialog` is read through `this`
    // when the callback runs, and the sender must be the dialog, not the button that was tapped.
    ZDDialogCallback recorder(std::vector<std::string>& calls, const std::string& name) {
        return [this, &calls, name](engine::Ref* sender) {
            calls.push_back(name);
            EXPECT_EQ(sender, dialog);
        };
    }

    DialogGameLayer* dialog = nullptr;
};

TEST_F(DialogGameLayerTest, TextsAreShownExactlyAsPassed) {
    // The underscore and the line break have to come through untouched; a title that looks like a
    // key is not looked up.
    dialog->setupInitialValues("BEST_SCORE", "Line one\nline two", "EXIT", "CONTINUE", nullptr, nullptr);

    EXPECT_EQ(dialog->getSceneTitle()->getString(), "BEST_SCORE");
    EXPECT_EQ(dialog->getSceneMessage()->getString(), "Line one\nline two");
    EXPECT_EQ(dialog->getExitTitle()->getString(), "EXIT");
    EXPECT_EQ(dialog->getContinueTitle()->getString(), "CONTINUE");
}

TEST_F(DialogGameLayerTest, ALongMessageWrapsInsideThePanel) {
    // The message has no line break of its own, so a second line can come from wrapping alone.
    dialog->setupInitialValues("Nível de missão",
                               "Parabéns! Você completou todas as missões deste nível e subiu para o próximo nível.",
                               "OK", nullptr);

    engine::BitmapFontLabel* message = dialog->getSceneMessage();
    EXPECT_GT(message->lineCount(), 1u);
    EXPECT_LE(message->boundingBox().size.width, dialog->getBgPaused()->boundingBox().size.width);
}

TEST_F(DialogGameLayerTest, EachButtonCallsItsOwnCallbackWithTheDialog) {
    std::vector<std::string> calls;
    dialog->setupInitialValues("Title", "Message", "No", "Yes", recorder(calls, "exit"), recorder(calls, "continue"));
    show();

    tapButton(dialog->getBtnExit());
    tapButton(dialog->getBtnContinue());

    EXPECT_EQ(calls, (std::vector<std::string>{"exit", "continue"}));
}

TEST_F(DialogGameLayerTest, AOneButtonDialogAfterATwoButtonOneHasNoExit) {
    std::vector<std::string> calls;
    dialog->setupInitialValues("Title", "Message", "No", "Yes", recorder(calls, "exit"), recorder(calls, "continue"));
    // The same dialog is filled in twice, so what the two-button form left behind has to be undone
    // by this call.
    dialog->setupInitialValues("Notice", "Message", "OK", recorder(calls, "ok"));
    show();

    EXPECT_FALSE(dialog->getBtnExit()->isVisible());
    EXPECT_FALSE(dialog->getBtnExit()->isEnabled());
    EXPECT_FALSE(dialog->getExitTitle()->isVisible());
    EXPECT_TRUE(dialog->getBtnContinue()->isVisible());
    // The hidden button still has a position to tap; an "exit" in `calls` would mean the earlier
    // callback can still be reached.
    tapButton(dialog->getBtnExit());
    tapButton(dialog->getBtnContinue());
    EXPECT_EQ(calls, (std::vector<std::string>{"ok"}));
}

TEST_F(DialogGameLayerTest, EachButtonStandsThirtyPointsOverItsCaption) {
    // The message dialog's 30 is not scaled: at the default scale of 1 it is 30 points everywhere.
    expectStandsOver(dialog->getBtnExit(), dialog->getExitTitle(), 30, ZDScreenButton::kDefaultKind,
                     DialogGameLayer::kButtonZOrder);
    expectStandsOver(dialog->getBtnContinue(), dialog->getContinueTitle(), 30, ZDScreenButton::kDefaultKind,
                     DialogGameLayer::kButtonZOrder);
}

TEST_F(DialogGameLayerTest, EveryShowingReplaysTheEntrance) {
    engine::Sprite* pin = dialog->getBgPausedPin();
    engine::Node* panel = dialog->getBgPaused();
    ZDScreenButton* button = dialog->getBtnContinue();
    // The resting places are noted before the first showing, because joining the scene moves the
    // panel and the button at once.
    const engine::Point panelHome = panel->getPosition();
    const engine::Point buttonHome = button->getPosition();
    const float restingScale = ZDShared::getScaleFactor();

    for (int showing = 1; showing <= 2; ++showing) {
        SCOPED_TRACE(showing);
        scene->addChild(dialog);
        // No frame has run since `addChild`, so these are the entrance's starting places. The
        // second round expects the same offsets from home, so they must not add up from one
        // showing to the next.
        EXPECT_FLOAT_EQ(pin->getScale(), restingScale);  // it slides in at its own size
        EXPECT_FLOAT_EQ(panel->getPosition().y, panelHome.y + 1000);
        EXPECT_FLOAT_EQ(button->getPosition().y, buttonHome.y - 300);
        // 0.55 * 60 + 0.5 is 33.5, cut to 33 frames, by which time the entrance must be over.
        runSeconds(0.55f);
        EXPECT_FLOAT_EQ(pin->getScale(), restingScale);
        EXPECT_FLOAT_EQ(panel->getPosition().y, panelHome.y);
        EXPECT_FLOAT_EQ(button->getPosition().y, buttonHome.y);
        // Leaving half-way through the next entrance still ends where the layout put them.
        dialog->removeFromParent(false);
    }
}

TEST_F(DialogGameLayerTest, TheBackgroundTurnsThreeDegreesASecondAcrossShowings) {
    engine::Sprite* background = dialog->getLogoBgRotating();
    const float start = background->getRotation();
    show();
    runSeconds(10);
    // Ten seconds at 3 degrees make 30. The extra frame run by `show` adds 3 / 60 = 0.05, well
    // within the tolerance.
    EXPECT_NEAR(background->getRotation() - start, 30, 0.2);

    dialog->removeFromParent(false);
    show();
    runSeconds(70);
    // 80 seconds on stage make 240 degrees; a turn that began afresh with the second showing would
    // give 210.
    EXPECT_NEAR(background->getRotation() - start, 240, 0.5);
}

TEST_F(DialogGameLayerTest, ZDSharedFillsTheDialogThroughTheSceneHook) {
    engine::RefPtr<engine::Scene> dialogScene = engine::Scene::create();
    dialogScene->addChild(dialog, 1, 10);
    // `DialogTest` does not save `DialogScene`, so this test puts it back itself on its last line.
    // The hook set next is restored by the fixture's `TearDown`.
    engine::Scene* savedScene = std::exchange(ZDShared::DialogScene, dialogScene.get());
    ZDShared::sceneHooks().configureDialog = DialogGameLayer::configure;
    std::vector<std::string> calls;

    ZDShared::getInstance()->showDialogLayer("Two", "Pick one", "No", "Yes", recorder(calls, "exit"),
                                             recorder(calls, "continue"));
    // Shows that the exit button was on after the first call, so its absence below is the work of
    // the second.
    EXPECT_TRUE(dialog->getBtnExit()->isVisible());
    ZDShared::getInstance()->showDialogMessageLayer("One", "Only this", "OK", recorder(calls, "ok"));

    EXPECT_EQ(dialog->getSceneTitle()->getString(), "One");
    EXPECT_EQ(dialog->getContinueTitle()->getString(), "OK");
    EXPECT_FALSE(dialog->getBtnExit()->isVisible());
    EXPECT_EQ(nextScene(), dialogScene.get());
    // Called with a null sender, yet `recorder` still expects the dialog: the dialog passes itself
    // on, not what it was given.
    dialog->touchContinueButton(nullptr);
    EXPECT_EQ(calls, (std::vector<std::string>{"ok"}));
    ZDShared::DialogScene = savedScene;
}

}  // namespace
}  // namespace hudtest
