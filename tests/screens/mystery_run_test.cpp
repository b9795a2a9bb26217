// Mystery boxes bought in the store and opened on the mystery-box screen, played on the real
// game, headless: from the home screen into the store, the list pushed up to the mystery box, the
// box bought, opened with a touch and the way back to the store taken; twice. The data folder then
// holds both prizes. Screenshots of the screen, waiting for the touch and showing the prize, in
// English and in Portuguese, are written to screenshots/mystery_<en|pt>_waiting.png and
// screenshots/mystery_<en|pt>_prize.png in the build folder (beside resources/).
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

#include "host/shared/game_database.h"
#include "host/shared/sqlite_app_bridge.h"
#include "host/shared/sqlite_goods_inventory.h"
#include "played_route.h"
#include "tests/support/scoped_environment.h"

namespace {

using routetest::PlayedRoute;
using routetest::Point;

constexpr double kHomeShownAt = 3.0;
constexpr int kMysteryBoxRow = 4;  // missiles, headstart, mega headstart, mystery box
const Point kAnywhere{240, 160};

// What the data folder holds of the prizes and the purse.
struct Kept {
    int coins = -1, boxes = -1, headstarts = 0, megaHeadstarts = 0, missiles = 0, origami1 = 0, origami2 = 0;
    // How many boxes the prizes came out of.
    int prizes() const { return headstarts + megaHeadstarts / 2 + missiles / 3 + origami1 + origami2; }
};

class MysteryRun : public testing::Test {
protected:
    // A data folder whose purse holds enough for `boxes` mystery boxes.
    void seedCoinsFor(int boxes) {
        auto database = host::openGameDatabase(route().dataDir());
        ASSERT_NE(database, nullptr);
        auto goods = host::SqliteGoodsInventory::create(*database);
        ASSERT_NE(goods, nullptr);
        boxPrice = goods->getGoodPriceForCurrency("MYSTERYBOX", "currency_coins").value;
        ASSERT_GT(boxPrice, 0);
        seeded = boxPrice * boxes;
        ASSERT_EQ(goods->addCurrencyAmount("currency_coins", seeded), host::GoodsStatus::Ok);
    }
    Kept kept() {
        auto database = host::openGameDatabase(route().dataDir());
        if (!database) return {};
        auto goods = host::SqliteGoodsInventory::create(*database);
        auto bridge = host::SqliteAppBridge::create(*database, [](const std::string&) { return true; });
        if (!goods || !bridge) return {};
        auto good = [&](const char* id) { return goods->getGoodBalance(id).value; };
        return {goods->getCurrencyBalance("currency_coins").value, good("MYSTERYBOX"), good("HEADSTART"),
                good("MEGAHEADSTART"), good("MISSILE_TIME"), bridge->getInt("AIRPLANE_ORIGAMI_QTD_1").value_or(0),
                bridge->getInt("AIRPLANE_ORIGAMI_QTD_2").value_or(0)};
    }

    // From the home screen into the store; returns the time the store is up.
    double openStore() {
        const std::vector<std::string> home = route().treeAt(kHomeShownAt);
        const auto store = PlayedRoute::find(home, {"selector=HomeLayer::touchStoreButton:"});
        EXPECT_TRUE(store) << "no store button on the home screen";
        if (store) route().tap(kHomeShownAt, *store);
        return kHomeShownAt + 1.5;
    }
    // In the store at `time`: pushes the list up until the mystery box's row shows, opens it and
    // buys one. Returns the time the mystery-box screen is up, or a negative time when a step failed.
    double buyMysteryBox(double time) {
        const std::string row = "GameMenuItem selector=selectionChooseCallback tag=" + std::to_string(kMysteryBoxRow) + " ";
        const auto listed = PlayedRoute::find(route().treeAt(time), {row});
        if (!listed) return -1;
        const float push = 150 - listed->y;
        if (push > 0) {
            route().drag(time, {240, 80}, {240, 80 + push});
            time += 0.6;
        }
        const auto shown = PlayedRoute::find(route().treeAt(time), {row});
        if (!shown || shown->y < 20) return -1;
        route().tap(time, *shown);
        time += 0.8;
        const auto buy = PlayedRoute::find(PlayedRoute::subtree(route().treeAt(time), row), {"selector=buyMenuItem"});
        if (!buy) return -1;
        route().tap(time, *buy);
        return time + 1.2;
    }

    PlayedRoute& route() { return *route_; }
    // Starts again from a data folder that does not exist yet.
    void newRoute() { route_ = std::make_unique<PlayedRoute>(); }

