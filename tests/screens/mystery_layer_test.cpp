/*
 * Opens mystery boxes on a screen built from the parts its layout would give it, and checks what
 * is won, when, and where the player goes next. The prize tests call sortPremium directly with a
 * seeded generator, so the draw is known. The opening tests go through taps and frames with a free
 * draw and count the boxes that the winnings stand for. Winnings are read from the stored balances
 * and compared with a snapshot taken earlier, so a snapshot has to come before the action it
 * measures.
 */
#include "screens/mystery_layer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "app/services/zd_custom_functions.h"
#include "engine/nodes/bitmap_font_label.h"
#include "engine/nodes/sprite.h"
#include "engine/scene/key_focus.h"
#include "engine/scene/node_description.h"
#include "engine/scene/touch.h"
#include "store_fixture.h"
#include "tests/support/log_capture.h"
#include "tests/support/seeded_draws.h"

namespace {

using storetest::balance;
using Kind = engine::AudioCall::Kind;

// The number of values a prize draw can take, 0 to 249. The seeds have to be made for the same
// range as the draw in sortPremium, or they would land on another prize. By the cases below, 50
// values each go to the two origamis, 100 to headstarts, 20 to mega headstarts and 30 to rockets.
constexpr long kPrizeRange = 250;
constexpr int kFramesPerSecond = 60;

int origamiPieces(int type) {
    return ZdCustomFunctions::getInstance()->getIntegerForKey("AIRPLANE_ORIGAMI_QTD_" + std::to_string(type));
}
void setOrigamiPieces(int type, int pieces) {
    ZdCustomFunctions::getInstance()->setIntegerForKey("AIRPLANE_ORIGAMI_QTD_" + std::to_string(type), pieces);
}

// Everything a box can hold, as the data folder keeps it.
struct Winnings {
    // The order matters: now, since and the expected values in the test tables fill these fields
    // by position.
    int origami1 = 0, origami2 = 0, headstarts = 0, megaHeadstarts = 0, missiles = 0;
    static Winnings now() {
        return {origamiPieces(1), origamiPieces(2), balance("HEADSTART"), balance("MEGAHEADSTART"),
                balance("MISSILE_TIME")};
    }
    Winnings since(const Winnings& before) const {
        return {origami1 - before.origami1, origami2 - before.origami2, headstarts - before.headstarts,
                megaHeadstarts - before.megaHeadstarts, missiles - before.missiles};
    }
    // How many boxes these winnings came out of.
    int boxes() const { return origami1 + origami2 + headstarts + megaHeadstarts / 2 + missiles / 3; }
    bool operator==(const Winnings&) const = default;
};

// A mystery-box screen with the parts its layout file gives it, entered as "MysteryBox" enters it:
// with the boxes waiting and the screen to return to set in the shared state. The store stands in
// for the go-back screen.
class Mystery : public storetest::StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        savedStore_ = ZDShared::StoreScene;
        savedHome_ = ZDShared::HomeScene;
        // Both scenes are made by the member initializers, so they exist before this runs. They
        // need to be distinct objects for a test to tell where the screen went.
        ZDShared::StoreScene = storeScene_.get();
        ZDShared::HomeScene = homeScene_.get();
        // The pieces are kept in storage and add up, so they start from zero; the titles that
        // count them, such as 1 of 25, depend on it.
        setOrigamiPieces(1, 0);
        setOrigamiPieces(2, 0);

