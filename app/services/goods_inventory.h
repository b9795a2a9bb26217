#pragma once
// The goods inventory: the coin balance, the balance of each good and the catalogue of goods.
// Calls are synchronous, on the main thread; balances persist across runs.

#include <string>

namespace host {

enum class GoodsStatus {
    Ok,
    ItemNotFound,       // unknown good or currency id
    InsufficientFunds,  // buyVirtualGood only: the coins do not cover the price; nothing changed
    OutOfRange,         // the change would take a balance below 0, an upgrade past its top level or an
                        // amount past the int range, or the amount is negative; nothing changed
    Failed,             // the store itself failed (storage error); nothing changed
};

template <class T>
struct GoodsResult {
    GoodsStatus status = GoodsStatus::Ok;
    T value{};
    bool ok() const { return status == GoodsStatus::Ok; }
};

class GoodsInventory {
public:
    virtual ~GoodsInventory() = default;

    virtual GoodsResult<int> getCurrencyBalance(const std::string& currencyId) = 0;
    virtual GoodsStatus addCurrencyAmount(const std::string& currencyId, int amount) = 0;
    virtual GoodsStatus removeCurrencyAmount(const std::string& currencyId, int amount) = 0;

    virtual GoodsResult<int> getGoodBalance(const std::string& goodId) = 0;
    virtual GoodsStatus addGoodAmount(const std::string& goodId, int amount) = 0;
    virtual GoodsStatus removeGoodAmount(const std::string& goodId, int amount) = 0;

    // Takes the good's price from "currency_coins" and adds one unit, in one step.
    virtual GoodsStatus buyVirtualGood(const std::string& goodId) = 0;
    virtual GoodsResult<int> getGoodPriceForCurrency(const std::string& goodId, const std::string& currencyId) = 0;
    // Localisation keys, such as "GOOD_MISSILE" and "GOOD_MISSILE_DESC".
    virtual GoodsResult<std::string> getGoodName(const std::string& goodId) = 0;
    virtual GoodsResult<std::string> getGoodDescription(const std::string& goodId) = 0;
};

}  // namespace host
