/*
 * Drives the airplane selection screen through its touch handlers or a simulated finger, steps
 * frames until the motion has ended, and checks what the screen shows and stores. The fixture
 * reads the screen from its layout and puts a fake bridge and a fake coin inventory beneath it; a
 * test sets lock flags, origami pieces and coins there, calls show(), acts, and reads the outcome
 * from the same fakes, the shared state and the nodes. Two numberings meet here: lock flags and
 * picture names go by airplane number, while shared->getAirplaneID() holds the airplane's place in
 * the book, which is its page.
 */
#include "screens/select_plane_layer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/render/texture.h"
#include "hud/zd_score_layer.h"
#include "menu_screen_fixture.h"
#include "screens/home_layer.h"

namespace {

constexpr const char* kCoins = "currency_coins";
// A page button with nowhere to go is parked at this point, so the tests compare positions for
// these buttons instead of asking whether they are visible.
const engine::Point kOffScreen{-200, -200};
// Page and airplane number differ: buying on page 2 clears the flag of airplane 6, yet leaves 2 in
// shared->getAirplaneID().
constexpr int kGliderPage = 2;   // airplane "6", 1000 coins
constexpr int kFighterPage = 5;  // airplane "4", 25 origami pieces of type 1

// Goods that hold coins and give them up, unless told to refuse.
class CoinGoods : public menutest::FakeGoods {
public:
    // The lookup comes before operator[], which would otherwise create an unknown currency with a
    // balance of zero and report success.
    Status addCurrencyAmount(const std::string& id, int amount) override {
        if (refuse || !balances.contains(id)) return Status::Failed;
        balances[id] += amount;
        return Status::Ok;
    }
    // The order of the checks decides the answer: a refusal or an unknown currency gives Failed
    // even when coins are short, and only then is the balance compared. With 999 held and 1000
    // asked, the answer is InsufficientFunds and the 999 stay; with exactly 1000 the balance
    // becomes 0.
    Status removeCurrencyAmount(const std::string& id, int amount) override {
        if (refuse || !balances.contains(id)) return Status::Failed;
        if (balances[id] < amount) return Status::InsufficientFunds;
        balances[id] -= amount;
        return Status::Ok;
    }
    // Lets a test make a purchase fail although there are coins enough, which a low balance alone
    // cannot do.
    bool refuse = false;
};

// Each test starts with the screen read but not yet shown, no coins, and only airplane 1 unlocked.
// Tests that need other data change the fakes before show(), or afterwards when the point is that
// the screen notices.
class SelectPlaneLayerTest : public menutest::MenuScreenTest {
protected:
    void SetUp() override {
        MenuScreenTest::SetUp();
        // The services get the addresses of fixture members, so what the screen spends or stores
        // can be read back from coinGoods and bridge. This follows the base SetUp so that the
        // goods that hold coins are the ones installed last.
        zd::installHostServices({&bridge, &coinGoods});
        // One flag for each airplane number, counted from 1, where "1" means locked; the leading 0
        // leaves airplane 1 free.
        bridge.strings["AIRPLANE_LOCKED"] = "0,1,1,1,1,1,1,1,1";
        bridge.strings["AIRPLANE_COLORS"] = "1,1,1,1,1,1,1,1,1";
        // Also creates the currency's entry. Without it the fake would answer Failed instead of
        // InsufficientFunds to a purchase.
        setCoins(0);
        screen = readScreen<SelectPlaneLayer>(SelectPlaneLayer::kLayoutFile);
        ASSERT_NE(screen, nullptr);
        // The casts give the braced list one element type, which the loop needs to deduce it. A
        // null stops SetUp here, before the positions below are read through these pointers.
        for (engine::Node* node : {static_cast<engine::Node*>(screen->getBtnNextPage()),
                                   static_cast<engine::Node*>(screen->getBtnPriorPage()),
                                   static_cast<engine::Node*>(screen->getSwipeAnimation())}) {
            ASSERT_NE(node, nullptr);
        }
        // The layout's places are noted before the first show(), because the screen moves the page
        // buttons and the swipe hint afterwards. Read later, they could be a parked or sliding
        // position.
        layoutNextPage = screen->getBtnNextPage()->getPosition();
        layoutPriorPage = screen->getBtnPriorPage()->getPosition();
        layoutSwipePosition = screen->getSwipeAnimation()->getPosition();
        ASSERT_NE(screen->getSceneTitle(), nullptr);
        layoutTitle = screen->getSceneTitle()->getPosition();
    }
    void setCoins(int coins) { coinGoods.balances[kCoins] = coins; }
    int coins() { return coinGoods.balances[kCoins]; }

