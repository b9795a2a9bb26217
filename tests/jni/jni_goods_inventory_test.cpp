// The goods inventory over JNI against the reference Java part, its Java exceptions read back as
// the inventory's statuses.

#include "host/jni/jni_goods_inventory.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "java_test_vm.h"
#include "model/zd_goods.h"
#include "tests/support/game_process.h"
#include "tests/support/log_capture.h"

namespace {

using host::GoodsStatus;

// Drives JniGoodsInventory against the Java part and checks statuses, balances and the
// java_goods.properties file behind them. SetUp opens a scratch data folder and builds an
// inventory on it; reopening the folder makes Java read the balances from disk again, so a test
// can tell stored values from remembered ones. The tests go from plain changes and catalogue
// prices through refusals to damaged files, failed writes and leftover temporary files. The data
// folder has to be open before the inventory is used.
constexpr const char* kCoins = "currency_coins";

// Returns bare names, of folders as well as files, from the top level of the folder. Directory
// order is unspecified, so comparing against a list is dependable for one name at most.
std::vector<std::string> temporaryFilesIn(const std::filesystem::path& data) {
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(data)) {
        const std::string name = entry.path().filename().string();
        if (name.ends_with(".tmp")) found.push_back(name);
    }
    return found;
}

class JniGoodsInventoryTest : public zdtest::JavaDataFolderTest {
protected:
    void SetUp() override {
        JavaDataFolderTest::SetUp();
        // The base SetUp's fatal failure ends that function alone; without this check the VM would
        // be used after a failed start.
        if (HasFatalFailure()) return;
        reopen();
    }
    // The inventory as the next start finds it: balances read afresh from the data folder.
    void reopen() { reopenIn(folder.path()); }
    // The folder is opened before the inventory is built on it. If opening fails, the assertion
    // leaves `goods` as it was.
    void reopenIn(const std::filesystem::path& data) {
        ASSERT_TRUE(host::openJavaDataFolder(vm, data));
        goods = std::make_unique<host::JniGoodsInventory>(vm);
    }
    // These two helpers drop the status, so an unknown id would read as 0 just like an empty
    // balance; tests that care about the difference ask for the status.
    int coins() { return goods->getCurrencyBalance(kCoins).value; }
    int held(const char* good) { return goods->getGoodBalance(good).value; }

    std::unique_ptr<host::JniGoodsInventory> goods;
};

TEST_F(JniGoodsInventoryTest, BalancesChangedAreReadBackAndKept) {
    EXPECT_EQ(goods->getCurrencyBalance(kCoins).status, GoodsStatus::Ok);
    EXPECT_EQ(coins(), 0);
    EXPECT_EQ(goods->addCurrencyAmount(kCoins, 1000), GoodsStatus::Ok);
    EXPECT_EQ(goods->removeCurrencyAmount(kCoins, 250), GoodsStatus::Ok);
    EXPECT_EQ(goods->addGoodAmount("MISSILE_TIME", 3), GoodsStatus::Ok);
    EXPECT_EQ(goods->removeGoodAmount("MISSILE_TIME", 1), GoodsStatus::Ok);
    EXPECT_EQ(goods->addGoodAmount("MAGNET_TIME", 2), GoodsStatus::Ok);
    // The sums are checked after reopening, so they come from the file: 1000 - 250 = 750 coins and
    // 3 - 1 = 2 missiles. HEADSTART was never touched and reads 0.
    reopen();
    EXPECT_EQ(coins(), 750);
    EXPECT_EQ(held("MISSILE_TIME"), 2);
    EXPECT_EQ(held("MAGNET_TIME"), 2);
    EXPECT_EQ(held("HEADSTART"), 0);
}

