/*
 * Tests the coin and goods calls of ZDInventory against the test host's database, together with
 * the coin balance that ZDShared keeps beside it. The fixture notes the balance before a test and
 * puts it back afterwards; in between, setCoins() brings it to a known amount, so the expected
 * sums do not depend on what a new player starts with.
 */
#include "app/zd_inventory.h"

#include <gtest/gtest.h>

#include "app/zd_shared.h"
#include "host_environment.h"
#include "tests/support/log_capture.h"

namespace {

class Inventory : public testing::Test {
protected:
    void SetUp() override { startCoins_ = ZDInventory::getCurrencyBalance(ZDInventory::kCoins).value; }
    void TearDown() override { setCoins(startCoins_); }

    static int coins() { return ZDInventory::getCurrencyBalance(ZDInventory::kCoins).value; }
    static void setCoins(int amount) {
        // The inventory is changed by differences, so the gap is worked out first: going from 40
        // to 100 adds 60, going from 100 to 40 removes 60, and an equal amount changes nothing.
        int now = coins();
        if (now < amount) ZDInventory::addCurrencyAmount(ZDInventory::kCoins, amount - now);
        if (now > amount) ZDInventory::removeCurrencyAmount(ZDInventory::kCoins, now - amount);
    }

    int startCoins_ = 0;
};

TEST_F(Inventory, CashChangesMirrorTheInventory) {
    setCoins(100);
    ZDShared* shared = ZDShared::getInstance();
    shared->increaseCashValue(25);
    shared->decreaseCashValue(10);
    // 100 + 25 - 10 = 115, in the shared copy and in the inventory alike.
    EXPECT_EQ(shared->getCashValue(), 115);
    EXPECT_EQ(coins(), 115);
}

TEST_F(Inventory, RefusedCashChangeKeepsTheCopyTrue) {
    setCoins(50);
    ZDShared* shared = ZDShared::getInstance();
    shared->decreaseCashValue(80);  // more than held
    // The removal is refused as a whole: 80 from 50 neither stops at 0 nor goes negative, and the
    // shared copy must not show the change either.
    EXPECT_EQ(coins(), 50);
    EXPECT_EQ(shared->getCashValue(), 50);
}

TEST_F(Inventory, UnknownGoodIsNotFound) {
    InventoryResult<int> balance = ZDInventory::getGoodBalance("NO_SUCH_GOOD");
    EXPECT_EQ(balance.error, InventoryError::ItemNotFound);
    EXPECT_EQ(balance.value, 0);
    InventoryResult<std::string> name = ZDInventory::getGoodName("NO_SUCH_GOOD");
    EXPECT_EQ(name.error, InventoryError::ItemNotFound);
    EXPECT_EQ(name.value, "");
    EXPECT_EQ(ZDInventory::buyVirtualGood("NO_SUCH_GOOD"), InventoryError::ItemNotFound);
    EXPECT_EQ(ZDShared::getGoodBalanceFromTag(3), 0);
}

TEST_F(Inventory, PurchaseTakesThePriceOrNothing) {
    const int price = ZDInventory::getGoodPriceForCurrency("HEADSTART").value;
    // A price of 0 would make the "one coin short" balance below -1, so the test stops here.
    ASSERT_GT(price, 0);
    const int held = ZDShared::getGoodBalanceFromTag(4);

    setCoins(price - 1);
    zdtest::LogCapture log;
    EXPECT_EQ(ZDInventory::buyVirtualGood("HEADSTART"), InventoryError::InsufficientFunds);
    EXPECT_TRUE(log.hasLine("InventoryError InsufficientFunds: buyVirtualGood HEADSTART"));
    EXPECT_EQ(coins(), price - 1);
    EXPECT_EQ(ZDShared::getGoodBalanceFromTag(4), held);

    // Exactly the price is enough and leaves 0 coins; an empty optional means the purchase
    // succeeded.
    setCoins(price);
    EXPECT_EQ(ZDInventory::buyVirtualGood("HEADSTART"), std::nullopt);
    EXPECT_EQ(coins(), 0);
    EXPECT_EQ(ZDShared::getGoodBalanceFromTag(4), held + 1);
    EXPECT_EQ(ZDInventory::removeGoodAmount("HEADSTART", 1), std::nullopt);
}

TEST_F(Inventory, CatalogueGivesLocalisationKeys) {
    EXPECT_EQ(ZDInventory::getGoodName("MISSILE_TIME").value, "GOOD_MISSILE");
    EXPECT_EQ(ZDInventory::getGoodDescription("MISSILE_TIME").value, "GOOD_MISSILE_DESC");
}

TEST_F(Inventory, MissingInventoryFails) {
    // Goes out of scope before TearDown runs, so the coins are restored through the real
    // inventory.
    ScopedServices none(appTestHost().bridge.get(), nullptr);
    EXPECT_EQ(ZDInventory::getCurrencyBalance(ZDInventory::kCoins).error, InventoryError::Failed);
    EXPECT_EQ(ZDInventory::addGoodAmount("HEADSTART", 1), InventoryError::Failed);
}

}  // namespace