        screen_ = new MysteryLayer();
        screen_->init();
        screen_->release();
        for (const char* member : {"sceneTitle", "touchTitle", "qtdMysteryBoxTitle"}) {
            auto* label = engine::BitmapFontLabel::create("", "arial_rounded.fnt");
            screen_->assignVars(label, member);
            screen_->addChild(label);
        }
        auto* cloud = engine::Sprite::create("ccb_mystery_cloud.png");
        screen_->assignVars(cloud, "cloudMystery");
        screen_->addChild(cloud);
        auto* box = engine::Node::create();
        // The tap helper touches (240, 160), which lies on a box placed here.
        box->setPosition(240, 150);
        screen_->assignVars(box, "MB");
        screen_->addChild(box);
        const struct {
            const char* member;
            const char* picture;
            engine::Point at;
        } parts[] = {{"MBBack", "ccb_mystery_box_back.png", {0, 0}},
                     {"MBPremium", "ccb_good_headstart.png", {0, 15}},
                     {"MBFront", "ccb_mystery_box_front.png", {0, -6}},
                     {"MBTop", "ccb_mystery_box_top.png", {0, 56}}};
        // The positions in the table are the parts' places at rest. Tests compare against them
        // after an opening to see that the box was put together again.
        for (const auto& part : parts) {
            auto* sprite = engine::Sprite::create(part.picture);
            sprite->setPosition(part.at);
            screen_->assignVars(sprite, part.member);
            box->addChild(sprite);
        }
        screen_->didLoadFromSceneFile();
    }
    void TearDown() override {
        director_->reset();
        ZDShared::StoreScene = savedStore_;
        ZDShared::HomeScene = savedHome_;
        screen_ = nullptr;
        setOrigamiPieces(1, 0);
        setOrigamiPieces(2, 0);
        StoreTest::TearDown();
    }

    // The box count and the go-back screen are set before the scene starts, because the screen
    // reads them on entry.
    void enterWith(int boxes, const char* goBack = "Store") {
        ZDShared::getInstance()->setQtdMysteryBox(boxes);
        ZDShared::getInstance()->setGoBackScreen(goBack);
        // A node has one parent at a time, so the layer leaves its earlier scene first. Passing
        // false asks for no cleanup, which leaves it to the layer to start afresh.
        screen_->removeFromParent(false);
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(screen_.get());
        // The first scene has to be run and later ones replace it, so the helper serves both a
        // first visit and a repeated one.
        if (director_->getRunningScene()) {
            director_->replaceScene(scene);
        } else {
            director_->runWithScene(scene);
        }
        frame();
    }
    // A finger put down and lifted, through the touch dispatcher.
    void tap() {
        // Both halves of the touch arrive within the same frame, and the frame after them lets the
        // screen react. A tap therefore also moves the clock on by one frame.
        engine::RefPtr<engine::Touch> touch(engine::Touch::create(1, {240, 160}));
        director_->getTouchDispatcher()->touchesBegan({touch.get()});
        director_->getTouchDispatcher()->touchesEnded({touch.get()});
        frame();
    }
    // The cast drops a part of a frame: 0.8 s is 48 frames, while 0.01 s would be none.
    void seconds(double s) { frames(static_cast<int>(s * kFramesPerSecond)); }
    // Draws the prize with the generator set to land on `r` out of 250.
    int drawAt(long r) {
        // Equal lower and upper bounds pin the draw to one value; the tests that need just a prize
        // pass a wider span.
        zdtest::seedForDraws({{r, r, kPrizeRange}});
        return screen_->sortPremium();
    }
    // The scene being switched to, or shown once the switch is over; nullptr while this screen
    // stays.
    engine::Scene* sceneLeftFor() const {
        // A switch goes through three states: asked for, shown as a transition that holds the new
        // scene, and finished. They are tried in that order, so the answer is the same however far
        // the switch has come.
        if (engine::Scene* next = sceneBeingOpened()) return next;
        engine::Scene* running = director_->getRunningScene();
        if (auto* transition = dynamic_cast<engine::TransitionScene*>(running)) return transition->getInScene();
        return running == screen_->getParent() ? nullptr : running;
    }
    std::string countShown() const { return screen_->getQtdMysteryBoxTitle()->getString(); }
    std::vector<std::string> musicPlayed() const {
        std::vector<std::string> played;
        for (const engine::AudioCall& call : audio_->calls()) {
            if (call.kind != Kind::PlayMusic) continue;
            // A side check on whatever was played: the music this screen starts must not loop,
            // whichever test is asking.
            EXPECT_FALSE(call.loop) << call.path;
            // The file name without its folder and extension.
            played.push_back(std::filesystem::path(call.path).stem().string());
        }
        return played;
    }

    engine::RefPtr<MysteryLayer> screen_;
    engine::RefPtr<engine::Scene> storeScene_ = engine::Scene::create();
    engine::RefPtr<engine::Scene> homeScene_ = engine::Scene::create();

private:
    engine::Scene* savedStore_ = nullptr;
    engine::Scene* savedHome_ = nullptr;
};

// --- the prize table ------------------------------------------------------------------------------------