TEST_F(JniGoodsInventoryTest, CatalogueGivesKeysAndPricesByLevel) {
    EXPECT_EQ(goods->getGoodName("MISSILE_TIME").value, "GOOD_MISSILE");
    EXPECT_EQ(goods->getGoodDescription("MISSILE_TIME").value, "GOOD_MISSILE_DESC");
    EXPECT_EQ(goods->getGoodPriceForCurrency("MAGNET_TIME", kCoins).value, 150);
    // Exactly the price, 150, to show that a balance equal to it is enough. The purchase leaves 0
    // coins and raises the level to 1, for which the next price is 500.
    ASSERT_EQ(goods->addCurrencyAmount(kCoins, 150), GoodsStatus::Ok);
    ASSERT_EQ(goods->buyVirtualGood("MAGNET_TIME"), GoodsStatus::Ok);
    EXPECT_EQ(held("MAGNET_TIME"), 1);
    EXPECT_EQ(coins(), 0);
    EXPECT_EQ(goods->getGoodPriceForCurrency("MAGNET_TIME", kCoins).value, 500);
}

// The catalogue is written from the game's table of goods at build time: every good with its keys,
// and every level priced as the game prices it.
TEST_F(JniGoodsInventoryTest, TheCatalogueIsTheGamesTableWithEveryLevelPriced) {
    for (const ZDGood& good : zd::allGoods()) {
        const std::string id(good.id);
        SCOPED_TRACE(id);
        EXPECT_EQ(goods->getGoodName(id).value, good.nameKey);
        EXPECT_EQ(goods->getGoodDescription(id).value, good.descriptionKey);
        // An upgrade is priced at each level from 0 to its last; a good without levels is tried
        // with 0, 1 and 2 units held.
        const int top = good.isUpgrade() ? good.levels : 2;
        for (int held = 0; held <= top; ++held) {
            EXPECT_EQ(goods->getGoodPriceForCurrency(id, kCoins).value, zd::priceForNextUnit(good, held)) << held;
            // No unit is added after the last price, since an upgrade already at its top level
            // would refuse it with OutOfRange.
            if (held < top) {
                ASSERT_EQ(goods->addGoodAmount(id, 1), GoodsStatus::Ok);
            }
        }
    }
}

// An unknown currency and an unknown good give the same status, including a known good priced in a
// currency that does not exist.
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
    for (const auto& c : cases) EXPECT_EQ(c.run(), GoodsStatus::ItemNotFound) << c.call;
    // A failed lookup must still carry an empty text or 0, because callers may read the value
    // without looking at the status.
    EXPECT_EQ(goods->getGoodName("NO_SUCH_GOOD").value, "");
    EXPECT_EQ(goods->getGoodBalance("NO_SUCH_GOOD").value, 0);
}

TEST_F(JniGoodsInventoryTest, PurchaseTakesThePriceAndAddsOneUnit) {
    ASSERT_EQ(goods->addCurrencyAmount(kCoins, 1000), GoodsStatus::Ok);
    EXPECT_EQ(goods->buyVirtualGood("HEADSTART"), GoodsStatus::Ok);
    // HEADSTART costs 50, so 1000 coins become 950, both at once and after reopening.
    EXPECT_EQ(coins(), 950);
    EXPECT_EQ(held("HEADSTART"), 1);
    reopen();
    EXPECT_EQ(coins(), 950);
    EXPECT_EQ(held("HEADSTART"), 1);
}

TEST_F(JniGoodsInventoryTest, PurchaseRefusedForLackOfCoinsChangesNothingOnEitherSide) {
    // One coin short of the price of 50, the closest a refusal can come to succeeding.
    ASSERT_EQ(goods->addCurrencyAmount(kCoins, 49), GoodsStatus::Ok);
    ASSERT_EQ(goods->addGoodAmount("HEADSTART", 2), GoodsStatus::Ok);
    // Kept to compare the stored bytes after the refusal: coins taken without a unit added, or the
    // reverse, would show here even if the balances in memory looked right.
    const std::string fileBefore = zdtest::readFile(folder.path() / "java_goods.properties");

    EXPECT_EQ(goods->buyVirtualGood("HEADSTART"), GoodsStatus::InsufficientFunds);
    EXPECT_EQ(coins(), 49);
    EXPECT_EQ(held("HEADSTART"), 2);
    EXPECT_EQ(zdtest::readFile(folder.path() / "java_goods.properties"), fileBefore);
    reopen();
    EXPECT_EQ(coins(), 49);
    EXPECT_EQ(held("HEADSTART"), 2);
}

