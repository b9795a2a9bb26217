/*
 * Runs the settings bridge and the goods inventory against a real SQLite database in a scratch
 * folder, and checks what they store, refuse and log. Both services work on one open database,
 * which must outlive them, so closing goes from services to database. Balances and settings are
 * written through the services, while some tests use SQL directly to plant damaged values or to
 * read rows back. The later tests turn to the files themselves: their modes, corrupt contents,
 * links and FIFOs in their place, and how the log names them.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include "engine/services/key_value_store.h"
#include "host/shared/game_database.h"
#include "host/shared/game_services.h"
#include "host/shared/sqlite_app_bridge.h"
#include "host/shared/sqlite_goods_inventory.h"
#include "model/zd_goods.h"
#include "tests/support/log_capture.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/windows_skips.h"

namespace {

using host::GoodsStatus;

// Gives each test a new database with both services on it. The helpers open, reopen and giveCoins
// assert inside themselves, and a failed ASSERT leaves only the helper, not the test that called
// it.
class SqliteServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(folder.path().empty());
        open();
    }

    void open() {
        db = host::openGameDatabase(folder.path());
        ASSERT_NE(db, nullptr);
        // Takes the place of the system's browser: the link is written down and reported as
        // opened, so a test can tell whether the bridge let it through.
        bridge = host::SqliteAppBridge::create(*db, [this](const std::string& url) {
            openedLinks.push_back(url);
            return true;
        });
        goods = host::SqliteGoodsInventory::create(*db);
        ASSERT_NE(bridge, nullptr);
        ASSERT_NE(goods, nullptr);
    }

    // Releases the services before the database they were created on, then opens the same folder
    // again. What is read afterwards can only have come from disk.
    void reopen() {
        goods.reset();
        bridge.reset();
        db.reset();
        open();
    }

    void giveCoins(int coins) { ASSERT_EQ(goods->addCurrencyAmount("currency_coins", coins), GoodsStatus::Ok); }
    int coins() { return goods->getCurrencyBalance("currency_coins").value; }
    // Drops the status and keeps the value, which is 0 for an unknown id; tests that care about
    // the difference call getGoodBalance themselves.
    int held(const std::string& id) { return goods->getGoodBalance(id).value; }
    int price(const std::string& id) { return goods->getGoodPriceForCurrency(id, "currency_coins").value; }

    zdtest::ScratchDir folder;
    // Declared after the folder and before the services, since members are destroyed in reverse:
    // the services go first, then the database, then the folder it lies in.
    std::unique_ptr<host::SqliteDatabase> db;
    std::unique_ptr<host::SqliteAppBridge> bridge;
    std::unique_ptr<host::SqliteGoodsInventory> goods;
    std::vector<std::string> openedLinks;
};

TEST_F(SqliteServicesTest, MissingSettingsReadAsEmptyAndZero) {
    // The optional must hold a value: a key never written reads as a default, which is not the
    // same as a failed read.
    EXPECT_EQ(bridge->getString("FIRST_LAUNCH"), std::optional<std::string>(""));
    EXPECT_EQ(bridge->getInt("BEST_SCORE"), std::optional<int>(0));
}

TEST_F(SqliteServicesTest, SettingsRoundTripAndOverwrite) {
    ASSERT_TRUE(bridge->setString("AIRPLANE_LOCKED", "0,1,1,1,1,1,1,1,1"));
    ASSERT_TRUE(bridge->setInt("BEST_SCORE", 1234));
    // A second write to the key replaces the first, and a smaller number is kept just as well:
    // nothing here treats BEST_SCORE as a maximum.
    ASSERT_TRUE(bridge->setInt("BEST_SCORE", 7));
    ASSERT_TRUE(bridge->setString("FIRST_LAUNCH", ""));
    EXPECT_EQ(bridge->getString("AIRPLANE_LOCKED"), "0,1,1,1,1,1,1,1,1");
    EXPECT_EQ(bridge->getInt("BEST_SCORE"), 7);
    EXPECT_EQ(bridge->getString("FIRST_LAUNCH"), "");
    // Strings and integers are separate values even under one key.
    ASSERT_TRUE(bridge->setInt("MISSIONS_LEVEL", 3));
    // Only the integer 3 was stored under this key, so its string still reads as never written.
    EXPECT_EQ(bridge->getString("MISSIONS_LEVEL"), "");
}

TEST_F(SqliteServicesTest, KeysAndValuesWithSqlCharactersAreStoredLiterally) {
    // Quotes, a whole SQL statement, printf directives, a wildcard and letters outside ASCII: each
    // would break or change a query built by pasting the key into its text.
    const std::vector<std::string> keys = {
        "it's", "say \"hi\"", "x'); DROP TABLE string_settings; --", "%s%n", "a;b", "100%", "ü-ñ", "",
    };
    for (std::size_t i = 0; i < keys.size(); ++i) {
        // The value repeats its key and the number follows the index, "it's|value" and 10 for the
        // first, so two keys that were mixed up would give a visible mismatch.
        ASSERT_TRUE(bridge->setString(keys[i], keys[i] + "|value"));
        ASSERT_TRUE(bridge->setInt(keys[i], static_cast<int>(i) + 10));
    }
    // Read back in a loop of its own, after the last write, so a write that spilled over onto
    // another key's row is noticed.
    for (std::size_t i = 0; i < keys.size(); ++i) {
        SCOPED_TRACE(keys[i]);
        EXPECT_EQ(bridge->getString(keys[i]), keys[i] + "|value");
        EXPECT_EQ(bridge->getInt(keys[i]), static_cast<int>(i) + 10);
    }
    // The third key begins with x and a quote. Had the quote ended the text early, a row named x
    // could have appeared.
    EXPECT_EQ(bridge->getString("x"), "");
    // Pasted into a query, this id would match every row; bound as a value, it is just the name of
    // a good that does not exist.
    EXPECT_EQ(goods->getGoodBalance("MISSILE_TIME' OR '1'='1").status, GoodsStatus::ItemNotFound);
}

TEST_F(SqliteServicesTest, EverythingPersistsAcrossReopening) {
    ASSERT_TRUE(bridge->setString("CURRENT_MISSIONS", "4,7,1"));
    ASSERT_TRUE(bridge->setInt("MISSION_VALUE_12", 42));
    giveCoins(5000);
    ASSERT_EQ(goods->buyVirtualGood("HEADSTART"), GoodsStatus::Ok);
    ASSERT_EQ(goods->buyVirtualGood("MAGNET_TIME"), GoodsStatus::Ok);
    // Taken after both purchases, so the check below covers the coins that were spent as well as
    // those given.
    const int coinsBefore = coins();

    reopen();

    EXPECT_EQ(bridge->getString("CURRENT_MISSIONS"), "4,7,1");
    EXPECT_EQ(bridge->getInt("MISSION_VALUE_12"), 42);
    EXPECT_EQ(coins(), coinsBefore);
    EXPECT_EQ(held("HEADSTART"), 1);
    EXPECT_EQ(held("MAGNET_TIME"), 1);
}

TEST_F(SqliteServicesTest, BuyingTakesThePriceAndAddsOneUnit) {
    const int cost = price("MISSILE_TIME");
    ASSERT_GT(cost, 0);
    // Two units and five coins over, so the balance left must be exactly 5 whatever the catalogue
    // asks.
    giveCoins(cost * 2 + 5);
    ASSERT_EQ(goods->buyVirtualGood("MISSILE_TIME"), GoodsStatus::Ok);
    ASSERT_EQ(goods->buyVirtualGood("MISSILE_TIME"), GoodsStatus::Ok);
    EXPECT_EQ(held("MISSILE_TIME"), 2);
    EXPECT_EQ(coins(), 5);
    EXPECT_EQ(price("MISSILE_TIME"), cost);  // consumables keep their price
}

TEST_F(SqliteServicesTest, BuyingWithTooFewCoinsChangesNothing) {
    ASSERT_EQ(goods->buyVirtualGood("HEADSTART"), GoodsStatus::InsufficientFunds);  // no coins at all
    // One coin short of the price, the closest a purchase can come and still be refused.
    giveCoins(price("MEGAHEADSTART") - 1);
    const int before = coins();
    EXPECT_EQ(goods->buyVirtualGood("MEGAHEADSTART"), GoodsStatus::InsufficientFunds);
    EXPECT_EQ(coins(), before);
    EXPECT_EQ(held("MEGAHEADSTART"), 0);
    // The same two checks again from disk, so that a refused purchase has left no half of itself
    // in the file.
    reopen();
    EXPECT_EQ(coins(), before);
    EXPECT_EQ(held("MEGAHEADSTART"), 0);
}

TEST_F(SqliteServicesTest, UpgradePricesRiseWithLevelAndStopAtTheTopLevel) {
    giveCoins(1000000);
    std::vector<int> prices;
    for (int level = 0; level < 4; ++level) {
        // The price depends on the level held at the moment, so it is read before the purchase and
        // compared with what the purchase then took.
        prices.push_back(price("FUEL_RECHARGE"));
        const int before = coins();
        ASSERT_EQ(goods->buyVirtualGood("FUEL_RECHARGE"), GoodsStatus::Ok);
        EXPECT_EQ(coins(), before - prices.back());
        EXPECT_EQ(held("FUEL_RECHARGE"), level + 1);
    }
    // Strictly rising: two neighbouring levels at the same price would fail.
    for (std::size_t i = 1; i < prices.size(); ++i) EXPECT_GT(prices[i], prices[i - 1]);

    const int before = coins();
    // All four levels are held, so a fifth is out of range, although plenty of coins should be
    // left; the answer must name the level limit and not the funds.
    EXPECT_EQ(goods->buyVirtualGood("FUEL_RECHARGE"), GoodsStatus::OutOfRange);
    EXPECT_EQ(coins(), before);
    EXPECT_EQ(held("FUEL_RECHARGE"), 4);
    // The top level binds units given for nothing as much as units bought.
    EXPECT_EQ(goods->addGoodAmount("FUEL_RECHARGE", 1), GoodsStatus::OutOfRange);
}

TEST_F(SqliteServicesTest, UnknownIdsFailWithItemNotFound) {
    const std::string unknown = "NO_SUCH_GOOD";
    EXPECT_EQ(goods->getGoodBalance(unknown).status, GoodsStatus::ItemNotFound);
    EXPECT_EQ(goods->addGoodAmount(unknown, 1), GoodsStatus::ItemNotFound);
    EXPECT_EQ(goods->removeGoodAmount(unknown, 1), GoodsStatus::ItemNotFound);
    EXPECT_EQ(goods->buyVirtualGood(unknown), GoodsStatus::ItemNotFound);
    EXPECT_EQ(goods->getGoodPriceForCurrency(unknown, "currency_coins").status, GoodsStatus::ItemNotFound);
    // The good exists here but the currency does not, and the status is the same as for an unknown
    // good.
    EXPECT_EQ(goods->getGoodPriceForCurrency("HEADSTART", "currency_gems").status, GoodsStatus::ItemNotFound);
    EXPECT_EQ(goods->getGoodName(unknown).status, GoodsStatus::ItemNotFound);
    EXPECT_EQ(goods->getGoodDescription(unknown).status, GoodsStatus::ItemNotFound);
    EXPECT_EQ(goods->getCurrencyBalance("currency_gems").status, GoodsStatus::ItemNotFound);
    EXPECT_EQ(goods->addCurrencyAmount("currency_gems", 5), GoodsStatus::ItemNotFound);
    // A failed lookup still carries a value, 0, which is what callers that read only the value
    // will see.
    EXPECT_EQ(goods->getGoodBalance(unknown).value, 0);
}

// Values a damaged or hand-edited file may hold are read as the nearest valid count, with one line
// naming the item, and the next change starts from that count.
TEST_F(SqliteServicesTest, StoredCountsOutsideTheRangeAreClampedAndLogged) {
    // An SQL statement that plants a bad count, the item it concerns, whether that is a currency
    // or a good, the count that should be read and the one line that should be logged.
    struct Case {
        const char* sql;
        const char* id;
        bool currency;
        int expected;
        const char* logged;
    };
    // SQLite does not hold an ordinary column to its declared type, so text and fractions can sit
    // where counts belong. Text without a number reads as 0, 2.5 as 2, a negative number as 0, and
    // 99999999999 as 2147483647, the largest 32-bit int.
    const Case cases[] = {
        {"UPDATE currency_balances SET balance = 'lots' WHERE id = 'currency_coins'", "currency_coins", true, 0,
         "GOODS: currency_coins holds \"lots\" where a count belongs; read as 0"},
        {"UPDATE currency_balances SET balance = -5000000000 WHERE id = 'currency_coins'", "currency_coins", true, 0,
         "GOODS: currency_coins holds -5000000000, outside 0 to 2147483647; read as 0"},
        {"INSERT OR REPLACE INTO goods_balances (id, balance) VALUES ('HEADSTART', 99999999999)", "HEADSTART", false,
         2147483647, "GOODS: HEADSTART holds 99999999999, outside 0 to 2147483647; read as 2147483647"},
        {"INSERT OR REPLACE INTO goods_balances (id, balance) VALUES ('MISSILE_TIME', 2.5)", "MISSILE_TIME", false, 2,
         "GOODS: MISSILE_TIME holds \"2.5\" where a count belongs; read as 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        ASSERT_TRUE(db->execute(c.sql));
        // Set up after the damage is planted and before the one read, so the line compared below
        // comes from that read.
        zdtest::LogCapture log;
        const int value = c.currency ? coins() : held(c.id);
        EXPECT_EQ(value, c.expected);
        EXPECT_EQ(log.lines, std::vector<std::string>{c.logged});
    }
    // Planted again because the second case left a negative number in the same row.
    ASSERT_TRUE(db->execute("UPDATE currency_balances SET balance = 'lots' WHERE id = 'currency_coins'"));
    zdtest::LogCapture quiet;
    giveCoins(30);
    // The damaged balance counted as 0, so 0 + 30 is 30; this read finds the sound number that the
    // addition stored.
    EXPECT_EQ(coins(), 30);
}

TEST_F(SqliteServicesTest, RemovingMoreThanHeldFailsAndKeepsTheBalance) {
    giveCoins(100);
    ASSERT_EQ(goods->addGoodAmount("MISSILE_TIME", 2), GoodsStatus::Ok);
    {
        zdtest::LogCapture log;
        // One more than is held, both here and for the missiles below: a removal is not cut down
        // to what is there but refused whole.
        EXPECT_EQ(goods->removeCurrencyAmount("currency_coins", 101), GoodsStatus::OutOfRange);
        EXPECT_EQ(goods->removeGoodAmount("MISSILE_TIME", 3), GoodsStatus::OutOfRange);
        EXPECT_EQ(log.lines.size(), 2u);  // each refusal is reported
    }
    EXPECT_EQ(coins(), 100);
    EXPECT_EQ(held("MISSILE_TIME"), 2);
    // A negative amount is refused in both directions, so adding cannot be used to take away, nor
    // removing to give.
    EXPECT_EQ(goods->addGoodAmount("MISSILE_TIME", -1), GoodsStatus::OutOfRange);
    EXPECT_EQ(goods->removeCurrencyAmount("currency_coins", -1), GoodsStatus::OutOfRange);
    // With 100 coins held the sum would pass the largest int; it is refused and the balance stays,
    // rather than wrapping or stopping at the maximum.
    EXPECT_EQ(goods->addCurrencyAmount("currency_coins", 2147483647), GoodsStatus::OutOfRange);
    EXPECT_EQ(coins(), 100);
    // Removing exactly what is held is allowed and leaves 0, the lower end of the range.
    EXPECT_EQ(goods->removeGoodAmount("MISSILE_TIME", 2), GoodsStatus::Ok);
    EXPECT_EQ(goods->removeCurrencyAmount("currency_coins", 100), GoodsStatus::Ok);
    EXPECT_EQ(held("MISSILE_TIME"), 0);
    EXPECT_EQ(coins(), 0);
}

TEST_F(SqliteServicesTest, EveryGoodOfTheGameIsInTheCatalogueWithItsKeys) {
    struct Expected {
        const char* id;
        const char* nameKey;
        // True for goods that are bought in levels and stop at four; the others are counted in
        // units.
        bool upgrade;
    };
    const Expected expected[] = {
        {"HEADSTART", "GOOD_HEADSTART", false},
        {"MEGAHEADSTART", "GOOD_MEGAHEADSTART", false},
        {"MAGNET_TIME", "GOOD_MAGNET", true},
        {"MISSILE_TIME", "GOOD_MISSILE", false},
        {"DOUBLE_SPEED_TIME", "GOOD_DOUBLE_SPEED", true},
        {"HEADSTART_TIME", "GOOD_HEADSTART_TIME", true},
        {"MEGAHEADSTART_TIME", "GOOD_MEGAHEADSTART_TIME", true},
        {"FUEL_RECHARGE", "GOOD_FUEL_RECHARGE", true},
        {"com.quorvand.zandrel.facebookbonus", "GOOD_FACEBOOK", false},
        {"MYSTERYBOX", "GOOD_MYSTERYBOX", false},
        {"SKIP_MISSION1", "SKIP_MISSION1", false},
        {"SKIP_MISSION2", "SKIP_MISSION2", false},
        {"SKIP_MISSION3", "SKIP_MISSION3", false},
    };
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.id);
        EXPECT_EQ(goods->getGoodName(e.id).value, e.nameKey);
        // The description's key is built from the name's key, GOOD_MAGNET giving GOOD_MAGNET_DESC,
        // so the table above needs no column for it.
        EXPECT_EQ(goods->getGoodDescription(e.id).value, std::string(e.nameKey) + "_DESC");
        EXPECT_EQ(goods->getGoodBalance(e.id).status, GoodsStatus::Ok);
        ASSERT_TRUE(goods->getGoodPriceForCurrency(e.id, "currency_coins").ok());
        if (e.upgrade) {
            // Four levels in one call reach the top exactly, and one more must fail, so this pins
            // the number of levels from both sides.
            EXPECT_EQ(goods->addGoodAmount(e.id, 4), GoodsStatus::Ok);
            EXPECT_EQ(goods->addGoodAmount(e.id, 1), GoodsStatus::OutOfRange);
        }
    }
    // Compares the counts, so that a good added to the game's table but not to the list above
    // fails here.
    EXPECT_EQ(zd::allGoods().size(), std::size(expected));
}

// The catalogue is written from the game's table of goods: every level priced as the game prices it.
TEST_F(SqliteServicesTest, EveryLevelIsPricedAsTheGamesTableSays) {
    for (const ZDGood& good : zd::allGoods()) {
        const std::string id(good.id);
        SCOPED_TRACE(id);
        // An upgrade is followed to its last level. Other goods have no top, so holding 0, 1 and 2
        // units is taken as a sample.
        const int top = good.isUpgrade() ? good.levels : 2;
        for (int level = 0; level <= top; ++level) {
            EXPECT_EQ(price(id), zd::priceForNextUnit(good, level)) << level;
            // No unit is added after the last price: on an upgrade at its top level that would be
            // refused.
            if (level < top) {
                ASSERT_EQ(goods->addGoodAmount(id, 1), GoodsStatus::Ok);
            }
        }
    }
}

TEST_F(SqliteServicesTest, UsageLogKeepsOneRowPerCall) {
    // The row's time is set inside the call and cannot be known beforehand, so the test only
    // requires it to lie between two clock readings taken around the calls.
    const auto before = std::time(nullptr);
    ASSERT_TRUE(bridge->logUsage("CREDITS", ""));
    ASSERT_TRUE(bridge->logUsage("SKIP_MISSION_2", "2"));
    ASSERT_TRUE(bridge->logUsage("SKIP_MISSION_2", "2"));
    const auto after = std::time(nullptr);

    // Ordered by id, which gives the rows in the order of the calls; their times may well be
    // equal, being whole seconds.
    auto rows = db->prepare("SELECT time, event, value FROM usage_log ORDER BY id");
    std::vector<std::pair<std::string, std::string>> seen;
    while (rows.step() == host::SqliteStatement::Step::Row) {
        EXPECT_GE(rows.columnInt64(0), before);
        EXPECT_LE(rows.columnInt64(0), after);
        seen.emplace_back(rows.columnText(1), rows.columnText(2));
    }
    // The same event with the same value appears twice, so logging must add a row and not replace
    // the earlier one.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"CREDITS", ""}, {"SKIP_MISSION_2", "2"}, {"SKIP_MISSION_2", "2"}};
    EXPECT_EQ(seen, expected);
}

TEST_F(SqliteServicesTest, DeviceRegistrationCountsAndKeepsTheFirstTime) {
    ASSERT_TRUE(bridge->registerDevice());
    std::int64_t firstTime = 0;
    {
        // Kept in a block of its own so that the statement is gone before reopen closes the
        // database it was prepared on.
        auto first = db->prepare("SELECT first_registered FROM device_registration");
        ASSERT_EQ(first.step(), host::SqliteStatement::Step::Row);
        firstTime = first.columnInt64(0);
    }
    reopen();
    ASSERT_TRUE(bridge->registerDevice());
    // The second registration comes through a new connection, and a single row must hold both
    // facts: the time of the first and a count of 2.
    auto row = db->prepare("SELECT first_registered, registration_count FROM device_registration");
    ASSERT_EQ(row.step(), host::SqliteStatement::Step::Row);
    EXPECT_EQ(row.columnInt64(0), firstTime);
    EXPECT_EQ(row.columnInt64(1), 2);
}

TEST_F(SqliteServicesTest, OnlyWebLinksAreOpened) {
    struct Case {
        const char* url;
        bool opens;
    };
    const Case cases[] = {
        {"http://example.com/zandrel", true},
        {"HTTPS://example.com/page?a=1&b=2", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"example.com", false},
        {"https://", false},
        {"https:///path", false},
        {"https://example.com/a b", false},
        {"https://example.com/\n--option", false},
        {"", false},
        {" https://example.com", false},
    };
    zdtest::LogCapture log;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        // Emptied for each link, so the size below is 1 or 0 for this link alone.
        openedLinks.clear();
        EXPECT_EQ(bridge->openURL(c.url), c.opens);
        // The return value alone is not enough: a refused link must not have reached the opener at
        // all.
        EXPECT_EQ(openedLinks.size(), c.opens ? 1u : 0u);
    }
    // One of the refused links contains a line break, and quoting it raw would split its log entry
    // in two.
    for (const auto& line : log.lines) EXPECT_EQ(line.find('\n'), std::string::npos);
}

std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Finds the databases that were moved aside. The -wal and -shm companions that may go with them
// are left out, so each damaged database counts once.
std::vector<std::filesystem::path> asideFiles(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("zandrel.db.corrupt-") && !name.ends_with("-wal") && !name.ends_with("-shm")) {
            found.push_back(entry.path());
        }
    }
    return found;
}

// Follows links, so it gives the mode of the file behind one. The mask keeps the permission bits
// only.
std::filesystem::perms modeOf(const std::filesystem::path& path) {
    return std::filesystem::status(path).permissions() & std::filesystem::perms::all;
}

// The saved progress is private whatever the umask, also after the player made the file read-only.
TEST_F(SqliteServicesTest, DataFolderAndDatabaseFilesArePrivate) {
    ZD_SKIP_ON_WINDOWS(zdtest::kNoModesOnWindows);
    using std::filesystem::perms;
    // A folder that does not exist yet, so that its mode is the one the open gives it.
    const std::filesystem::path data = folder.path() / "data";
    // With a mask of 0 nothing is taken away from the modes that are asked for, so files made with
    // the usual wide defaults would be seen here. The mask belongs to the whole process, hence the
    // saved value.
    const mode_t savedMask = ::umask(0);
    // The first round makes the files and the second meets a database file with mode 0444, which
    // must be brought back to 0600 and still take a new score.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        auto game = host::openGameDatabase(data);
        ASSERT_NE(game, nullptr);
        auto settings = host::SqliteAppBridge::create(*game, [](const std::string&) { return true; });
        // The write comes before the modes are checked, and the database stays open, so that the
        // -wal and -shm files exist to be looked at.
        ASSERT_TRUE(settings->setInt("BEST_SCORE", 10 + round));
        EXPECT_EQ(modeOf(data), perms::owner_all);
        for (const char* name : {"zandrel.db", "zandrel.db-wal", "zandrel.db-shm"}) {
            EXPECT_EQ(modeOf(data / name), perms::owner_read | perms::owner_write) << name;
        }
        settings.reset();
        game.reset();
        std::filesystem::permissions(data / "zandrel.db", perms::owner_read | perms::group_read | perms::others_read);
    }
    ::umask(savedMask);
}

TEST_F(SqliteServicesTest, CorruptDatabaseIsMovedAsideAndAFreshOneWorks) {
    // The fixture's own database is closed first, since its file is about to be overwritten.
    goods.reset();
    bridge.reset();
    db.reset();
    // Two pages' worth of one letter: large enough to pass for a database by size, but without the
    // header that every SQLite file begins with.
    const std::string garbage(8192, 'Z');
    // The second round damages the new database in the same way, so the file moved aside has to
    // find a name that the first has not taken.
    for (int round = 0; round < 2; ++round) {
        {
            std::ofstream out(folder.path() / "zandrel.db", std::ios::binary | std::ios::trunc);
            out << garbage;
        }
        zdtest::LogCapture log;
        open();
        // One line tells the whole story of the recovery; the fresh database is made without a
        // complaint of its own.
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_TRUE(log.contains("moved aside")) << log.lines[0];
        ASSERT_TRUE(bridge->setInt("BEST_SCORE", 99));
        EXPECT_EQ(bridge->getInt("BEST_SCORE"), 99);
        // Coins start from nothing in the new database: nothing is carried over from the damaged
        // one.
        EXPECT_EQ(coins(), 0);
        goods.reset();
        bridge.reset();
        db.reset();
    }
    // Both damaged files are kept, each under its own name, with their bytes untouched.
    const auto aside = asideFiles(folder.path());
    ASSERT_EQ(aside.size(), 2u);
    for (const auto& file : aside) EXPECT_EQ(readFile(file), garbage);
    open();
}

// A link among the database's files is never followed: the file it points at keeps its bytes and
// its mode (or is never made), the link stays, and the progress beside it waits for the link to go.
TEST_F(SqliteServicesTest, ALinkAmongTheDatabaseFilesIsRefusedAndNothingOutsideIsTouched) {
    ZD_SKIP_ON_WINDOWS(zdtest::kNoSymlinksOnWindows);
    using std::filesystem::perms;
    // The file name the link takes, whether a database with a saved score is already there, and
    // whether the link leads to an existing file or to nothing.
    struct Case {
        const char* name;
        bool progressBefore;
        bool pointsAtAFile;
    };
    // A link in place of the database itself is tried with and without a target. The three
    // companion names are tried beside a real database, whose score must survive the refusal.
    const Case cases[] = {
        {"zandrel.db", false, true},        {"zandrel.db", false, false},       {"zandrel.db-wal", true, true},
        {"zandrel.db-shm", true, true},     {"zandrel.db-journal", true, true},
    };
    const std::string theirs(5000, 'T');
    // Mode 0644, wider than the 0600 the database files are given, so a change of mode made
    // through the link would show.
    const perms theirMode = perms::owner_read | perms::owner_write | perms::group_read | perms::others_read;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.pointsAtAFile ? "" : ", dangling"));
        zdtest::ScratchDir scratch;
        const std::filesystem::path data = scratch / "data";
        const std::filesystem::path outside = scratch / "outside";
        if (c.progressBefore) {
            // Lives only in this block: the database must be closed before the link is made,
            // because create_symlink fails on a name that is still taken.
            auto before = host::openGameDatabase(data);
            ASSERT_NE(before, nullptr);
            ASSERT_TRUE(host::SqliteAppBridge::create(*before, nullptr)->setInt("BEST_SCORE", 77));
        }
        // Needed where no database was made before; on a folder that already exists it does
        // nothing.
        std::filesystem::create_directories(data);
        if (c.pointsAtAFile) {
            scratch.write("outside", theirs);
            std::filesystem::permissions(outside, theirMode);
        }
        const std::filesystem::path link = data / c.name;
        std::filesystem::create_symlink(outside, link);
        {
            zdtest::LogCapture log;
            EXPECT_EQ(host::openGameDatabase(data), nullptr);
            // The folder is named as it really is.
            const std::filesystem::path named = std::filesystem::canonical(data) / c.name;
            EXPECT_EQ(log.lines, std::vector<std::string>{"DATABASE: " + named.string() +
                                                          " is a symbolic link, which is not followed"});
        }
        EXPECT_TRUE(std::filesystem::is_symlink(link));
        if (c.pointsAtAFile) {
            EXPECT_EQ(readFile(outside), theirs);
            EXPECT_EQ(modeOf(outside), theirMode);
        } else {
            // Opening a dangling link for writing would create its target, so the name outside
            // must still be missing. symlink_status looks at the name itself.
            EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(outside)));
        }
        // Removes the link and not the file it leads to, after which the folder opens normally.
        std::filesystem::remove(link);
        auto after = host::openGameDatabase(data);
        ASSERT_NE(after, nullptr);
        // The score saved before the link appeared is back at 77; where nothing had been saved,
        // the new database reads 0.
        EXPECT_EQ(host::SqliteAppBridge::create(*after, nullptr)->getInt("BEST_SCORE"), c.progressBefore ? 77 : 0);
    }
}

// A FIFO in place of a journal would hold the open for good; it is refused as a link is.
TEST_F(SqliteServicesTest, AFifoAmongTheDatabaseFilesIsRefused) {
#ifdef _WIN32
    GTEST_SKIP() << zdtest::kNoFifoOnWindows;
#else
    const std::filesystem::path data = folder / "data";
    std::filesystem::create_directory(data);
    const std::filesystem::path fifo = data / "zandrel.db-journal";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Mode 0640 is set with a separate call because mkfifo's own mode is narrowed by the umask.
    const auto mode = std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                      std::filesystem::perms::group_read;
    std::filesystem::permissions(fifo, mode);
    zdtest::LogCapture log;
    EXPECT_EQ(host::openGameDatabase(data), nullptr);
    const std::filesystem::path named = std::filesystem::canonical(data) / "zandrel.db-journal";
    EXPECT_EQ(log.lines, std::vector<std::string>{"DATABASE: " + named.string() + " is not a regular file"});
    // The mode is unchanged, so the refusal came before any attempt to make the file private.
    EXPECT_EQ(modeOf(fifo), mode);
#endif
}

// A data folder reached through a link is the player's choice and is used as any other.
TEST_F(SqliteServicesTest, ADataFolderThatIsALinkIsUsed) {
    ZD_SKIP_ON_WINDOWS(zdtest::kNoSymlinksOnWindows);
    std::filesystem::create_directory(folder / "real");
    // Only the folder is a link here, in contrast to the refused cases, where one of the files
    // inside it was.
    std::filesystem::create_directory_symlink(folder / "real", folder / "chosen");
    {
        auto game = host::openGameDatabase(folder / "chosen");
        ASSERT_NE(game, nullptr);
        ASSERT_TRUE(host::SqliteAppBridge::create(*game, nullptr)->setInt("BEST_SCORE", 12));
    }
    // The database must lie in the real folder, which shows that the link was followed and not
    // replaced by a new folder.
    EXPECT_TRUE(std::filesystem::is_regular_file(folder / "real" / "zandrel.db"));
    // A second open through the same link, after the first was closed at the end of its block,
    // finds the score that was saved.
    auto game = host::openGameDatabase(folder / "chosen");
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(host::SqliteAppBridge::create(*game, nullptr)->getInt("BEST_SCORE"), 12);
}

// The data folder's name is the player's own text: the lines naming it quote it, control bytes and
// backslashes escaped, so it reads back as it is.
TEST_F(SqliteServicesTest, LinesNamingTheDataFolderQuoteIt) {
    ZD_SKIP_ON_WINDOWS(zdtest::kNoSymlinksOnWindows);
    // The name holds one backslash and a terminal colour sequence. In the log the backslash is
    // doubled and the escape byte becomes the four characters \x1b, as spelled out in the next
    // constant.
    const std::filesystem::path data = folder / "back\\slash\x1b[31m";
    const std::string quoted = "/back\\\\slash\\x1b[31m";
    // The database lines name the folder with links resolved, so the scratch folder is resolved
    // here too; the quoted part is added as text because it is already escaped.
    const std::string resolved = std::filesystem::canonical(folder.path()).string() + quoted;
    // A damaged database is the way to get a line that names the folder twice, once for the file
    // and once for where it was moved.
    folder.write("back\\slash\x1b[31m/zandrel.db", std::string(8192, 'Z'));
    {
        zdtest::LogCapture log;
        auto fresh = host::openGameDatabase(data);
        ASSERT_NE(fresh, nullptr);
        ASSERT_EQ(log.lines.size(), 1u);
        const std::string line = "DATABASE: " + resolved + "/zandrel.db could not be read; moved aside to " + resolved;
        // Only the start is compared: the text after "corrupt-" is chosen when the file is moved.
        EXPECT_TRUE(log.lines[0].starts_with(line + "/zandrel.db.corrupt-")) << log.lines[0];
    }
    std::filesystem::remove(data / "zandrel.db");
    // A link as the database file makes the open fail, which brings out the other line that names
    // the folder.
    std::filesystem::create_symlink(folder / "elsewhere", data / "zandrel.db");
    zdtest::LogCapture log;
    auto services = host::GameServices::start(data, nullptr);
    // Without a usable database the services still start, so the game can be played with its
    // progress unsaved.
    ASSERT_NE(services, nullptr);
    services.reset();
    engine::KeyValueStore::shared().open("");
    // This line gives the folder as it was passed in, escaped but with links unresolved, unlike
    // the database lines above.
    EXPECT_TRUE(log.hasLine("DATABASE: progress of this run will not be saved (no usable database in " +
                            folder.path().string() + quoted + ")"))
        << ::testing::PrintToString(log.lines);
}

}  // namespace
