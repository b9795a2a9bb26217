#include <gtest/gtest.h>

#include <map>
#include <string>

#include "app/services/zd_custom_functions.h"
#include "app/zd_inventory.h"
#include "app/zd_shared.h"
#include "engine/core/ref_ptr.h"
#include "host_environment.h"
#include "model/zd_missions.h"
#include "screens/game_menu_item.h"
#include "screens/store_layer.h"
#include "settings_store_player.h"

namespace {

constexpr int kCoinsBefore = 10000;

// A good whose purchase also counts for a mission, and how many integer writes and usage events
// (each a point a KillingBridge can stop it at) the purchase makes after taking the coins.
struct PurchaseCase {
    const char* name;
    int tag;
    int writes;
};

class PurchaseBatch : public NewPlayerTest, public ::testing::WithParamInterface<PurchaseCase> {
protected:
    // A player at mission level 1 with missions 1, 2 and 3 drawn and coins for any good, through `app`.
    static void startShopping(host::AppBridge& app, host::GoodsInventory& goods) {
        ScopedServices services(&app, &goods);
        ZDMissions::getInstance()->setCurrentLevel(1);
        ZdCustomFunctions::getInstance()->setStringForKey("CURRENT_MISSIONS", "1,2,3");
        ASSERT_FALSE(ZDInventory::addCurrencyAmount(ZDInventory::kCoins, kCoinsBefore));
    }

    // The buy button of the good's row in the store.
    static void buy(host::AppBridge& app, host::GoodsInventory& goods, int tag) {
        ScopedServices services(&app, &goods);
        engine::RefPtr<StoreLayer> store = engine::createAutoreleased<StoreLayer>();
        engine::RefPtr<GameMenuItem> row =
            store->createListViewItem(GameMenuItem::kGoodsRow, tag, "ccb_good_missile.png", GameMenuItem::kSingleUse);
        row->buyMenuItem(nullptr);
    }
};

TEST_P(PurchaseBatch, StoresWhatWriteByWriteBuyingDidInOneCommit) {
    const int tag = GetParam().tag;
    const WriteByWriteResult writeByWrite = expectStoredInOneCommit(
        player, startShopping, [tag](host::AppBridge& app, host::GoodsInventory& goods) { buy(app, goods, tag); });
    EXPECT_NE(writeByWrite.progress.at("c:currency_coins"), std::to_string(kCoinsBefore));
    // The purchase and each thing it counts for, a commit of its own.
    EXPECT_GT(writeByWrite.commits, GetParam().writes);
    // The coins the game shows are the balance the store kept.
    ScopedServices services(player.bridge.get(), player.goods.get());
    EXPECT_EQ(std::to_string(ZDShared::getInstance()->getCashValue()), writeByWrite.progress.at("c:currency_coins"));
}

TEST_P(PurchaseBatch, AKillAtAnyOfItsWritesKeepsNoneOfIt) {
    ZD_SKIP_ON_WINDOWS(zdtest::kNoForkOnWindows);
    const PurchaseCase& c = GetParam();
    startShopping(*player.bridge, *player.goods);
    const std::map<std::string, std::string> beforeBuying = player.progress();
    for (int killAt = 1; killAt <= c.writes; ++killAt) {
        SCOPED_TRACE(killAt);
        ASSERT_TRUE(killedWhile(player, [&] {
            KillingBridge killing(*player.bridge, killAt);
            buy(killing, *player.goods, c.tag);
        }));
        ASSERT_TRUE(player.ready());
        EXPECT_EQ(player.progress(), beforeBuying);
    }
}

INSTANTIATE_TEST_SUITE_P(Goods, PurchaseBatch,
                         ::testing::Values(PurchaseCase{"Headstart", 4, 2}, PurchaseCase{"MegaHeadstart", 5, 2},
                                           PurchaseCase{"SkipMission2", 15, 2}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

}  // namespace
