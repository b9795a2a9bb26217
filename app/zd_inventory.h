#pragma once
// The goods inventory as the game uses it: coin and goods balances, purchases and the catalogue
// texts. Every failure is logged here as one line and reported to the caller as an
// InventoryError; reads that fail give 0 or "" so a caller can go on without checking.

#include <optional>
#include <string>

enum class InventoryError {
    ItemNotFound,       // unknown good or currency id
    InsufficientFunds,  // a purchase the coins do not cover; nothing changed
    OutOfRange,         // the change would break a balance's range; nothing changed
    Failed,             // the inventory itself failed or is not there; nothing changed
};

const char* inventoryErrorName(InventoryError error);

template <class T>
struct InventoryResult {
    T value{};
    std::optional<InventoryError> error;
    bool ok() const { return !error; }
};

// An action's outcome: std::nullopt on success.
using InventoryStatus = std::optional<InventoryError>;

class ZDInventory {
public:
    static constexpr const char* kCoins = "currency_coins";

    static InventoryResult<int> getCurrencyBalance(const std::string& currencyId);
    static InventoryStatus addCurrencyAmount(const std::string& currencyId, int amount);
    static InventoryStatus removeCurrencyAmount(const std::string& currencyId, int amount);

    static InventoryResult<int> getGoodBalance(const std::string& goodId);
    static InventoryStatus addGoodAmount(const std::string& goodId, int amount);
    static InventoryStatus removeGoodAmount(const std::string& goodId, int amount);

    // Takes the good's price in coins and adds one unit, or changes nothing.
    static InventoryStatus buyVirtualGood(const std::string& goodId);
    static InventoryResult<int> getGoodPriceForCurrency(const std::string& goodId,
                                                       const std::string& currencyId = kCoins);
    // Localisation keys.
    static InventoryResult<std::string> getGoodName(const std::string& goodId);
    static InventoryResult<std::string> getGoodDescription(const std::string& goodId);
};