TEST_F(JniGoodsInventoryTest, ChangesPastTheLimitsAreOutOfRange) {
    ASSERT_EQ(goods->addCurrencyAmount(kCoins, 100000), GoodsStatus::Ok);
    ASSERT_EQ(goods->addGoodAmount("MISSILE_TIME", 1), GoodsStatus::Ok);
    EXPECT_EQ(goods->removeGoodAmount("MISSILE_TIME", 2), GoodsStatus::OutOfRange);
    EXPECT_EQ(goods->removeCurrencyAmount(kCoins, 100001), GoodsStatus::OutOfRange);
    // A negative amount is refused, not treated as a removal.
    EXPECT_EQ(goods->addCurrencyAmount(kCoins, -5), GoodsStatus::OutOfRange);
    // FUEL_RECHARGE stops at 4. Adding 5 is refused as a whole, not cut down to 4, which is why
    // the following addition of 4 still fits.
    EXPECT_EQ(goods->addGoodAmount("FUEL_RECHARGE", 5), GoodsStatus::OutOfRange);
    ASSERT_EQ(goods->addGoodAmount("FUEL_RECHARGE", 4), GoodsStatus::Ok);
    // With 100000 coins at hand, the refusal can come only from the level limit, and the balance
    // below shows that nothing was charged.
    EXPECT_EQ(goods->buyVirtualGood("FUEL_RECHARGE"), GoodsStatus::OutOfRange);
    EXPECT_EQ(coins(), 100000);
    EXPECT_EQ(held("MISSILE_TIME"), 1);
    EXPECT_EQ(held("FUEL_RECHARGE"), 4);
}

// A count a damaged or hand-edited file holds is read as the SQLite host reads one: its leading
// digits, at most the 64-bit top, clamped to what a count can be, with one line naming the item.
// The file is copied aside before anything is written over it.
TEST_F(JniGoodsInventoryTest, DamagedCountsAreReadAsTheNearestValidOneAndTheFileKeptAside) {
    const struct {
        const char* stored;
        const char* id;
        int expected;
        const char* logged;
    } cases[] = {
        {"currency.currency_coins=5000x", kCoins, 5000,
         "GOODS: currency_coins holds \"5000x\" where a count belongs; read as 5000"},
        {"currency.currency_coins=99999999999999999999", kCoins, INT_MAX,
         "GOODS: currency_coins holds \"99999999999999999999\" where a count belongs; read as 2147483647"},
        {"currency.currency_coins=-5000000000", kCoins, 0,
         "GOODS: currency_coins holds -5000000000, outside 0 to 2147483647; read as 0"},
        {"good.HEADSTART=99999999999", "HEADSTART", INT_MAX,
         "GOODS: HEADSTART holds 99999999999, outside 0 to 2147483647; read as 2147483647"},
        {"good.MISSILE_TIME=2.5", "MISSILE_TIME", 2, "GOODS: MISSILE_TIME holds \"2.5\" where a count belongs; read as 2"},
        {"good.MAGNET_TIME=\\u001b[2Jlots", "MAGNET_TIME", 0,
         "GOODS: MAGNET_TIME holds \"\\x1b[2Jlots\" where a count belongs; read as 0"},
    };
    int round = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        // A folder of its own for each case, named 1, 2 and so on, so no earlier balances or
        // .damaged copy can affect the next one.
        const std::filesystem::path data = folder.path() / std::to_string(++round);
        const std::filesystem::path file = data / "java_goods.properties";
        std::filesystem::create_directory(data);
        const std::string original = std::string(c.stored) + "\n";
        std::ofstream(file) << original;
        // The string_view makes this compare the characters; two plain pointers would be compared
        // by address.
        const auto balance = [&] { return std::string_view(c.id) == kCoins ? coins() : held(c.id); };

        zdtest::JavaOutputCapture output;
        reopenIn(data);
        EXPECT_EQ(balance(), c.expected);
        // Taken after the balance has been read, so a second report on reading would show up as an
        // extra line.
        EXPECT_EQ(output.take(), (std::vector<std::string>{
                                     c.logged, "JAVA: \"" + file.string() + "\" holds damaged numbers; the file kept as \"" +
                                                   file.string() + ".damaged\""}));
        EXPECT_EQ(zdtest::readFile(data / "java_goods.properties.damaged"), original);

        // The next write keeps the count as it was read; the damaged file stays aside.
        ASSERT_EQ(goods->addGoodAmount("FUEL_RECHARGE", 1), GoodsStatus::Ok);
        zdtest::JavaOutputCapture quiet;
        reopenIn(data);
        EXPECT_EQ(balance(), c.expected);
        EXPECT_EQ(held("FUEL_RECHARGE"), 1);
        // The write stored the corrected number, so this opening has nothing to report and the
        // copy aside is not replaced.
        EXPECT_EQ(quiet.take(), std::vector<std::string>{});
        EXPECT_EQ(zdtest::readFile(data / "java_goods.properties.damaged"), original);
    }
}

