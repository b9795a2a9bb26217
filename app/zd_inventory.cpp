/*
 * Wraps the host's goods inventory for the game. Changes go through act() and reads through
 * query(); both turn the host's status into an InventoryError and hand it to report(), which does
 * the logging. The public methods supply the name for the log line, the id and a lambda with the
 * host call. The lambda runs before its wrapper returns, so it can capture the parameters by
 * reference.
 */
#include "app/zd_inventory.h"

#include "app/services/goods_inventory.h"
#include "app/services/host_services.h"
#include "engine/core/log.h"

namespace {

// Ok becomes an empty optional, the game's sign of success. A value outside the enum runs past the
// switch and counts as Failed.
std::optional<InventoryError> toError(host::GoodsStatus status) {
    switch (status) {
        case host::GoodsStatus::Ok: return std::nullopt;
        case host::GoodsStatus::ItemNotFound: return InventoryError::ItemNotFound;
        case host::GoodsStatus::InsufficientFunds: return InventoryError::InsufficientFunds;
        case host::GoodsStatus::OutOfRange: return InventoryError::OutOfRange;
        case host::GoodsStatus::Failed: return InventoryError::Failed;
    }
    return InventoryError::Failed;
}

// Hands back the error it was given, so a caller can log and return in one expression. A purchase
// of good "x" without enough coins logs "InventoryError InsufficientFunds: buyVirtualGood x";
// success logs nothing.
InventoryStatus report(const char* operation, const std::string& id, std::optional<InventoryError> error) {
    if (error) engine::log("InventoryError %s: %s %s", inventoryErrorName(*error), operation, id.c_str());
    return error;
}

// Runs one inventory call, or reports Failed when the host gave the game no inventory.
template <class Call>
InventoryStatus act(const char* operation, const std::string& id, Call call) {
    host::GoodsInventory* goods = zd::hostServices().goods;
    return report(operation, id, goods ? toError(call(*goods)) : InventoryError::Failed);
}

// T appears only in the result, so callers name it, as in query<int>; Call is deduced from the
// lambda.
template <class T, class Call>
InventoryResult<T> query(const char* operation, const std::string& id, Call call) {
    host::GoodsInventory* goods = zd::hostServices().goods;
    if (!goods) return {T{}, report(operation, id, InventoryError::Failed)};
    host::GoodsResult<T> result = call(*goods);
    std::optional<InventoryError> error = report(operation, id, toError(result.status));
    // On an error the host's value is dropped: a Failed result carrying 7 reaches the game as 0
    // with the error set.
    return {error ? T{} : std::move(result.value), error};
}

}  // namespace

const char* inventoryErrorName(InventoryError error) {
    switch (error) {
        case InventoryError::ItemNotFound: return "ItemNotFound";
        case InventoryError::InsufficientFunds: return "InsufficientFunds";
        case InventoryError::OutOfRange: return "OutOfRange";
        case InventoryError::Failed: return "Failed";
    }
    return "Failed";
}

InventoryResult<int> ZDInventory::getCurrencyBalance(const std::string& currencyId) {
    return query<int>("getCurrencyBalance", currencyId, [&](host::GoodsInventory& g) { return g.getCurrencyBalance(currencyId); });
}

InventoryStatus ZDInventory::addCurrencyAmount(const std::string& currencyId, int amount) {
    return act("addCurrencyAmount", currencyId, [&](host::GoodsInventory& g) { return g.addCurrencyAmount(currencyId, amount); });
}

// ZDShared lowers its own coin copy before this call and relies on the returned error to undo it:
// with 50 coins, taking 80 makes the copy -30, the host answers OutOfRange, and the copy is read
// back as 50.
InventoryStatus ZDInventory::removeCurrencyAmount(const std::string& currencyId, int amount) {
    return act("removeCurrencyAmount", currencyId,
               [&](host::GoodsInventory& g) { return g.removeCurrencyAmount(currencyId, amount); });
}

InventoryResult<int> ZDInventory::getGoodBalance(const std::string& goodId) {
    return query<int>("getGoodBalance", goodId, [&](host::GoodsInventory& g) { return g.getGoodBalance(goodId); });
}

InventoryStatus ZDInventory::addGoodAmount(const std::string& goodId, int amount) {
    return act("addGoodAmount", goodId, [&](host::GoodsInventory& g) { return g.addGoodAmount(goodId, amount); });
}

InventoryStatus ZDInventory::removeGoodAmount(const std::string& goodId, int amount) {
    return act("removeGoodAmount", goodId, [&](host::GoodsInventory& g) { return g.removeGoodAmount(goodId, amount); });
}

// The host takes the coins itself; ZDShared's coin copy is not touched here.
InventoryStatus ZDInventory::buyVirtualGood(const std::string& goodId) {
    return act("buyVirtualGood", goodId, [&](host::GoodsInventory& g) { return g.buyVirtualGood(goodId); });
}

InventoryResult<int> ZDInventory::getGoodPriceForCurrency(const std::string& goodId, const std::string& currencyId) {
    // The log line carries the good's id alone, even when the currency id is the unknown one.
    return query<int>("getGoodPriceForCurrency", goodId,
                      [&](host::GoodsInventory& g) { return g.getGoodPriceForCurrency(goodId, currencyId); });
}

InventoryResult<std::string> ZDInventory::getGoodName(const std::string& goodId) {
    return query<std::string>("getGoodName", goodId, [&](host::GoodsInventory& g) { return g.getGoodName(goodId); });
}

InventoryResult<std::string> ZDInventory::getGoodDescription(const std::string& goodId) {
    return query<std::string>("getGoodDescription", goodId,
                              [&](host::GoodsInventory& g) { return g.getGoodDescription(goodId); });
}