    std::unique_ptr<PlayedRoute> route_ = std::make_unique<PlayedRoute>();
    int boxPrice = 0;
    int seeded = 0;
};

std::vector<std::string> screenshotAt(double time, const std::filesystem::path& picture) {
    char at[32];
    std::snprintf(at, sizeof at, "%.2f", time);
    std::filesystem::remove(picture);
    return {"--screenshot-at", at, picture.string()};
}

TEST_F(MysteryRun, TwoBoxesBoughtInTheStoreAreOpenedAndBothPrizesKept) {
    seedCoinsFor(2);
    double time = openStore();
    for (int box = 1; box <= 2; ++box) {
        SCOPED_TRACE("box " + std::to_string(box));
        time = buyMysteryBox(time);
        ASSERT_GT(time, 0) << "the store's mystery box could not be bought";
        const std::vector<std::string> mystery = route().treeAt(time);
        ASSERT_EQ(PlayedRoute::screenOf(mystery), "MysteryLayer");
        for (const char* member : {"bgSceneTitle", "sceneTitle", "btnBackTitle", "btnBack", "btnSound", "btnNext",
                                   "btnNextTitle", "touchTitle", "logoBgRotating", "cloudMystery", "MB", "MBBack",
                                   "MBTop", "MBFront", "MBPremium", "qtdMysteryBoxTitle"}) {
            EXPECT_EQ(PlayedRoute::count(mystery, std::string("member=") + member + " "), 1) << member;
        }
        EXPECT_TRUE(PlayedRoute::find(mystery, {"member=qtdMysteryBoxTitle", "text=\"1 x \""}));
        route().tap(time, kAnywhere);
        const std::vector<std::string> opened = route().treeAt(time + 2);
        EXPECT_TRUE(PlayedRoute::find(opened, {"member=qtdMysteryBoxTitle", "text=\"0 x \""}));
        EXPECT_TRUE(PlayedRoute::find(opened, {"member=MBPremium"}));
        // From four seconds on a touch goes on: no box is left, so back to the store.
        route().tap(time + 4.5, kAnywhere);
        time += 6.5;
        ASSERT_EQ(PlayedRoute::screenOf(route().treeAt(time)), "StoreLayer");
    }
    ASSERT_TRUE(route().playTo(time + 0.5));
    const Kept after = kept();
    EXPECT_EQ(after.coins, seeded - 2 * boxPrice);
    EXPECT_EQ(after.boxes, 0);  // each box bought went to the screen that opened it
    EXPECT_EQ(after.prizes(), 2) << after.headstarts << " headstarts, " << after.megaHeadstarts << " mega headstarts, "
                                 << after.missiles << " missiles, " << after.origami1 << "+" << after.origami2
                                 << " origami pieces";
}

TEST_F(MysteryRun, ScreenshotsInBothLanguages) {
    const struct {
        const char* locale;
        const char* language;
        const char* title;
    } languages[] = {{"en_US.UTF-8", "en", "MYSTERY BOX"}, {"pt_BR.UTF-8", "pt", "CAIXA SURPRESA"}};
    for (const auto& language : languages) {
        SCOPED_TRACE(language.locale);
        zdtest::ScopedEnvironment locale("LC_ALL", language.locale);
        newRoute();
        seedCoinsFor(1);
        const double shown = buyMysteryBox(openStore());
        ASSERT_GT(shown, 0);
        const std::filesystem::path folder = routetest::screenshotFolder();
        const std::string prefix = std::string("mystery_") + language.language;
        const std::filesystem::path waiting = folder / (prefix + "_waiting.png");
        // The invitation to touch blinks; it is shown from a third of its blink on.
        const double invited = shown + 4;
        const std::vector<std::string> tree = route().treeAt(invited, screenshotAt(invited, waiting));
        EXPECT_TRUE(PlayedRoute::find(tree, {"member=sceneTitle", std::string("text=\"") + language.title + "\""}));
        EXPECT_TRUE(PlayedRoute::find(tree, {"member=touchTitle"}));
        route().tap(shown + 0.7, kAnywhere);
        const std::filesystem::path prize = folder / (prefix + "_prize.png");
        route().treeAt(shown + 6.5, screenshotAt(shown + 6.5, prize));
        EXPECT_TRUE(std::filesystem::exists(waiting)) << waiting;
        EXPECT_TRUE(std::filesystem::exists(prize)) << prize;
    }
}

}  // namespace
