/*
 * Keeps coin and goods balances in SQLite tables and guards every change to them. create() makes
 * the tables and refreshes the catalogue before it hands out an object, so the other methods rely
 * on both being there. A changing method opens a Transaction, reads the current counts, checks the
 * new ones, then writes and commits; returning before the commit leaves the rollback to the
 * Transaction's destructor. Lookups carry a status beside the value, which keeps a missing row
 * apart from a failed query.
 */
#include "host/shared/sqlite_goods_inventory.h"

#include <algorithm>
#include <climits>

#include "engine/core/log.h"
#include "model/zd_goods.h"

namespace host {
namespace {

using Step = SqliteStatement::Step;

const std::string kCoinCurrencyId = zd::kCoinsId;

// Balances leave this class as int, so a count that passes here survives the later casts. 0 and
// INT_MAX pass; -1 and INT_MAX + 1 do not.
bool inIntRange(std::int64_t value) { return value >= 0 && value <= INT_MAX; }

// A stored count the game cannot hold (text, a negative or a too large number, left by a damaged
// or hand-edited file) is read as the nearest valid count, with one line naming the item.
std::int64_t countAt(const SqliteStatement& query, int column, const std::string& id) {
    const std::int64_t stored = query.columnInt64(column);
    // A stored -5 is read as 0 and 3000000000 as 2147483647. Only the value read is corrected; the
    // row keeps its content until a later change writes a new balance.
    const std::int64_t count = std::clamp<std::int64_t>(stored, 0, INT_MAX);
    if (!query.columnIsInteger(column)) {
        engine::log("GOODS: %s holds \"%s\" where a count belongs; read as %lld", id.c_str(),
                    engine::quotedForLog(query.columnText(column)).c_str(), static_cast<long long>(count));
    } else if (count != stored) {
        engine::log("GOODS: %s holds %lld, outside 0 to %d; read as %lld", id.c_str(), static_cast<long long>(stored),
                    INT_MAX, static_cast<long long>(count));
    }
    return count;
}

}  // namespace

// The inventory keeps a reference to db, so the database must outlive it.
std::unique_ptr<SqliteGoodsInventory> SqliteGoodsInventory::create(SqliteDatabase& db) {
    // std::make_unique cannot reach the private constructor. The unique_ptr frees the object when
    // set-up fails.
    std::unique_ptr<SqliteGoodsInventory> inventory(new SqliteGoodsInventory(db));
    if (!inventory->setUp()) {
        engine::logLine("GOODS: cannot set up the inventory tables");
        return nullptr;
    }
    return inventory;
}

// Runs on every start, so each statement must be harmless when repeated. One transaction covers
// them all, as SQLite can roll back CREATE TABLE too: a failure halfway leaves no partly refreshed
// catalogue.
bool SqliteGoodsInventory::setUp() {
    SqliteDatabase::Transaction transaction(db_);
    if (!transaction.active()) return false;
    if (!db_.execute("CREATE TABLE IF NOT EXISTS currency_balances ("
                     "id TEXT PRIMARY KEY NOT NULL, balance INTEGER NOT NULL)") ||
        !db_.execute("CREATE TABLE IF NOT EXISTS goods_catalogue ("
                     "id TEXT PRIMARY KEY NOT NULL, name_key TEXT NOT NULL, description_key TEXT NOT NULL, "
                     "price INTEGER NOT NULL, level_step INTEGER NOT NULL, max_balance INTEGER NOT NULL)") ||
        !db_.execute("CREATE TABLE IF NOT EXISTS goods_balances ("
                     "id TEXT PRIMARY KEY NOT NULL, balance INTEGER NOT NULL)")) {
        return false;
    }
    // OR IGNORE keeps an existing coin balance; only a new database starts at 0. The row has to be
    // made here because writeCurrencyBalance() updates and never inserts.
    if (!db_.prepare("INSERT OR IGNORE INTO currency_balances (id, balance) VALUES (?, 0)")
             .bind(1, kCoinCurrencyId)
             .run()) {
        return false;
    }
    // Prices follow the game's table of this version; balances are never touched here.
    for (const ZDGood& good : zd::allGoods()) {
        // In the update, excluded stands for the row the insert tried to add. Goods that have left
        // the game's table keep their catalogue row, since nothing here deletes.
        auto upsert = db_.prepare(
            "INSERT INTO goods_catalogue (id, name_key, description_key, price, level_step, max_balance) "
            "VALUES (?, ?, ?, ?, ?, ?) ON CONFLICT(id) DO UPDATE SET name_key = excluded.name_key, "
            "description_key = excluded.description_key, price = excluded.price, "
            "level_step = excluded.level_step, max_balance = excluded.max_balance");
        upsert.bind(1, good.id).bind(2, good.nameKey).bind(3, good.descriptionKey);
        upsert.bind(4, good.price).bind(5, zd::levelStepOf(good)).bind(6, good.levels);
        if (!upsert.run()) return false;
    }
    return transaction.commit();
}

// Also serves callers as the test that a good exists, which goodBalance() cannot tell them.
SqliteGoodsInventory::Lookup<SqliteGoodsInventory::Good> SqliteGoodsInventory::findGood(const std::string& goodId) {
    auto query = db_.prepare(
        "SELECT name_key, description_key, price, level_step, max_balance FROM goods_catalogue WHERE id = ?");
    query.bind(1, goodId);
    switch (query.step()) {
        case Step::Row:
            // Columns are read by their position in the SELECT and fill Good in the order its
            // fields are declared, so all three must change together.
            return {GoodsStatus::Ok,
                    Good{query.columnText(0), query.columnText(1), static_cast<int>(query.columnInt64(2)),
                         static_cast<int>(query.columnInt64(3)), static_cast<int>(query.columnInt64(4))}};
        case Step::Done: return {GoodsStatus::ItemNotFound, {}};
        case Step::Error: break;
    }
    return {GoodsStatus::Failed, {}};
}

// A good without a row has never been held, which is a valid count of 0. An unknown id gives the
// same answer, so callers ask findGood() first.
SqliteGoodsInventory::Lookup<std::int64_t> SqliteGoodsInventory::goodBalance(const std::string& goodId) {
    auto query = db_.prepare("SELECT balance FROM goods_balances WHERE id = ?");
    query.bind(1, goodId);
    switch (query.step()) {
        case Step::Row: return {GoodsStatus::Ok, countAt(query, 0, goodId)};
        case Step::Done: return {GoodsStatus::Ok, 0};
        case Step::Error: break;
    }
    return {GoodsStatus::Failed, 0};
}

// Here a missing row means an unknown currency, unlike in goodBalance(), because set-up makes the
// coin row.
SqliteGoodsInventory::Lookup<std::int64_t> SqliteGoodsInventory::currencyBalance(const std::string& currencyId) {
    auto query = db_.prepare("SELECT balance FROM currency_balances WHERE id = ?");
    query.bind(1, currencyId);
    switch (query.step()) {
        case Step::Row: return {GoodsStatus::Ok, countAt(query, 0, currencyId)};
        case Step::Done: return {GoodsStatus::ItemNotFound, 0};
        case Step::Error: break;
    }
    return {GoodsStatus::Failed, 0};
}

// The first unit of a good has no row yet, hence an insert that turns into an update when the id
// is present.
bool SqliteGoodsInventory::writeGoodBalance(const std::string& goodId, std::int64_t balance) {
    return db_.prepare("INSERT INTO goods_balances (id, balance) VALUES (?, ?) "
                       "ON CONFLICT(id) DO UPDATE SET balance = excluded.balance")
        .bind(1, goodId)
        .bind(2, balance)
        .run();
}

// An UPDATE that matches no row still runs to completion and returns true. Callers must therefore
// have found the row first, within the same transaction.
bool SqliteGoodsInventory::writeCurrencyBalance(const std::string& currencyId, std::int64_t balance) {
    return db_.prepare("UPDATE currency_balances SET balance = ? WHERE id = ?")
        .bind(1, balance)
        .bind(2, currencyId)
        .run();
}

GoodsResult<int> SqliteGoodsInventory::getCurrencyBalance(const std::string& currencyId) {
    const auto balance = currencyBalance(currencyId);
    return {balance.status, static_cast<int>(balance.value)};
}

// Shared by adding and removing; the sign of delta decides. With a balance of 100, a delta of -150
// gives -50, so OutOfRange is returned and nothing is written.
GoodsStatus SqliteGoodsInventory::changeCurrency(const std::string& currencyId, std::int64_t delta) {
    // BEGIN IMMEDIATE takes SQLite's write lock before the balance is read, so no other connection
    // can change it between the read and the write.
    SqliteDatabase::Transaction transaction(db_);
    if (!transaction.active()) return GoodsStatus::Failed;
    const auto balance = currencyBalance(currencyId);
    if (balance.status != GoodsStatus::Ok) return balance.status;
    // Cannot overflow: the balance is at most INT_MAX and both callers pass a delta that came from
    // an int.
    const std::int64_t next = balance.value + delta;
    if (!inIntRange(next)) {
        engine::log("GOODS: %s cannot change by %lld from %lld", currencyId.c_str(), static_cast<long long>(delta),
                    static_cast<long long>(balance.value));
        return GoodsStatus::OutOfRange;
    }
    if (!writeCurrencyBalance(currencyId, next) || !transaction.commit()) return GoodsStatus::Failed;
    return GoodsStatus::Ok;
}

// A negative amount is refused so that adding can never take coins away. Zero passes and writes
// the same balance again.
GoodsStatus SqliteGoodsInventory::addCurrencyAmount(const std::string& currencyId, int amount) {
    if (amount < 0) return GoodsStatus::OutOfRange;
    return changeCurrency(currencyId, amount);
}

GoodsStatus SqliteGoodsInventory::removeCurrencyAmount(const std::string& currencyId, int amount) {
    if (amount < 0) return GoodsStatus::OutOfRange;
    return changeCurrency(currencyId, -static_cast<std::int64_t>(amount));
}

GoodsResult<int> SqliteGoodsInventory::getGoodBalance(const std::string& goodId) {
    // Without this check an unknown good would be reported as Ok with 0 held.
    const auto good = findGood(goodId);
    if (good.status != GoodsStatus::Ok) return {good.status, 0};
    const auto balance = goodBalance(goodId);
    return {balance.status, static_cast<int>(balance.value)};
}

GoodsStatus SqliteGoodsInventory::changeGood(const std::string& goodId, std::int64_t delta) {
    SqliteDatabase::Transaction transaction(db_);
    if (!transaction.active()) return GoodsStatus::Failed;
    const auto good = findGood(goodId);
    if (good.status != GoodsStatus::Ok) return good.status;
    const auto balance = goodBalance(goodId);
    if (balance.status != GoodsStatus::Ok) return balance.status;
    const std::int64_t next = balance.value + delta;
    // The top level itself may be reached: with a top of 5, going from 4 to 5 passes and from 5 to
    // 6 does not. Goods marked kNoTopLevel are bounded by INT_MAX alone.
    const bool pastTop = good.value.maxBalance != zd::kNoTopLevel && next > good.value.maxBalance;
    if (!inIntRange(next) || pastTop) {
        engine::log("GOODS: %s cannot change by %lld from %lld", goodId.c_str(), static_cast<long long>(delta),
                    static_cast<long long>(balance.value));
        return GoodsStatus::OutOfRange;
    }
    if (!writeGoodBalance(goodId, next) || !transaction.commit()) return GoodsStatus::Failed;
    return GoodsStatus::Ok;
}

GoodsStatus SqliteGoodsInventory::addGoodAmount(const std::string& goodId, int amount) {
    if (amount < 0) return GoodsStatus::OutOfRange;
    return changeGood(goodId, amount);
}

GoodsStatus SqliteGoodsInventory::removeGoodAmount(const std::string& goodId, int amount) {
    if (amount < 0) return GoodsStatus::OutOfRange;
    return changeGood(goodId, -static_cast<std::int64_t>(amount));
}

// The top level is tested before the coins, so a complete upgrade gives OutOfRange even when the
// player could not pay for it.
GoodsStatus SqliteGoodsInventory::buyVirtualGood(const std::string& goodId) {
    SqliteDatabase::Transaction transaction(db_);
    if (!transaction.active()) return GoodsStatus::Failed;
    const auto good = findGood(goodId);
    if (good.status != GoodsStatus::Ok) return good.status;
    const auto held = goodBalance(goodId);
    const auto coins = currencyBalance(kCoinCurrencyId);
    if (held.status != GoodsStatus::Ok) return held.status;
    // The coin row is made at set-up; without it the store itself is broken.
    if (coins.status != GoodsStatus::Ok) return GoodsStatus::Failed;

    const Good& g = good.value;
    if (g.maxBalance != zd::kNoTopLevel && held.value >= g.maxBalance) {
        // A complete upgrade would take the coins and give nothing.
        engine::log("GOODS: %s is already at its top level", goodId.c_str());
        return GoodsStatus::OutOfRange;
    }
    // The sum is made in 64 bits, so it is right even at INT_MAX. This limit matters for goods
    // without a top level.
    if (held.value + 1 > INT_MAX) return GoodsStatus::OutOfRange;
    // The price is worked out from the count held before this purchase.
    const int price = zd::priceForNextUnit(g.price, g.levelStep, g.maxBalance, static_cast<int>(held.value));
    // Having exactly the price is enough: 50 coins buy a good at 50 and leave 0.
    if (coins.value < price) return GoodsStatus::InsufficientFunds;

    // If the second write or the commit fails, the coins already taken are put back by the
    // rollback.
    if (!writeCurrencyBalance(kCoinCurrencyId, coins.value - price) ||
        !writeGoodBalance(goodId, held.value + 1) || !transaction.commit()) {
        return GoodsStatus::Failed;
    }
    return GoodsStatus::Ok;
}

// Passes priceForNextUnit() the same arguments as buyVirtualGood(), so the quote matches what a
// purchase takes while the count held stays the same. The top level is not tested here, so Ok does
// not promise that the good can be bought.
GoodsResult<int> SqliteGoodsInventory::getGoodPriceForCurrency(const std::string& goodId,
                                                               const std::string& currencyId) {
    // Goods are priced in coins only; another currency is turned away before any query.
    if (currencyId != kCoinCurrencyId) return {GoodsStatus::ItemNotFound, 0};
    const auto good = findGood(goodId);
    if (good.status != GoodsStatus::Ok) return {good.status, 0};
    const auto held = goodBalance(goodId);
    if (held.status != GoodsStatus::Ok) return {held.status, 0};
    const Good& g = good.value;
    return {GoodsStatus::Ok, zd::priceForNextUnit(g.price, g.levelStep, g.maxBalance, static_cast<int>(held.value))};
}

// Returns the stored name key. When the lookup fails the string is empty and the status tells why.
GoodsResult<std::string> SqliteGoodsInventory::getGoodName(const std::string& goodId) {
    auto good = findGood(goodId);
    return {good.status, std::move(good.value.nameKey)};
}

GoodsResult<std::string> SqliteGoodsInventory::getGoodDescription(const std::string& goodId) {
    auto good = findGood(goodId);
    return {good.status, std::move(good.value.descriptionKey)};
}

}  // namespace host