    // A missing sprite or texture gives an empty name, so a comparison fails with a readable
    // message instead of a crash.
    static std::string pictureOf(const engine::Sprite* sprite) {
        return sprite && sprite->getTexture() ? sprite->getTexture()->getName() : "";
    }
    // A null node counts as not shown, so a false result alone does not tell a hidden node from an
    // absent one; TheLayoutHandsOverEveryMember checks that the nodes are there.
    static bool shown(const engine::Node* node) { return node && node->isVisible(); }

    // Turns forward until `page` is open and lets the page turn finish.
    void openPage(int page) {
        while (screen->getCurrentPage() < page) screen->touchNextPageButton(nullptr);
        // The turns above all happen within one frame, and these 60 frames, one second, let the
        // last slide end. The loop goes forward only and needs a page no higher than
        // getPageCount(), since the last page does not turn and the loop would not end.
        frames(60);
    }
    // A finger put down at x = `from` and lifted at x = `to` (design points), mid-height.
    void swipe(float from, float to) {
        // One Touch object goes through all three phases, held by the RefPtr meanwhile. It jumps
        // from start to end in a single move with no frame between, so only the distance matters,
        // not the speed.
        engine::RefPtr<engine::Touch> touch(engine::Touch::create(1, {from, 160}));
        director->getTouchDispatcher()->touchesBegan({touch.get()});
        touch->moveTo({to, 160});
        director->getTouchDispatcher()->touchesMoved({touch.get()});
        director->getTouchDispatcher()->touchesEnded({touch.get()});
    }
    // The order fuel, speed, impulse, wind resistance, glide path is relied on: the captions,
    // maxima and values in the stat bar test are matched to it by index. Ask again after each
    // show(), which makes new bars.
    std::vector<ZDFuelBar*> bars() const {
        return {screen->getFuelBar(), screen->getSpeedBar(), screen->getImpulseBar(), screen->getWindResistenceBar(),
                screen->getGlidePathBar()};
    }
    // The nodes that offer a purchase with coins. They are expected to be hidden together on the
    // page of an unlocked airplane and on that of an origami airplane.
    std::vector<engine::Node*> priceParts() const {
        return {screen->getPriceValue(), screen->getBgPrice(), screen->getBgCost(), screen->getBuyButton(),
                screen->getBuyTitle()};
    }
    // Takes the airplane number, not the page: the Fighter on page 5 is airplane 4 and is read at
    // index 3. The at() calls throw if the string or the flag is missing.
    bool locked(int airplaneId) const {
        return shared->splitToList(bridge.strings.at("AIRPLANE_LOCKED"), ',').at(airplaneId - 1) == "1";
    }

