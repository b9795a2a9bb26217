// The goods inventory over JNI against the reference Java part, its Java exceptions read back as
// the inventory's statuses.

#include "host/jni/jni_goods_inventory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "java_test_vm.h"
#include "tests/support/game_process.h"
#include "tests/support/log_capture.h"

namespace {

using host::GoodsStatus;

constexpr const char* kCoins = "currency_coins";

class JniGoodsInventoryTest : public zdtest::JavaDataFolderTest {
protected:
    // A fatal failure inside the base SetUp returns from that function alone, so it is looked for
    // here before reopen() uses the VM and the folder.
    void SetUp() override {
        JavaDataFolderTest::SetUp();
        if (HasFatalFailure()) return;
        reopen();
    }
    // The inventory as the next start finds it: balances read afresh from the data folder.
    void reopen() {
        // The folder is opened first, then a new inventory is built, then the catalogue is
        // defined. Cases call this in the middle to check that a balance came from the saved file
        // and not from the object that changed it.
        ASSERT_TRUE(host::openJavaDataFolder(vm, folder.path()));
        goods = std::make_unique<host::JniGoodsInventory>(vm);
        ASSERT_TRUE(goods->defineCatalogue(host::builtInGoods()));
    }
    // Both helpers drop the status. A failed lookup also gives 0, as the unknown good below shows,
    // so a case that expects 0 proves little unless the status is checked too.
    int coins() { return goods->getCurrencyBalance(kCoins).value; }
    int held(const char* good) { return goods->getGoodBalance(good).value; }

