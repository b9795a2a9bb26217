// The credits, help and challenge screens read from their layout files: the credits roll and the
// airplane's crossing start over on every visit and every 40 s, each visit is logged, the links
// are logged before they open; the help and challenge screens lead to the credits.
#include "screens/credits_layer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screens/challenge_layer.h"
#include "screens/help_layer.h"
#include "menu_screen_fixture.h"
#include "screens/web_links.h"
#include "tests/support/point_near.h"

namespace {

// Keeps the usage events and the opened links in one list, in the order they reached the host.
class RecordingBridge : public menutest::FakeAppBridge {
public:
    // Written as one line, for example log CREDITS "", which the tests compare in full, quotes
    // included. The true return tells the caller that the event was accepted.
    bool logUsage(const std::string& event, const std::string& value) override {
        calls.push_back("log " + event + " \"" + value + "\"");
        return true;
    }
    // Recorded first and then passed on to the base fake, whose answer the screen receives.
    bool openURL(const std::string& url) override {
        calls.push_back("open " + url);
        return FakeAppBridge::openURL(url);
    }
    // Counts exact matches of the whole line, so an event logged with a different value is not
    // included.
    long count(const std::string& call) const { return std::count(calls.begin(), calls.end(), call); }
    std::vector<std::string> calls;
};

// Turns seconds into the number of frames to step, so that times in the tests read as seconds.
constexpr int kFramesPerSecond = 60;

// Reads the credits screen without showing it and keeps the places its layout gave the text and
// the airplane. The tests measure every later position against those two.
class CreditsLayerTest : public menutest::MenuScreenTest {
protected:
    void SetUp() override {
        MenuScreenTest::SetUp();
        // The base set-up runs first and this replaces its services afterwards, before the screen
        // is read, so that the screen's events and links land in the recorder.
        zd::installHostServices({&recording, &goods});
        credits = readScreen<CreditsLayer>(CreditsLayer::kLayoutFile);
        ASSERT_NE(credits, nullptr);
        ASSERT_NE(credits->getCreditsText(), nullptr);
        ASSERT_NE(credits->getAirplaneAnimation(), nullptr);
        // Taken before show(), because showing the screen moves both nodes to their starting
        // points and the layout places could no longer be read from them.
        textAtRest = credits->getCreditsText()->getPosition();
        airplaneAtRest = credits->getAirplaneAnimation()->getPosition();
    }

    engine::Point textPosition() const { return credits->getCreditsText()->getPosition(); }
    engine::Point airplanePosition() const { return credits->getAirplaneAnimation()->getPosition(); }
    // Where the roll starts: 2900 points below the text's layout place.
    engine::Point rollStart() const { return textAtRest - engine::Point{0, CreditsLayer::kRollDistance}; }
    // How far the text rises in one frame of the 40-second roll.
    static float risePerFrame() { return CreditsLayer::kRollDistance / (CreditsLayer::kRollSeconds * kFramesPerSecond); }