TEST_F(Mystery, EachThresholdOfTheDrawGivesItsPrizeCreditedAtOnce) {
    struct Case {
        long r;
        int outcome;
        Winnings won;
        const char* title;
        const char* picture;
    };
    // The values sit on both sides of each threshold: 49 still wins the first origami and 50 the
    // second, 199 a headstart and 200 the mega headstarts.
    const Case cases[] = {
        {49, 1, {1, 0, 0, 0, 0}, "1 of 25 toward the Fighter", "ccb_origami_1.png"},
        {50, 2, {0, 1, 0, 0, 0}, "1 of 50 toward the Aircraft Carrier", "ccb_origami_2.png"},
        {99, 2, {0, 1, 0, 0, 0}, "2 of 50 toward the Aircraft Carrier", "ccb_origami_2.png"},
        {100, 3, {0, 0, 1, 0, 0}, "1x HEADSTART", "ccb_good_headstart.png"},
        {199, 3, {0, 0, 1, 0, 0}, "1x HEADSTART", "ccb_good_headstart.png"},
        {200, 4, {0, 0, 0, 2, 0}, "2x MEGA HEADSTART", "ccb_good_mega_headstart.png"},
        {219, 4, {0, 0, 0, 2, 0}, "2x MEGA HEADSTART", "ccb_good_mega_headstart.png"},
        {220, 5, {0, 0, 0, 0, 3}, "3x ROCKETS", "ccb_good_missile.png"},
        {249, 5, {0, 0, 0, 0, 3}, "3x ROCKETS", "ccb_good_missile.png"},
    };
    show(engine::Layer::create());
    for (const Case& c : cases) {
        // Nothing is reset between the cases, so the gain is measured from here. That is also why
        // the draw of 99 reads 2 of 50: the draw of 50 had already given one piece.
        const Winnings before = Winnings::now();
        EXPECT_EQ(drawAt(c.r), c.outcome) << c.r;
        EXPECT_EQ(Winnings::now().since(before), c.won) << c.r;
        EXPECT_EQ(screen_->getTouchTitle()->getString(), c.title) << c.r;
        engine::Sprite* prize = screen_->getMBPremium();
        ASSERT_NE(prize, nullptr);
        // The new prize has to hang on the box, at the order and place the layout gave the first
        // one, or it would not sit between the box's parts.
        EXPECT_EQ(prize->getParent(), screen_->getMB());
        EXPECT_EQ(prize->getZOrder(), 1);
        EXPECT_EQ(prize->getPosition(), (engine::Point{0, 15}));
        EXPECT_EQ(prize->getTexture(), engine::Sprite::create(c.picture)->getTexture()) << c.r;
    }
    // Each draw replaced the prize shown before it.
    EXPECT_EQ(std::count_if(screen_->getMB()->getChildren().begin(), screen_->getMB()->getChildren().end(),
                            [](engine::Node* n) { return n->getMemberName() == "MBPremium"; }),
              1);
}

TEST_F(Mystery, ACompleteOrigamiIsNeverWonTheDrawIsMadeAgain) {
    struct Case {
        const char* what;
        int fighterPieces;  // 25 complete it
        int carrierPieces;  // 50 complete it
        std::initializer_list<zdtest::Draw> draws;
        int outcome;
        Winnings won;
    };
    // In the first case a draw of 0 to 49 would give a Fighter piece, but all 25 are there, so the
    // draw is repeated; the second lands in 100 to 199 and gives a headstart. With 24 pieces the
    // first draw still counts. Both complete takes three draws.
    const Case cases[] = {
        {"fighter complete", 25, 0, {{0, 49, kPrizeRange}, {100, 199, kPrizeRange}}, 3, {0, 0, 1, 0, 0}},
        {"carrier complete", 0, 50, {{50, 99, kPrizeRange}, {0, 49, kPrizeRange}}, 1, {1, 0, 0, 0, 0}},
        {"both complete",
         25,
         50,
         {{0, 49, kPrizeRange}, {50, 99, kPrizeRange}, {220, 249, kPrizeRange}},
         5,
         {0, 0, 0, 0, 3}},
        {"one piece short", 24, 0, {{0, 49, kPrizeRange}}, 1, {1, 0, 0, 0, 0}},
    };
    show(engine::Layer::create());
    for (const Case& c : cases) {
        setOrigamiPieces(1, c.fighterPieces);
        setOrigamiPieces(2, c.carrierPieces);
        const Winnings before = Winnings::now();
        // Finds a seed whose successive draws fall into the given spans, so a missing or extra
        // redraw would change the outcome.
        zdtest::seedForDraws(c.draws);
        EXPECT_EQ(screen_->sortPremium(), c.outcome) << c.what;
        EXPECT_EQ(Winnings::now().since(before), c.won) << c.what;
    }
    // The last piece tells that it completes the airplane.
    EXPECT_EQ(screen_->getTouchTitle()->getString(), "The Fighter is unlocked!");
}

