#pragma once
// The goods inventory's calls under the names the game has always used for them; each is a thin
// call into the player's progress (model/zd_progress.h), which logs a failure as one line and
// reports it as an InventoryError. Reads that fail give 0 or "". Main thread only.

#include <string>

#include "model/zd_goods.h"
#include "model/zd_progress.h"

class ZDInventory {
public:
    static constexpr const char* kCoins = zd::kCoinsId;

    static InventoryResult<int> getCurrencyBalance(const std::string& currencyId) {
        return ZDProgress().currencyBalance(currencyId);
    }
    static InventoryStatus addCurrencyAmount(const std::string& currencyId, int amount) {
        return ZDProgress().addCurrency(currencyId, amount);
    }
    static InventoryStatus removeCurrencyAmount(const std::string& currencyId, int amount) {
        return ZDProgress().removeCurrency(currencyId, amount);
    }

    static InventoryResult<int> getGoodBalance(const std::string& goodId) { return ZDProgress().unitsOf(goodId); }
    static InventoryStatus addGoodAmount(const std::string& goodId, int amount) {
        return ZDProgress().addUnits(goodId, amount);
    }
    static InventoryStatus removeGoodAmount(const std::string& goodId, int amount) {
        return ZDProgress().removeUnits(goodId, amount);
    }

    // Takes the good's price in coins and adds one unit, or changes nothing.
    static InventoryStatus buyVirtualGood(const std::string& goodId) { return ZDProgress().buyUnit(goodId); }
    static InventoryResult<int> getGoodPriceForCurrency(const std::string& goodId,
                                                       const std::string& currencyId = kCoins) {
        return ZDProgress().priceOf(goodId, currencyId);
    }
    // Localisation keys.
    static InventoryResult<std::string> getGoodName(const std::string& goodId) {
        return ZDProgress().nameKeyOf(goodId);
    }
    static InventoryResult<std::string> getGoodDescription(const std::string& goodId) {
        return ZDProgress().descriptionKeyOf(goodId);
    }
};