    RecordingBridge recording;
    CreditsLayer* credits = nullptr;
    engine::Point textAtRest;
    engine::Point airplaneAtRest;
};

// A null getter means that the layout file and the class disagree on a member. The maker's button
// is looked up by its callback instead, which proves that the file wires it.
TEST_F(CreditsLayerTest, TheLayoutHandsOverEveryMember) {
    for (engine::Node* node : std::vector<engine::Node*>{
             credits->getLogoBgRotating(), credits->getBgSceneTitle(), credits->getSceneTitle(),
             credits->getBtnBackTitle(), credits->getBtnBack(), credits->getBtnSound(), credits->getBtnNext(),
             credits->getBtnNextTitle(), credits->getTitleDeveloped(), credits->getTitleDesign(),
             credits->getTitleSound(), credits->getTitleThanks(), credits->getThanksText()}) {
        EXPECT_NE(node, nullptr);
    }
    EXPECT_NE(itemCalling(credits, engine::menuSelector(&CreditsLayer::touchPellorinButton)), nullptr);
}

TEST_F(CreditsLayerTest, TheRollRisesFromBelowFor40SecondsAndTheAirplaneCrossesInTheFirstTen) {
    show(credits);
    // The text rises 2900 / (40 * 60), about 1.2 points a frame, so the tolerance of two frames
    // allows for what show() itself may have stepped.
    EXPECT_NEAR(textPosition().y, rollStart().y, 2 * risePerFrame());
    // The crossing starts 10000 points to the left; 9000 leaves room for the first frames of
    // flight.
    EXPECT_LT(airplanePosition().x, airplaneAtRest.x - 9000);
    frames(10 * kFramesPerSecond);
    zdtest::expectNear(airplanePosition(), airplaneAtRest, 1);
    // A quarter of the roll has passed: 725 points risen, 2175 still to go, hence more than 2000
    // below.
    EXPECT_LT(textPosition().y, textAtRest.y - 2000);
    // Stops two frames short of the full 40 seconds. At the end the roll starts over, and the text
    // would be back at the bottom instead of at its layout place.
    frames(30 * kFramesPerSecond - 2);
    EXPECT_NEAR(textPosition().y, textAtRest.y, 2 * risePerFrame());
}

TEST_F(CreditsLayerTest, StayingEightySecondsStartsTheRollTwiceMore) {
    show(credits);
    int restarts = 0;
    float last = textPosition().y;
    // Restarts fall near frames 2400 and 4800; the ten extra frames let the second one happen
    // inside the loop.
    for (int i = 0; i < 80 * kFramesPerSecond + 10; ++i) {
        frames(1);
        const float now = textPosition().y;
        // The text normally moves up by about a point a frame, so a fall of more than 100 in one
        // frame can be nothing but a restart.
        if (now < last - 100) {
            ++restarts;
            EXPECT_NEAR(now, rollStart().y, 2 * risePerFrame());
            // The airplane must restart together with the roll. It averages nearly 17 points a
            // frame over its ten seconds, which is why the tolerance is wider than the text's.
            zdtest::expectNear(airplanePosition(), airplaneAtRest + engine::Point{-10000, -2000}, 20);
        }
        last = now;
    }
    EXPECT_EQ(restarts, 2);
    // Restarting the roll is not a new visit, so the event is still logged once.
    EXPECT_EQ(recording.count("log CREDITS \"\""), 1);
}

// Leaves at 15 seconds, when the airplane has already landed and the text is about 1090 points up.
// A second visit must put both back at the start instead of resuming.
TEST_F(CreditsLayerTest, ComingBackMidRollStartsFromTheBottomAndLogsTheVisitAgain) {
    show(credits);
    frames(15 * kFramesPerSecond);
    leave();
    show(credits);
    EXPECT_NEAR(textPosition().y, rollStart().y, 2 * risePerFrame());
    EXPECT_LT(airplanePosition().x, airplaneAtRest.x - 9000);
    // The roll of the first visit is gone: this one ends at the layout place, 40 s after the visit.
    frames(40 * kFramesPerSecond - 2);
    // The first roll had 25 seconds left. Had it survived leave(), it would have restarted in the
    // middle of this one, and the text would not be at rest now.
    EXPECT_NEAR(textPosition().y, textAtRest.y, 2 * risePerFrame());
    EXPECT_EQ(recording.count("log CREDITS \"\""), 2);
}

// Both kinds of call go into one list, so comparing that list checks their order as well as their
// content.
TEST_F(CreditsLayerTest, TheLinksAreLoggedBeforeTheyOpen) {
    // This is the shared set of links, changed through a reference. It is filled before show(),
    // because a link button with an empty address is hidden.
    ZDWebLinks& configured = ZDWebLinks::current();
    configured.site = "https://zandrel.example.org";
    configured.maker = "https://zandrel.example.org/maker";
    show(credits);
    frames(40);
    const struct {
        engine::MenuSelector selector;
        const char* event;
        std::string link;
    } links[] = {
        {engine::menuSelector(&CreditsLayer::touchNextButton), "SITE", configured.site},
        {engine::menuSelector(&CreditsLayer::touchPellorinButton), "PELLORIN", configured.maker},
    };
    for (const auto& link : links) {
        SCOPED_TRACE(link.event);
        // Drops the visit's own CREDITS entry and the previous button's calls, so the list holds
        // just what this tap causes.
        recording.calls.clear();
        engine::MenuItem* button = itemCalling(credits, link.selector);
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(button->isVisible());
        tap(button);
        // The full list is compared, so a second log entry or a link opened twice fails too.
        EXPECT_EQ(recording.calls, (std::vector<std::string>{std::string("log ") + link.event + " \"\"", "open " + link.link}));
    }
}

TEST_F(CreditsLayerTest, ALinkButtonWithoutAConfiguredAddressIsNotShown) {
    // Emptied before the screen is shown, so that the buttons meet the missing addresses on entry.
    ZDWebLinks::current() = {};
    show(credits);
    frames(40);
    for (const auto& [button, caption] : {std::pair<engine::MenuItem*, engine::Node*>{credits->getBtnNext(), credits->getBtnNextTitle()},
                                          {credits->getBtnMaker(), credits->getBtnMakerTitle()}}) {
        ASSERT_NE(button, nullptr);
        ASSERT_NE(caption, nullptr);
        EXPECT_FALSE(button->isVisible());
        // Being hidden is not taken as enough: the button must be disabled too, and its caption
        // must go with it.
        EXPECT_FALSE(button->isEnabled());
        EXPECT_FALSE(caption->isVisible());
    }
    // A build configured with no address names none.
    const ZDWebLinks& built = ZDWebLinks::configured();
    // Joined together, the three addresses are empty just when each of them is.
    EXPECT_EQ(built.site + built.maker + built.fanPage, "");
}

TEST_F(CreditsLayerTest, TheRollCreditsTheProjectAndUnderTheThanksWhatTheGameIsBuiltOn) {
    show(credits);
    for (engine::BitmapFontLabel* maker : {credits->getDevelopedBy(), credits->getDesignBy(), credits->getSoundBy()}) {
        ASSERT_NE(maker, nullptr);
        EXPECT_EQ(maker->getString(), "The Zandrel project");
    }
    const std::string thanks = credits->getThanksText()->getString();
    // The translated thanks must come first; the names of the libraries and fonts are looked for
    // anywhere in the text, so their order and separators are free.
    EXPECT_TRUE(thanks.starts_with(ZDLanguage::getInstance()->translateTo("CREDITS_THANKS_TEXT"))) << thanks;
    for (const char* name : {"SDL2", "SDL2_mixer", "Box2D", "SQLite", "pugixml", "libpng", "zlib", "stb_image", "Comfortaa",
                             "Quicksand", "Dosis", "Liberation Sans Narrow", "DejaVu Sans"}) {
        EXPECT_NE(thanks.find(name), std::string::npos) << name;
    }
}

TEST_F(CreditsLayerTest, TheTextsFollowTheLanguageOnTheNextVisit) {
    show(credits);
    EXPECT_EQ(credits->getSceneTitle()->getString(), "CREDITS");
    leave();
    // The language changes while the screen is away; the texts are expected to follow when it is
    // shown again.
    ZDLanguage::getInstance()->setCurrentLanguage(ZDLanguage::kPortuguese);
    show(credits);
    EXPECT_EQ(credits->getSceneTitle()->getString(), "CRÉDITOS");
    EXPECT_EQ(credits->getBtnBackTitle()->getString(), "VOLTAR");
    EXPECT_EQ(credits->getTitleSound()->getString(), "Som");
    EXPECT_TRUE(credits->getThanksText()->getString().starts_with(
        ZDLanguage::getInstance()->translateTo("CREDITS_THANKS_TEXT")));
    EXPECT_EQ(credits->getDevelopedBy()->getString(), "O projeto Zandrel");
    // The language lives in a singleton, so English is put back for whatever runs next in this
    // process.
    ZDLanguage::getInstance()->setCurrentLanguage(ZDLanguage::kEnglish);
}

// The help and challenge screens: the same frame, their own title, and the way to the credits.
class SmallScreensTest : public menutest::MenuScreenTest {
protected:
    // Shared by the help and challenge tests: checks the frame, shows the screen, and follows its
    // next button to the credits. A failed ASSERT here returns from this helper, not from the
    // calling test.
    void expectTheFrameLeadsToTheCredits(TitledScreenLayer* screen, engine::MenuSelector next, const char* title) {
        ASSERT_NE(screen, nullptr);
        for (engine::Node* node : std::vector<engine::Node*>{screen->getBgSceneTitle(), screen->getBtnBackTitle(),
                                                              screen->getBtnBack(), screen->getBtnSound(),
                                                              screen->getBtnNext(), screen->getBtnNextTitle()}) {
            EXPECT_NE(node, nullptr);
        }
        // An empty scene takes the credits' place, so the test need not build the real one. The
        // RefPtr keeps it alive until the final comparison.
        engine::RefPtr<engine::Scene> creditsScene(engine::Scene::create());
        ZDShared::CreditsScene = creditsScene.get();
        show(screen);
        ASSERT_NE(screen->getSceneTitle(), nullptr);
        EXPECT_EQ(screen->getSceneTitle()->getString(), title);
        EXPECT_EQ(screen->getBtnNextTitle()->getString(), "CREDITS");
        frames(40);
        engine::MenuItem* button = itemCalling(screen, next);
        ASSERT_NE(button, nullptr);
        tap(button);
        // One second lets the change of scene finish before the running scene is looked at.
        frames(60);
        EXPECT_EQ(director->getRunningScene(), creditsScene.get());
    }
};

TEST_F(SmallScreensTest, HelpShowsWhatToAvoidAndWhatToCollectAndLeadsToTheCredits) {
    HelpLayer* help = readScreen<HelpLayer>(HelpLayer::kLayoutFile);
    expectTheFrameLeadsToTheCredits(help, engine::menuSelector(&HelpLayer::touchNextButton), "HELP");
    // A null expectation marks the long texts, whose wording is left free; they still get the
    // check for leftover keys below.
    const std::pair<const engine::BitmapFontLabel*, const char*> texts[] = {
        {help->getAvoidTitle(), "AVOID THESE"}, {help->getCollectTitle(), "COLLECT THESE"},
        {help->getAvoidText(), nullptr}, {help->getCollectText(), nullptr}};
    for (const auto& [label, expected] : texts) {
        ASSERT_NE(label, nullptr);
        if (expected) {
            EXPECT_EQ(label->getString(), expected);
        }
        // Finding HELP_ would mean that a label shows a text key in place of its translation.
        EXPECT_EQ(label->getString().find("HELP_"), std::string::npos) << label->getString();
    }
}

// The same button has two meanings, chosen by the go-back screen: normally it leads to the
// credits, but with the run scene set it reads PLAY and starts a run.
TEST_F(SmallScreensTest, HelpOpenedInFrontOfARunReadsPlayAndStartsItOnLevelOne) {
    HelpLayer* help = readScreen<HelpLayer>(HelpLayer::kLayoutFile);
    ASSERT_NE(help, nullptr);
    // Set before show(), since the caption is already expected to read PLAY once the screen is up.
    shared->setGoBackScreen(HelpLayer::kRunScene);
    show(help);
    EXPECT_EQ(help->getBtnNextTitle()->getString(), "PLAY");
    frames(40);
    tap(itemCalling(help, engine::menuSelector(&HelpLayer::touchNextButton)));
    frames(60);
    // The tap must create one run, not two, and put the player on level 1.
    EXPECT_EQ(gamePlayScenes, 1);
    EXPECT_EQ(shared->getCurrentLevel(), 1);
    shared->setGoBackScreen("");
}

TEST_F(SmallScreensTest, ChallengeShowsTheBestScoreOfEachVisitAndLeadsToTheCredits) {
    bridge.ints["BEST_SCORE"] = 4321;
    ChallengeLayer* challenge = readScreen<ChallengeLayer>(ChallengeLayer::kLayoutFile);
    // The helper shows the screen with 4321 stored and then taps through to the credits, so the
    // screen has been left by the time the score changes below.
    expectTheFrameLeadsToTheCredits(challenge, engine::menuSelector(&ChallengeLayer::touchNextButton), "CHALLENGE");
    ASSERT_NE(challenge->getBestScoreValue(), nullptr);
    EXPECT_EQ(challenge->getBestScoreValue()->getString(), "4321");
    // Raised between visits: the second show() must read the stored score again and not keep the
    // 4321 label.
    bridge.ints["BEST_SCORE"] = 5000;
    show(challenge);
    EXPECT_EQ(challenge->getBestScoreValue()->getString(), "5000");
}

}  // namespace