// --- opening boxes ------------------------------------------------------------------------------------------

TEST_F(Mystery, EachBoxIsCreditedOnceHoweverQuicklyThePlayerTaps) {
    enterWith(2);
    EXPECT_EQ(countShown(), "2 x ");
    EXPECT_EQ(screen_->getPhase(), MysteryLayer::kPhaseWaiting);
    const Winnings before = Winnings::now();

    tap();
    EXPECT_EQ(screen_->getPhase(), MysteryLayer::kPhaseOpening);
    // The box is taken off the count and its prize credited at the tap, not at the end of the
    // animation, so leaving early can neither lose nor repeat a prize.
    EXPECT_EQ(ZDShared::getInstance()->getQtdMysteryBox(), 1);
    EXPECT_EQ(countShown(), "1 x ");
    EXPECT_EQ(Winnings::now().since(before).boxes(), 1);

    // Taps in the first four seconds of an opening do nothing.
    for (int i = 0; i < 20; ++i) {
        // Each round is one frame for the tap and ten more, so 20 rounds take 220 frames, about
        // 3.7 s, which stays under the four seconds.
        tap();
        frames(10);
    }
    EXPECT_EQ(screen_->getPhase(), MysteryLayer::kPhaseOpening);
    EXPECT_EQ(Winnings::now().since(before).boxes(), 1);

    seconds(0.8);  // past four seconds: the next tap skips to the next box
    EXPECT_TRUE(screen_->getMayGoOn());
    tap();
    EXPECT_EQ(screen_->getPhase(), MysteryLayer::kPhaseWaiting);
    // The skipping tap brings up the next box without opening it, so the winnings stay at one box.
    EXPECT_EQ(Winnings::now().since(before).boxes(), 1);
    EXPECT_EQ(screen_->getMBTop()->getPosition(), (engine::Point{0, 56}));

    tap();  // the second box
    EXPECT_EQ(countShown(), "0 x ");
    EXPECT_EQ(ZDShared::getInstance()->getQtdMysteryBox(), 0);
    // No box is left to open now, and the 30 taps last half a second, too short to leave the
    // screen.
    for (int i = 0; i < 30; ++i) tap();
    EXPECT_EQ(Winnings::now().since(before).boxes(), 2);

    // The last box's tap after four seconds leaves for the go-back screen, once.
    seconds(4);
    tap();
    EXPECT_EQ(sceneLeftFor(), storeScene_.get());
    for (int i = 0; i < 10; ++i) tap();
    EXPECT_EQ(Winnings::now().since(before).boxes(), 2);
    // Long enough for the eight-second timer of the last opening to run out as well; it must not
    // open or credit anything after the screen was left.
    seconds(10);
    EXPECT_EQ(director_->getRunningScene(), storeScene_.get());
    EXPECT_EQ(Winnings::now().since(before).boxes(), 2);
}

// Without a pointer the box takes the keys' focus, ring and all, and a key press opens it as a tap.
TEST_F(Mystery, TheKeysFocusTheBoxAndAPressOpensIt) {
    enterWith(1);
    engine::KeyFocus& focus = *director_->getKeyFocus();
    focus.move(director_->getRunningScene(), engine::FocusMove::Down);
    const engine::Node* focused = focus.focused();
    ASSERT_NE(focused, nullptr);
    EXPECT_EQ(focused->getParent(), screen_->getMB());
    const std::string listing = engine::listNodeTree(*director_->getRunningScene(), focused);
    const std::size_t line = listing.find("MenuItem selector=pressBox rect=");
    ASSERT_NE(line, std::string::npos) << listing;
    // The mark is 8 characters long including its space, so starting 8 before the line break means
    // it closes the line of the box's own item.
    EXPECT_EQ(listing.find(" focused"), listing.find('\n', line) - 8) << listing;
    // A second search from behind the first hit finds nothing: one node at a time holds the focus.
    EXPECT_EQ(listing.find(" focused", listing.find(" focused") + 1), std::string::npos) << listing;
    // The box's parts lie within its focus box, so the ring goes round the box.
    const engine::Rect ring = focused->worldBox();
    // The box's origin is turned into world coordinates first, because the ring is given in them.
    EXPECT_TRUE(ring.containsPoint(screen_->getMB()->convertToWorldSpace({0, 0})));

    const Winnings before = Winnings::now();
    EXPECT_TRUE(focus.press());
    EXPECT_EQ(screen_->getPhase(), MysteryLayer::kPhaseOpening);
    EXPECT_EQ(Winnings::now().since(before).boxes(), 1);
}