    std::unique_ptr<host::JniGoodsInventory> goods;
};

// The changes add up to 1000 - 250 = 750 coins and 3 - 1 = 2 missiles. They are read after
// reopen(), so they must have reached the data folder. HEADSTART was never touched and stays at 0.
TEST_F(JniGoodsInventoryTest, BalancesChangedAreReadBackAndKept) {
    // The status comes first because a value of 0 alone would not tell an empty balance from an
    // unknown currency.
    EXPECT_EQ(goods->getCurrencyBalance(kCoins).status, GoodsStatus::Ok);
    EXPECT_EQ(coins(), 0);
    EXPECT_EQ(goods->addCurrencyAmount(kCoins, 1000), GoodsStatus::Ok);
    EXPECT_EQ(goods->removeCurrencyAmount(kCoins, 250), GoodsStatus::Ok);
    EXPECT_EQ(goods->addGoodAmount("MISSILE_TIME", 3), GoodsStatus::Ok);
    EXPECT_EQ(goods->removeGoodAmount("MISSILE_TIME", 1), GoodsStatus::Ok);
    EXPECT_EQ(goods->addGoodAmount("MAGNET_TIME", 2), GoodsStatus::Ok);
    reopen();
    EXPECT_EQ(coins(), 750);
    EXPECT_EQ(held("MISSILE_TIME"), 2);
    EXPECT_EQ(held("MAGNET_TIME"), 2);
    EXPECT_EQ(held("HEADSTART"), 0);
}

// Names and descriptions come back as text keys, not as finished wording. The price follows the
// units bought: 800 for the first MAGNET_TIME, 1600 once one is held.
TEST_F(JniGoodsInventoryTest, CatalogueGivesKeysAndPricesByLevel) {
    EXPECT_EQ(goods->getGoodName("MISSILE_TIME").value, "GOOD_MISSILE");
    EXPECT_EQ(goods->getGoodDescription("MISSILE_TIME").value, "GOOD_MISSILE_DESC");
    EXPECT_EQ(goods->getGoodPriceForCurrency("MAGNET_TIME", kCoins).value, 800);
    // Exactly the price, so the purchase must succeed when it leaves 800 - 800 = 0 coins.
    ASSERT_EQ(goods->addCurrencyAmount(kCoins, 800), GoodsStatus::Ok);
    ASSERT_EQ(goods->buyVirtualGood("MAGNET_TIME"), GoodsStatus::Ok);
    EXPECT_EQ(held("MAGNET_TIME"), 1);
    EXPECT_EQ(coins(), 0);
    EXPECT_EQ(goods->getGoodPriceForCurrency("MAGNET_TIME", kCoins).value, 1600);
}

// Each row wraps one call in a lambda that returns its status, so calls with different result
// types can share one loop. The row for another currency uses a good that exists, which shows that
// a missing price is reported like a missing good.
TEST_F(JniGoodsInventoryTest, UnknownIdsAreItemNotFound) {
    const struct {
        const char* call;
        std::function<GoodsStatus()> run;
    } cases[] = {
        {"getCurrencyBalance", [&] { return goods->getCurrencyBalance("currency_gems").status; }},
        {"addCurrencyAmount", [&] { return goods->addCurrencyAmount("currency_gems", 5); }},
        {"removeCurrencyAmount", [&] { return goods->removeCurrencyAmount("currency_gems", 5); }},
        {"getGoodBalance", [&] { return goods->getGoodBalance("NO_SUCH_GOOD").status; }},
        {"addGoodAmount", [&] { return goods->addGoodAmount("NO_SUCH_GOOD", 1); }},
        {"removeGoodAmount", [&] { return goods->removeGoodAmount("NO_SUCH_GOOD", 1); }},
        {"buyVirtualGood", [&] { return goods->buyVirtualGood("NO_SUCH_GOOD"); }},
        {"getGoodPriceForCurrency", [&] { return goods->getGoodPriceForCurrency("NO_SUCH_GOOD", kCoins).status; }},
        {"price in another currency", [&] { return goods->getGoodPriceForCurrency("HEADSTART", "currency_gems").status; }},
        {"getGoodName", [&] { return goods->getGoodName("NO_SUCH_GOOD").status; }},
        {"getGoodDescription", [&] { return goods->getGoodDescription("NO_SUCH_GOOD").status; }},
    };
    // EXPECT lets the remaining rows run after a failure, and the call's name tells which row it
    // was.
    for (const auto& c : cases) EXPECT_EQ(c.run(), GoodsStatus::ItemNotFound) << c.call;
    // With ItemNotFound the value is still defined: an empty text or a zero.
    EXPECT_EQ(goods->getGoodName("NO_SUCH_GOOD").value, "");
    EXPECT_EQ(goods->getGoodBalance("NO_SUCH_GOOD").value, 0);
}

// The first HEADSTART costs 300, so 1000 coins become 700. The second round of checks, after
// reopen(), shows that both halves of the purchase were saved.
TEST_F(JniGoodsInventoryTest, PurchaseTakesThePriceAndAddsOneUnit) {
    ASSERT_EQ(goods->addCurrencyAmount(kCoins, 1000), GoodsStatus::Ok);
    EXPECT_EQ(goods->buyVirtualGood("HEADSTART"), GoodsStatus::Ok);
    EXPECT_EQ(coins(), 700);
    EXPECT_EQ(held("HEADSTART"), 1);
    reopen();
    EXPECT_EQ(coins(), 700);
    EXPECT_EQ(held("HEADSTART"), 1);
}

TEST_F(JniGoodsInventoryTest, PurchaseRefusedForLackOfCoinsChangesNothingOnEitherSide) {
    // One coin short of the price of 300, the closest amount that must still be refused.
    ASSERT_EQ(goods->addCurrencyAmount(kCoins, 299), GoodsStatus::Ok);
    ASSERT_EQ(goods->addGoodAmount("HEADSTART", 2), GoodsStatus::Ok);
    // Read after the set-up changes, so the later comparison covers nothing but the refused
    // purchase. Comparing the whole text would also catch a write that touched some other entry.
    const std::string fileBefore = zdtest::readFile(folder.path() / "java_goods.properties");

    EXPECT_EQ(goods->buyVirtualGood("HEADSTART"), GoodsStatus::InsufficientFunds);
    EXPECT_EQ(coins(), 299);
    EXPECT_EQ(held("HEADSTART"), 2);
    EXPECT_EQ(zdtest::readFile(folder.path() / "java_goods.properties"), fileBefore);
    // A fresh read shows that the saved balances agree with those seen before it.
    reopen();
    EXPECT_EQ(coins(), 299);
    EXPECT_EQ(held("HEADSTART"), 2);
}

// Removing 2 of 1 missile or 100001 of 100000 coins would go below zero, and a negative amount is
// refused rather than treated as a removal. FUEL_RECHARGE takes 4 but not 5, and a purchase on top
// of 4 is refused too.
TEST_F(JniGoodsInventoryTest, ChangesPastTheLimitsAreOutOfRange) {
    ASSERT_EQ(goods->addCurrencyAmount(kCoins, 100000), GoodsStatus::Ok);
    ASSERT_EQ(goods->addGoodAmount("MISSILE_TIME", 1), GoodsStatus::Ok);
    EXPECT_EQ(goods->removeGoodAmount("MISSILE_TIME", 2), GoodsStatus::OutOfRange);
    EXPECT_EQ(goods->removeCurrencyAmount(kCoins, 100001), GoodsStatus::OutOfRange);
    EXPECT_EQ(goods->addCurrencyAmount(kCoins, -5), GoodsStatus::OutOfRange);
    EXPECT_EQ(goods->addGoodAmount("FUEL_RECHARGE", 5), GoodsStatus::OutOfRange);
    ASSERT_EQ(goods->addGoodAmount("FUEL_RECHARGE", 4), GoodsStatus::Ok);
    EXPECT_EQ(goods->buyVirtualGood("FUEL_RECHARGE"), GoodsStatus::OutOfRange);
    // The coins are unchanged, so the purchase refused at the limit did not take its price first.
    EXPECT_EQ(coins(), 100000);
    EXPECT_EQ(held("MISSILE_TIME"), 1);
    EXPECT_EQ(held("FUEL_RECHARGE"), 4);
}

TEST_F(JniGoodsInventoryTest, FailedWriteIsFailedAndChangesNothing) {
    // More than the 300 that HEADSTART costs, so the purchase fails at the write and not for lack
    // of funds.
    ASSERT_EQ(goods->addCurrencyAmount(kCoins, 500), GoodsStatus::Ok);
    // A folder where the new balances file is written first: the write cannot happen.
    std::filesystem::create_directory(folder.path() / "java_goods.properties.tmp");
    // Created before the failing calls, since their log lines are looked for below.
    zdtest::LogCapture log;
    EXPECT_EQ(goods->buyVirtualGood("HEADSTART"), GoodsStatus::Failed);
    EXPECT_EQ(goods->addCurrencyAmount(kCoins, 5), GoodsStatus::Failed);
    EXPECT_TRUE(log.hasLine("GOODS: buyVirtualGood failed in the Java part"));
    EXPECT_TRUE(log.hasLine("GOODS: addCurrencyAmount failed in the Java part"));
    // Read through the same inventory without reopening, so a change kept in spite of the failed
    // write would show here.
    EXPECT_EQ(coins(), 500);
    EXPECT_EQ(held("HEADSTART"), 0);
}

}  // namespace