TEST_F(JniGoodsInventoryTest, FailedWriteIsFailedAndChangesNothing) {
    // More than HEADSTART's price of 50, so the purchase below gets as far as writing instead of
    // ending in InsufficientFunds.
    ASSERT_EQ(goods->addCurrencyAmount(kCoins, 500), GoodsStatus::Ok);
    // A folder, not empty, where the balances file belongs: the new file cannot take its place.
    std::filesystem::remove(folder.path() / "java_goods.properties");
    // Writing a file beneath that name turns java_goods.properties into a folder with something in
    // it, which a file cannot replace.
    folder.write("java_goods.properties/in_the_way", "");
    zdtest::LogCapture log;
    EXPECT_EQ(goods->buyVirtualGood("HEADSTART"), GoodsStatus::Failed);
    EXPECT_EQ(goods->addCurrencyAmount(kCoins, 5), GoodsStatus::Failed);
    EXPECT_TRUE(log.hasLine("GOODS: buyVirtualGood failed in the Java part"));
    EXPECT_TRUE(log.hasLine("GOODS: addCurrencyAmount failed in the Java part"));
    // Read without reopening: the Java part must also undo the change in memory, or 450 or 505
    // coins would show here.
    EXPECT_EQ(coins(), 500);
    EXPECT_EQ(held("HEADSTART"), 0);
    EXPECT_EQ(temporaryFilesIn(folder.path()), std::vector<std::string>{}) << "a failed write leaves nothing behind";
}

// Each write has a temporary file of its own: what another game or a crash left under any name
// cannot stop it, and leftovers of a crash go at the next start.
TEST_F(JniGoodsInventoryTest, TemporaryFilesLeftBehindStopNoWrite) {
    // A folder occupies the plain temporary name and a file with a number in its name stands for a
    // crash's leftover. Its 99 coins must not be taken for a balance.
    std::filesystem::create_directory(folder.path() / "java_goods.properties.tmp");
    folder.write("java_goods.properties.4815162342.tmp", "currency.currency_coins=99\n");
    EXPECT_EQ(goods->addCurrencyAmount(kCoins, 1000), GoodsStatus::Ok);
    EXPECT_EQ(goods->buyVirtualGood("HEADSTART"), GoodsStatus::Ok);
    zdtest::ScratchDir elsewhere;
    // Opening another folder makes the Java part leave this one, so the reopening that follows
    // counts as a new start and clears leftovers.
    ASSERT_TRUE(host::openJavaDataFolder(vm, elsewhere.path()));  // as the game ends
    reopen();
    // 1000 - 50 = 950, which shows that both writes went through and the leftover's 99 was
    // ignored.
    EXPECT_EQ(coins(), 950);
    EXPECT_EQ(held("HEADSTART"), 1);
    // The folder is not a file this game wrote; only files are cleared away.
    EXPECT_EQ(temporaryFilesIn(folder.path()), std::vector<std::string>{"java_goods.properties.tmp"});
}

}  // namespace