TEST_F(Mystery, TheFallingFrontAndBackAreGoneBeforeTheyReachTheBottomBarAndBackForTheNextBox) {
    enterWith(2);
    tap();
    // The extra 0.05 s is three frames, which lets the fade reach zero before the opacity is read.
    seconds(MysteryLayer::kPartsFadeSeconds + 0.05);
    for (engine::Sprite* part : {screen_->getMBFront(), screen_->getMBBack()}) EXPECT_EQ(part->getOpacity(), 0);
    // This passes the eight-second mark, so the second box has come up and its parts must be
    // opaque again.
    seconds(8);
    EXPECT_EQ(screen_->getPhase(), MysteryLayer::kPhaseWaiting);
    for (engine::Sprite* part : {screen_->getMBFront(), screen_->getMBBack()}) EXPECT_EQ(part->getOpacity(), 255);
}

TEST_F(Mystery, AfterEightSecondsTheNextBoxComesByItselfAndTheLastLeaves) {
    enterWith(3);
    // Drops the sound of the first box's arrival, so the list checked at the end begins with its
    // opening.
    audio_->clearCalls();
    tap();
    // 7.9 s and then 0.2 s more put the eight-second mark between the two checks, so a timer that
    // is too early fails the first and one that is too late the second.
    seconds(7.9);
    EXPECT_EQ(screen_->getPhase(), MysteryLayer::kPhaseOpening);
    seconds(0.2);
    EXPECT_EQ(screen_->getPhase(), MysteryLayer::kPhaseWaiting);
    EXPECT_EQ(screen_->getMBFront()->getPosition(), (engine::Point{0, -6}));
    tap();
    seconds(8.2);
    tap();
    EXPECT_EQ(countShown(), "0 x ");
    seconds(7.9);
    EXPECT_EQ(sceneLeftFor(), nullptr);
    seconds(0.2);
    EXPECT_EQ(sceneLeftFor(), storeScene_.get());
    // Each opening plays its own sound and each following box announces itself. Three openings
    // thus have two announcements between them, and leaving brings back the background music.
    EXPECT_EQ(musicPlayed(), (std::vector<std::string>{
                                 "sndOpenMysteryBox", "sndPreOpenMysteryBox", "sndOpenMysteryBox",
                                 "sndPreOpenMysteryBox", "sndOpenMysteryBox", "sndBackgroundGame"}));
}

TEST_F(Mystery, NoBoxWaitingReturnsAtOnce) {
    struct Case {
        const char* goBack;
        engine::Scene* expected;
    };
    const Case cases[] = {{"Store", storeScene_.get()}, {"Home", homeScene_.get()}, {"", homeScene_.get()}};
    for (const Case& c : cases) {
        const Winnings before = Winnings::now();
        audio_->clearCalls();
        enterWith(0, c.goBack);
        EXPECT_EQ(sceneLeftFor(), c.expected) << '"' << c.goBack << '"';
        EXPECT_EQ(Winnings::now(), before);
        EXPECT_TRUE(musicPlayed().empty());  // no box was shown
        // Without a running scene the next round enters through runWithScene, so a switch from
        // this case cannot be taken for its result.
        director_->reset();
    }
}

TEST_F(Mystery, ANewVisitStartsAfreshWhateverTheLastOneLeftRunning) {
    enterWith(2);
    tap();
    seconds(1);
    // Gone in the middle of an opening (the game's own ways out never do this).
    director_->replaceScene(engine::Scene::create());
    frame();
    // One box was left from the first visit, but the count is set anew here, together with another
    // go-back screen.
    enterWith(1, "Home");
    EXPECT_EQ(screen_->getPhase(), MysteryLayer::kPhaseWaiting);
    EXPECT_EQ(screen_->getMBTop()->getPosition(), (engine::Point{0, 56}));
    // The first opening was one second old, so its eight-second timer would fall due within this
    // time and move the phase on or leave for home.
    seconds(9);  // the earlier opening's timers do not run on
    EXPECT_EQ(screen_->getPhase(), MysteryLayer::kPhaseWaiting);
    EXPECT_EQ(sceneLeftFor(), nullptr);
}

}  // namespace
