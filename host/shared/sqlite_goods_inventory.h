#pragma once
// The goods inventory kept in the game database: the coin balance, the balance of every good and the
// catalogue (written from the game's table of goods, model/zd_goods.h, on every start). Each change is one
// transaction, so a purchase either happens whole or not at all.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/services/goods_inventory.h"
#include "host/shared/sqlite_database.h"

namespace host {

class SqliteGoodsInventory final : public GoodsInventory {
public:
    // nullptr when the tables cannot be set up (the reason is logged).
    static std::unique_ptr<SqliteGoodsInventory> create(SqliteDatabase& db);

    GoodsResult<int> getCurrencyBalance(const std::string& currencyId) override;
    GoodsStatus addCurrencyAmount(const std::string& currencyId, int amount) override;
    GoodsStatus removeCurrencyAmount(const std::string& currencyId, int amount) override;

    GoodsResult<int> getGoodBalance(const std::string& goodId) override;
    GoodsStatus addGoodAmount(const std::string& goodId, int amount) override;
    GoodsStatus removeGoodAmount(const std::string& goodId, int amount) override;

    GoodsStatus buyVirtualGood(const std::string& goodId) override;
    GoodsResult<int> getGoodPriceForCurrency(const std::string& goodId, const std::string& currencyId) override;
    GoodsResult<std::string> getGoodName(const std::string& goodId) override;
    GoodsResult<std::string> getGoodDescription(const std::string& goodId) override;

private:
    struct Good {
        std::string nameKey, descriptionKey;
        int price = 0, levelStep = 0, maxBalance = 0;
    };
    template <class T>
    struct Lookup {
        GoodsStatus status = GoodsStatus::Ok;
        T value{};
    };

    explicit SqliteGoodsInventory(SqliteDatabase& db) : db_(db) {}
    bool setUp();
    Lookup<Good> findGood(const std::string& goodId);
    Lookup<std::int64_t> goodBalance(const std::string& goodId);  // 0 when none was ever held
    Lookup<std::int64_t> currencyBalance(const std::string& currencyId);
    bool writeGoodBalance(const std::string& goodId, std::int64_t balance);
    bool writeCurrencyBalance(const std::string& currencyId, std::int64_t balance);
    GoodsStatus changeCurrency(const std::string& currencyId, std::int64_t delta);
    GoodsStatus changeGood(const std::string& goodId, std::int64_t delta);

    SqliteDatabase& db_;
};

}  // namespace host