    CoinGoods coinGoods;
    SelectPlaneLayer* screen = nullptr;
    engine::Point layoutNextPage;
    engine::Point layoutPriorPage;
    engine::Point layoutSwipePosition;
    engine::Point layoutTitle;
};

TEST_F(SelectPlaneLayerTest, TheLayoutHandsOverEveryMember) {
    EXPECT_NE(screen->getBgSceneTitle(), nullptr);
    EXPECT_NE(screen->getBgBook(), nullptr);
    EXPECT_NE(screen->getSceneTitle(), nullptr);
    EXPECT_NE(screen->getBtnBackTitle(), nullptr);
    EXPECT_NE(screen->getBtnBack(), nullptr);
    EXPECT_NE(screen->getBtnSound(), nullptr);
    EXPECT_NE(screen->getBtnNextTitle(), nullptr);
    EXPECT_NE(screen->getBtnNext(), nullptr);
    EXPECT_NE(screen->getBtnColor1(), nullptr);
    EXPECT_NE(screen->getBtnColor2(), nullptr);
    EXPECT_NE(screen->getBtnColor3(), nullptr);
    EXPECT_NE(screen->getBtnColor4(), nullptr);
    EXPECT_NE(screen->getCashTitle(), nullptr);
    EXPECT_NE(screen->getCashValue(), nullptr);
    EXPECT_NE(screen->getAirplaneTitle(), nullptr);
    EXPECT_NE(screen->getAirplanePicture(), nullptr);
    EXPECT_NE(screen->getFuelTitle(), nullptr);
    EXPECT_NE(screen->getSpeedTitle(), nullptr);
    EXPECT_NE(screen->getWindResistenceTitle(), nullptr);
    EXPECT_NE(screen->getImpulseTitle(), nullptr);
    EXPECT_NE(screen->getGlidePathTitle(), nullptr);
    EXPECT_NE(screen->getLockedDescription(), nullptr);
    EXPECT_NE(screen->getBgColors(), nullptr);
    EXPECT_NE(screen->getBgAirplaneLocked(), nullptr);
    EXPECT_NE(screen->getOrigamiImage(), nullptr);
    EXPECT_NE(screen->getOrigamiQtdTitle(), nullptr);
    for (engine::Node* part : priceParts()) EXPECT_NE(part, nullptr);
    EXPECT_EQ(screen->getPageCount(), 6);
    // Nothing logged up to here, the reading of the layout included, may hold a warning.
    EXPECT_FALSE(log.contains("WARNING"));
}

TEST_F(SelectPlaneLayerTest, TheFirstVisitShowsTheDartInColourOneWithNoWayBack) {
    show(screen);
    EXPECT_EQ(screen->getCurrentPage(), 1);
    EXPECT_EQ(shared->selectedColorId, 1);
    EXPECT_EQ(screen->getAirplaneTitle()->getString(), "Dart");
    EXPECT_EQ(pictureOf(screen->getAirplanePicture()), "m1_c1.png");
    // This log line marks a refresh of the airplane; other tests look for its absence to prove
    // that no page turned.
    EXPECT_TRUE(log.contains("picAirplaneName:m1_c1.png"));
    // The prior button must be away at once, before any frame runs, while the next button is
    // checked only after it has had time to slide into place.
    EXPECT_EQ(screen->getBtnPriorPage()->getPosition(), kOffScreen);
    frames(60);
    EXPECT_EQ(screen->getBtnNextPage()->getPosition(), layoutNextPage);
    EXPECT_EQ(screen->getSceneTitle()->getString(), "SELECT PLANE");
    EXPECT_EQ(screen->getCashTitle()->getString(), "COINS");
    EXPECT_EQ(screen->getBtnNextTitle()->getString(), "PLAY");
    // The Dart is unlocked: stats and colours, no lock and no price.
    for (ZDFuelBar* bar : bars()) ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(shown(screen->getFuelTitle()));
    EXPECT_TRUE(shown(screen->getBtnColor4()));
    EXPECT_FALSE(shown(screen->getBgAirplaneLocked()));
    for (engine::Node* part : priceParts()) EXPECT_FALSE(shown(part));
    EXPECT_FALSE(shown(screen->getOrigamiImage()));
}

TEST_F(SelectPlaneLayerTest, PagesStopTurningAtBothEndsOfTheBook) {
    show(screen);
    // show() has already logged an airplane picture, so without this the check for its absence
    // below would fail.
    log.lines.clear();
    screen->touchPriorPageButton(nullptr);
    frames(60);
    EXPECT_EQ(screen->getCurrentPage(), 1);
    EXPECT_FALSE(log.contains("picAirplaneName")) << "no page turned, nothing refreshed";

    openPage(6);  // five turns in one frame: each turn's slides give way to the next
    EXPECT_EQ(screen->getAirplaneTitle()->getString(), "Aircraft Carrier");
    EXPECT_EQ(screen->getBtnNextPage()->getPosition(), kOffScreen);
    EXPECT_EQ(screen->getSceneTitle()->getPosition(), layoutTitle);
    EXPECT_EQ(screen->getBtnPriorPage()->getPosition(), layoutPriorPage);

    // Set to something other than 1 by hand, so that the fall back to colour 1 can be seen on a
    // page that does not turn.
    shared->selectedColorId = 3;
    log.lines.clear();
    screen->touchNextPageButton(nullptr);
    frames(60);
    EXPECT_EQ(screen->getCurrentPage(), 6);
    EXPECT_EQ(shared->selectedColorId, 1) << "the colour falls back even when no page turns";
    EXPECT_FALSE(log.contains("picAirplaneName"));

    screen->touchPriorPageButton(nullptr);
    frames(60);
    EXPECT_EQ(screen->getCurrentPage(), 5);
    EXPECT_EQ(screen->getAirplaneTitle()->getString(), "Fighter");
    // Leaving the last page brings the next button back from its parking place.
    EXPECT_EQ(screen->getBtnNextPage()->getPosition(), layoutNextPage);
}

TEST_F(SelectPlaneLayerTest, SwipesOfAHundredPointsTurnThePage) {
    // The rows run in order on the same screen, so each result builds on the one before: from page
    // 2 the pages are 2, 3, 2, 2, 3. Moving or adding a row changes what the later ones must
    // expect.
    const struct {
        float from, to;
        int pageAfter;
    } cases[] = {
        {300, 201, 2},  // 99 points to the left: nothing
        {300, 200, 3},  // 100 to the left: forward
        {200, 300, 2},  // 100 to the right: backward
        {201, 300, 2},  // 99 to the right: nothing
        {400, 40, 3},   // far to the left: one page only
    };
    show(screen);
    // Page 2 has a neighbour on each side, so a swipe that does nothing cannot be mistaken for one
    // stopped by the end of the book.
    screen->touchNextPageButton(nullptr);
    frames(60);
    for (const auto& c : cases) {
        swipe(c.from, c.to);
        frames(60);
        EXPECT_EQ(screen->getCurrentPage(), c.pageAfter) << c.from << " -> " << c.to;
    }
}

TEST_F(SelectPlaneLayerTest, TheChosenColourIsFlownAndShownAtHomeUntilThePageTurns) {
    show(screen);
    screen->touchColor3Button(nullptr);
    EXPECT_EQ(shared->selectedColorId, 3);
    // The colour is stored for each airplane under a key ending in its number, beside the shared
    // selection that the run uses.
    EXPECT_EQ(bridge.ints["AIRPLANE_COLOR_1"], 3);
    EXPECT_EQ(pictureOf(screen->getAirplanePicture()), "m1_c3.png");
    EXPECT_EQ(shared->getAirplaneID(), 1);

    // The home screen is read only after the choice, and must still find the airplane and its
    // colour in the shared state and the bridge.
    HomeLayer* home = readScreen<HomeLayer>(HomeLayer::kLayoutFile);
    ASSERT_NE(home, nullptr);
    show(home);
    EXPECT_EQ(pictureOf(home->getBgAirplanePicture()), "m1_c3.png");

    show(screen);
    screen->touchNextPageButton(nullptr);
    frames(60);
    EXPECT_EQ(shared->selectedColorId, 1);
    // The picture is named after the airplane number and colour: page 2 holds airplane 6, hence m6
    // and not m2.
    EXPECT_EQ(pictureOf(screen->getAirplanePicture()), "m6_c1.png");
}

TEST_F(SelectPlaneLayerTest, TheFourthColourIsOfferedOnlyWhereTheAirplaneHasIt) {
    // Replaces the flags from SetUp before show(). The colour buttons belong to unlocked
    // airplanes, so on a locked Hurricane a hidden fourth button would prove nothing.
    bridge.strings["AIRPLANE_LOCKED"] = "0,0,1,1,1,1,1,1,1";  // the Hurricane, airplane 2, is bought
    show(screen);
    EXPECT_TRUE(shown(screen->getBtnColor4()));
    openPage(3);
    EXPECT_EQ(screen->getAirplaneTitle()->getString(), "Hurricane");
    EXPECT_TRUE(shown(screen->getBtnColor3()));
    EXPECT_FALSE(shown(screen->getBtnColor4()));
    // Airplane 2 sits on page 3, and it is the page that is kept as the selection.
    EXPECT_EQ(shared->getAirplaneID(), 3);
}

TEST_F(SelectPlaneLayerTest, BuyingWithCoins) {
    const struct {
        const char* name;
        int coins;
        bool refused;
        int coinsAfter;
        bool unlocked;
        const char* saying;  // on the locked page afterwards
    } cases[] = {
        {"exactly the price", 1000, false, 0, true, ""},
        {"one coin short", 999, false, 999, false, "Not enough coins!\nYou need 1 more."},
        {"the inventory refuses", 5000, true, 5000, false, "The purchase failed.\nNo coins were taken."},
    };
    for (const auto& c : cases) {
        // All cases share one screen and one set of fakes, so lock flags, selection, coins and
        // refusal are set afresh each time; the first case leaves the Glider unlocked and
        // selected.
        bridge.strings["AIRPLANE_LOCKED"] = "0,1,1,1,1,1,1,1,1";
        shared->setAirplaneID(1);
        setCoins(c.coins);
        coinGoods.refuse = c.refused;
        show(screen);
        openPage(kGliderPage);
        ASSERT_TRUE(shown(screen->getBuyButton())) << c.name;
        EXPECT_EQ(screen->getPriceValue()->getString(), "1000") << c.name;
        EXPECT_TRUE(shown(screen->getFuelTitle())) << c.name;  // what the coins would buy

        screen->touchBuyButton(nullptr);
        EXPECT_EQ(coins(), c.coinsAfter) << c.name;
        EXPECT_EQ(shared->getCashValue(), c.coinsAfter) << c.name;
        EXPECT_EQ(!locked(6), c.unlocked) << c.name;
        // A purchase also selects the airplane. After a failed one the selection stays at 1, so
        // the next run does not fly a locked airplane.
        EXPECT_EQ(shared->getAirplaneID(), c.unlocked ? kGliderPage : 1) << c.name;
        // The buy button and the colour buttons change places: one is shown while the airplane is
        // locked, the others once it is bought.
        EXPECT_EQ(shown(screen->getBuyButton()), !c.unlocked) << c.name;
        EXPECT_EQ(shown(screen->getBtnColor1()), c.unlocked) << c.name;
        EXPECT_TRUE(shown(screen->getGlidePathTitle())) << c.name;
        if (!c.unlocked) {
            EXPECT_EQ(screen->getLockedDescription()->getString(), c.saying) << c.name;
        }
        EXPECT_EQ(screen->getCashValue()->getString(), std::to_string(c.coinsAfter)) << c.name;
        leave();
    }
    // The log is not cleared between the cases, so this finds the line whichever failed purchase
    // wrote it.
    EXPECT_TRUE(log.contains("AIRPLANE 6 NOT BOUGHT"));
}

// The coins are those the inventory holds now, also when they came in by another way than the
// screens (no copy of the balance is kept to fall behind).
TEST_F(SelectPlaneLayerTest, AnAirplaneIsPaidForWithTheCoinsTheInventoryHolds) {
    show(screen);
    openPage(kGliderPage);
    // The coins arrive after the page was drawn with none, and straight in the inventory. The
    // purchase must ask for the balance at the touch: 1000 held less 1000 paid leaves 0.
    coinGoods.balances[kCoins] = 1000;
    screen->touchBuyButton(nullptr);
    EXPECT_EQ(coins(), 0);
    EXPECT_FALSE(locked(6));
    EXPECT_EQ(shared->getCashValue(), 0);
}

TEST_F(SelectPlaneLayerTest, AFractionOfAPriceIsNotCharged) {
    setCoins(1600);
    show(screen);
    openPage(kGliderPage);
    // Set after the page is open, because getShownAirplane() gives the airplane of the open page.
    // The price is cut to 1500, so 1600 leaves 100; rounding up to 1501 would leave 99.
    screen->getShownAirplane()->setPrice(1500.7f);
    screen->touchBuyButton(nullptr);
    EXPECT_EQ(coins(), 100);
    EXPECT_FALSE(locked(6));
}

TEST_F(SelectPlaneLayerTest, TheNextButtonOffersTheLockedAirplaneBuysItOrStartsTheRun) {
    // ZDShared::StoreScene is given a plain pointer, so the RefPtr holds the scene for the length
    // of the test. It gives the check below a known scene that must not be the running one.
    engine::RefPtr<engine::Scene> store(engine::Scene::create());
    ZDShared::StoreScene = store.get();
    setCoins(500);
    show(screen);
    openPage(kGliderPage);
    // A colour can be tried on a locked airplane, and the failed purchase below must not reset it
    // to 1.
    screen->touchColor2Button(nullptr);
    screen->touchNextButton(nullptr);
    frames(60);
    EXPECT_NE(director->getRunningScene(), store.get()) << "too few coins stay on the airplane's page";
    EXPECT_EQ(screen->getCurrentPage(), kGliderPage);
    EXPECT_EQ(screen->getLockedDescription()->getString(), "Not enough coins!\nYou need 500 more.");
    EXPECT_EQ(shared->selectedColorId, 2);
    EXPECT_EQ(coins(), 500);
    EXPECT_TRUE(locked(6));

    // The second part starts from the page left open, now with enough coins: 1200 less the price
    // of 1000 leaves 200.
    setCoins(1200);
    show(screen);
    EXPECT_EQ(screen->getCurrentPage(), kGliderPage) << "the page left open is shown again";
    screen->touchNextButton(nullptr);
    EXPECT_EQ(coins(), 200);
    EXPECT_FALSE(locked(6));
    EXPECT_EQ(gamePlayScenes, 0) << "buying does not start a run yet";

    // The same button now acts differently because the airplane is unlocked: the first press
    // bought it, this one starts the single run.
    screen->touchColor3Button(nullptr);
    screen->touchNextButton(nullptr);
    EXPECT_EQ(gamePlayScenes, 1);
    EXPECT_EQ(shared->getCurrentLevel(), 1);
    // What the run looks up: the Glider, in blue.
    engine::RefPtr<ZDAirplanes> catalogue(ZDAirplanes::create());
    // Looks the airplane up by its place in the book, so the stored 2 leads to airplane "6"; with
    // colour 3 the animation is m6_c3_fly.
    ZDAirplaneData* flown = catalogue->getAirplaneByOrderID(shared->getAirplaneID());
    EXPECT_EQ(flown->getAirplaneID(), "6");
    EXPECT_EQ(flown->getAnimationNameWithColor("fly", shared->selectedColorId), "m6_c3_fly");
}

TEST_F(SelectPlaneLayerTest, AnOrigamiAirplaneShowsItsPiecesAndUnlocksWhenTheyAreAll) {
    bridge.ints["AIRPLANE_ORIGAMI_QTD_1"] = 2;
    // Far more coins than the Glider costs, to show that coins neither offer nor unlock an origami
    // airplane; the same 50000 must be left at the end.
    setCoins(50000);
    show(screen);
    openPage(kFighterPage);
    EXPECT_EQ(screen->getOrigamiQtdTitle()->getString(), "2 / 25");
    EXPECT_TRUE(shown(screen->getOrigamiImage()));
    EXPECT_EQ(pictureOf(screen->getOrigamiImage()), "ccb_origami_1.png");
    for (engine::Node* part : priceParts()) EXPECT_FALSE(shown(part));
    EXPECT_EQ(screen->getLockedDescription()->getString(), "Collect these origami to unlock it!");
    EXPECT_EQ(shared->getAirplaneID(), 1);

    bridge.ints["AIRPLANE_ORIGAMI_QTD_1"] = 25;
    // The refresh itself counts the pieces and unlocks at 25 of 25, with no button pressed. It
    // clears the flag of airplane 4 and selects page 5.
    screen->refreshAirplane();
    EXPECT_FALSE(locked(4));
    EXPECT_FALSE(shown(screen->getOrigamiImage()));
    EXPECT_FALSE(shown(screen->getOrigamiQtdTitle()));
    EXPECT_TRUE(shown(screen->getFuelTitle()));
    EXPECT_EQ(shared->getAirplaneID(), kFighterPage);
    EXPECT_EQ(coins(), 50000);
}

TEST_F(SelectPlaneLayerTest, StatBarsAreScaledByTheCatalogueMaximaBesideTheirCaptions) {
    show(screen);
    leave();
    show(screen);  // a second visit makes the bars anew
    int fuelBars = 0;
    // Each child that is a stat bar adds one. Bars left over from the first visit would make the
    // count ten instead of five.
    for (engine::Node* child : screen->getChildren()) fuelBars += dynamic_cast<ZDFuelBar*>(child) != nullptr;
    EXPECT_EQ(fuelBars, 5);

    const engine::BitmapFontLabel* captions[] = {screen->getFuelTitle(), screen->getSpeedTitle(),
                                                 screen->getImpulseTitle(), screen->getWindResistenceTitle(),
                                                 screen->getGlidePathTitle()};
    // In the order of bars(): fuel, speed, impulse, wind resistance, glide path.
    const float maxima[] = {2000, 8, 60, 1, 1.5f};
    for (std::size_t i = 0; i < bars().size(); ++i) {
        ZDFuelBar* bar = bars()[i];
        EXPECT_FLOAT_EQ(bar->getMaxValue(), maxima[i]) << i;
        // A bar stands 361 points to the right of its caption at the same height, so it follows a
        // caption that is moved.
        EXPECT_EQ(bar->getPosition(), (captions[i]->getPosition() + engine::Point{361, 0})) << i;
        EXPECT_EQ(bar->getZOrder(), SelectPlaneLayer::kStatBarZOrder);
        EXPECT_FLOAT_EQ(bar->getScaleX(), SelectPlaneLayer::kStatBarScaleX);
    }
    // The Dart: fuel 1000, speed 5, impulse 30, no wind resistance (shown as the least share of
    // its bar, not as an empty one), gravity 1.
    const float dart[] = {1000, 5, 30, SelectPlaneLayer::kLeastStatShare * 1, 0.5f};
    for (std::size_t i = 0; i < bars().size(); ++i) EXPECT_FLOAT_EQ(bars()[i]->getCurrentValue(), dart[i]) << i;

    openPage(kGliderPage);  // locked: the glide bar shows 1.5 - 0.4 beside its caption
    // Compared with a tolerance, since 1.5 - 0.4 in floats need not be exactly 1.1.
    EXPECT_NEAR(screen->getGlidePathBar()->getCurrentValue(), 1.1f, 1e-5f);
    EXPECT_TRUE(screen->getGlidePathBar()->getBackgroundSprite()->isVisible());
    EXPECT_EQ(screen->getGlidePathBar()->getPosition(),
              (screen->getGlidePathTitle()->getPosition() + engine::Point{361, 0}));
}

// Every page, locked or not, shows the airplane's stats on the book's page, clear of the price or
// origami card that tells how to get it; the card stays on the page too.
TEST_F(SelectPlaneLayerTest, EveryAirplanesStatsShowBesideAReadableCard) {
    // Some but not all pieces, so the origami page stays locked and shows its card.
    bridge.ints["AIRPLANE_ORIGAMI_QTD_1"] = 2;
    show(screen);
    const engine::Rect book = screen->getBgBook()->worldBox();
    // Shared edges count as inside, so a node may reach right up to the border of the book.
    auto inside = [&book](const engine::Rect& r) {
        return r.origin.x >= book.origin.x && r.origin.y >= book.origin.y &&
               r.origin.x + r.size.width <= book.origin.x + book.size.width &&
               r.origin.y + r.size.height <= book.origin.y + book.size.height;
    };
    // Boxes that only touch do not overlap: with one spanning 0 to 10 and the other 10 to 20, the
    // test 10 < 10 fails.
    auto overlap = [](const engine::Rect& a, const engine::Rect& b) {
        return a.origin.x < b.origin.x + b.size.width && b.origin.x < a.origin.x + a.size.width &&
               a.origin.y < b.origin.y + b.size.height && b.origin.y < a.origin.y + a.size.height;
    };
    // Heights grow upwards, so sorting by falling y lists the captions from top to bottom.
    auto topToBottom = [this] {
        std::vector<engine::Node*> captions = {screen->getFuelTitle(), screen->getSpeedTitle(),
                                               screen->getImpulseTitle(), screen->getWindResistenceTitle(),
                                               screen->getGlidePathTitle()};
        std::sort(captions.begin(), captions.end(), [](const engine::Node* a, const engine::Node* b) {
            return a->getPosition().y > b->getPosition().y;
        });
        return captions;
    };
    // The order on the first page, where the airplane is unlocked, is what the other pages are
    // held to.
    const std::vector<engine::Node*> openOrder = topToBottom();
    // Run again after each change on a page, since the card's parts and texts change with it. The
    // boxes are measured anew each time.
    auto checkPage = [&] {
        EXPECT_EQ(topToBottom(), openOrder) << "the stats keep their order";
        std::vector<engine::Node*> stats;
        for (ZDFuelBar* bar : bars()) stats.push_back(bar->getBackgroundSprite());
        for (engine::Node* caption : {screen->getFuelTitle(), screen->getSpeedTitle(), screen->getImpulseTitle(),
                                      screen->getWindResistenceTitle(), screen->getGlidePathTitle()}) {
            stats.push_back(caption);
        }
        // The card itself is the backdrop of what stands on it.
        std::vector<engine::Node*> card = {screen->getPriceValue(), screen->getBgPrice(), screen->getBuyButton(),
                                           screen->getBuyTitle(), screen->getOrigamiImage(),
                                           screen->getOrigamiQtdTitle(), screen->getLockedDescription()};
        for (engine::Node* stat : stats) {
            ASSERT_TRUE(shown(stat));
            EXPECT_TRUE(inside(stat->worldBox()));
            for (engine::Node* part : card) {
                // Only parts that are shown count; a hidden price or origami node may lie over the
                // stats without harm.
                EXPECT_FALSE(shown(part) && overlap(stat->worldBox(), part->worldBox())) << part->getMemberName();
            }
        }
        card.push_back(screen->getBgCost());
        for (engine::Node* part : card) EXPECT_TRUE(!shown(part) || inside(part->worldBox())) << part->getMemberName();
    };
    // Pages are taken in rising order because openPage() can only go forward.
    for (int page = 1; page <= screen->getPageCount(); ++page) {
        openPage(page);
        SCOPED_TRACE(screen->getAirplaneTitle()->getString());
        checkPage();
        // Without a buy button there is no purchase to fail: the airplane is already unlocked or
        // is paid for in origami pieces.
        if (!shown(screen->getBuyButton())) continue;
        // The longer sayings of a purchase that did not happen keep clear of the stats too.
        for (const bool refused : {false, true}) {
            SCOPED_TRACE(refused ? "refused" : "too few coins");
            coinGoods.refuse = refused;
            // With no coins the purchase fails for want of them; with 5000, enough for the
            // Glider's 1000, it is the inventory that refuses. Neither buys the airplane, so the
            // page keeps its card.
            setCoins(refused ? 5000 : 0);
            screen->touchBuyButton(nullptr);
            checkPage();
        }
        // Puts the fake back to its starting state before the next page is opened and checked.
        coinGoods.refuse = false;
        setCoins(0);
    }
}

TEST_F(SelectPlaneLayerTest, TheSwipeHintShowsFourFramesAndLeavesAfterTenSeconds) {
    // The function gives a C string, so the text is compared rather than the pointer. The pictures
    // do not change evenly: the third comes at tick 5 and the fourth at tick 8.
    EXPECT_STREQ(SelectPlaneLayer::swipePictureForTick(1), "ccb_swipe_anim_1.png");
    EXPECT_STREQ(SelectPlaneLayer::swipePictureForTick(2), "ccb_swipe_anim_2.png");
    EXPECT_STREQ(SelectPlaneLayer::swipePictureForTick(3), "");
    EXPECT_STREQ(SelectPlaneLayer::swipePictureForTick(5), "ccb_swipe_anim_3.png");
    EXPECT_STREQ(SelectPlaneLayer::swipePictureForTick(8), "ccb_swipe_anim_4.png");

    show(screen);
    // The half second beyond the fifth keeps the check well between two ticks, so that one frame
    // more or less does not matter.
    frames(60 * 5 + 30);  // 5.5 s: the third frame
    EXPECT_EQ(pictureOf(screen->getSwipeAnimation()), "ccb_swipe_anim_3.png");
    EXPECT_EQ(screen->getSwipeAnimation()->getPosition(), layoutSwipePosition);
    EXPECT_EQ(screen->getSwipeAnimation()->getZOrder(), SelectPlaneLayer::kSwipeHintZOrder);

    leave();  // before the hint has left: the next visit starts it over
    show(screen);
    EXPECT_EQ(screen->getSwipeHintTick(), 1);
    frames(60 + 30);
    EXPECT_EQ(pictureOf(screen->getSwipeAnimation()), "ccb_swipe_anim_1.png");
    // Adds to the 90 frames above: 90 + 570 = 660 frames, or 11 seconds since this visit began,
    // past the ten seconds the hint stays.
    frames(60 * 9 + 30);  // 11 s: gone below the screen
    EXPECT_EQ(screen->getSwipeHintTick(), 0);
    // The hint ends 400 points below its layout place, which the second visit must have started
    // from again.
    EXPECT_EQ(screen->getSwipeAnimation()->getPosition(), (layoutSwipePosition + engine::Point{0, -400}));
}

TEST_F(SelectPlaneLayerTest, TheTextsFollowTheLanguage) {
    // Changed after the layout was read but before show(), so the texts have to be fetched when
    // the screen is shown, not when it is loaded.
    ZDLanguage::getInstance()->setCurrentLanguage(ZDLanguage::kPortuguese);
    show(screen);
    EXPECT_EQ(screen->getSceneTitle()->getString(), "ESCOLHA O AVIÃO");
    EXPECT_EQ(screen->getCashTitle()->getString(), "MOEDAS");
    EXPECT_EQ(screen->getBtnNextTitle()->getString(), "JOGAR");
    EXPECT_EQ(screen->getWindResistenceTitle()->getString(), "RESISTÊNCIA AO VENTO");
    EXPECT_EQ(screen->getAirplaneTitle()->getString(), "Dardo");
    // The purchase texts belong to a locked airplane, so they are read on the Glider's page and
    // not on the Dart's.
    openPage(kGliderPage);
    EXPECT_EQ(screen->getBuyTitle()->getString(), "Comprar");
    EXPECT_EQ(screen->getLockedDescription()->getString(), "Este avião está bloqueado!");
}

}  // namespace
