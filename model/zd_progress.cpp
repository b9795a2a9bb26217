/*
 * Carries the player's coins, goods, airplanes, run results and settings between the game and its
 * stores. Inventory calls pass through act() or query(), which turn the host's status into an
 * optional error, where an empty one means success, and log a refusal. Purchases and run results
 * are written in one batch with what they count for, so the results told to the caller are settled
 * only after the batch reports whether it was kept. Moving up a mission level is a separate step
 * that follows a kept purchase.
 */
#include "model/zd_progress.h"

#include <cstdlib>
#include <utility>

#include "app/services/goods_inventory.h"
#include "app/services/host_services.h"
#include "app/services/zd_custom_functions.h"
#include "engine/core/log.h"
#include "engine/core/number_conversions.h"
#include "engine/services/key_value_store.h"
#include "model/zd_airplanes.h"
#include "model/zd_mission.h"
#include "model/zd_missions.h"

namespace {

// --- the inventory's calls --------------------------------------------------------------------------

std::optional<InventoryError> toError(host::GoodsStatus status) {
    // The switch names each status without a default, so a compiler can warn when one is added.
    // The return after it covers a value outside the enum.
    switch (status) {
        case host::GoodsStatus::Ok: return std::nullopt;
        case host::GoodsStatus::ItemNotFound: return InventoryError::ItemNotFound;
        case host::GoodsStatus::InsufficientFunds: return InventoryError::InsufficientFunds;
        case host::GoodsStatus::OutOfRange: return InventoryError::OutOfRange;
        case host::GoodsStatus::Failed: return InventoryError::Failed;
    }
    return InventoryError::Failed;
}

// Hands the error back unchanged, so callers can log and return in one expression. Success logs
// nothing.
InventoryStatus report(const char* operation, const std::string& id, std::optional<InventoryError> error) {
    if (error) engine::log("InventoryError %s: %s %s", inventoryErrorName(*error), operation, id.c_str());
    return error;
}

// Runs one inventory call, or reports Failed when the host gave the game no inventory.
template <class Call>
InventoryStatus act(const char* operation, const std::string& id, Call call) {
    host::GoodsInventory* goods = zd::hostServices().goods;
    // The call runs only when there is an inventory, so the lambdas can take it by reference
    // without a check of their own.
    return report(operation, id, goods ? toError(call(*goods)) : InventoryError::Failed);
}

template <class T, class Call>
InventoryResult<T> query(const char* operation, const std::string& id, Call call) {
    host::GoodsInventory* goods = zd::hostServices().goods;
    // A failed query carries a default value, 0 for a number and an empty text for a string.
    // Callers that must tell a real 0 from a failure have to look at the error.
    if (!goods) return {T{}, report(operation, id, InventoryError::Failed)};
    host::GoodsResult<T> result = call(*goods);
    // The status is read before the value is moved out below, and the value is dropped on error so
    // that no half-valid result reaches the caller.
    std::optional<InventoryError> error = report(operation, id, toError(result.status));
    return {error ? T{} : std::move(result.value), error};
}

// --- what a purchase counts for ------------------------------------------------------------------

// The usage event and the buying mission (0: none) of the goods whose purchase counts for more
// than the unit; upgrades and missiles are only held.
struct PurchaseRecord {
    ZDItemTag tag;
    const char* usageEvent;
    int buyingMission;
};
// A good is matched by its tag, and the first match wins. A new good whose purchase is to be
// counted needs a row here, with 0 as the mission when it serves none.
constexpr PurchaseRecord kPurchaseRecords[] = {
    {ITEM_HEADSTART, "BUY_HEADSTART", kMissionBuyHeadstart},
    {ITEM_MEGAHEADSTART, "BUY_MEGA_HEADSTART", kMissionBuyMegaHeadstart},
    {ITEM_MYSTERYBOX, "BUY_MYSTERY_BOX", 0},
};

const PurchaseRecord* purchaseRecordOf(const ZDGood& good) {
    for (const PurchaseRecord& record : kPurchaseRecords) {
        if (record.tag == good.tag) return &record;
    }
    // Null is an ordinary answer here, and both callers check for it.
    return nullptr;
}

// A skip, or a good a mission counts the buying of, may leave all three missions done.
bool mayFinishMissionLevel(const ZDGood& good) {
    // Buying a head start passes through its mission number, while a mystery box has the mission 0
    // and does not. The null check comes before the field is read.
    const PurchaseRecord* record = purchaseRecordOf(good);
    return good.skippedMissionSlot() != 0 || (record && record->buyingMission != 0);
}

ZDBuyResult buyResultOf(InventoryError refusal) {
    // An out-of-range refusal is told as the last level being reached, so the player sees a reason
    // that fits upgrades.
    switch (refusal) {
        case InventoryError::InsufficientFunds: return ZDBuyResult::TooFewCoins;
        case InventoryError::OutOfRange: return ZDBuyResult::AtLastLevel;
        case InventoryError::ItemNotFound: return ZDBuyResult::UnknownGood;
        case InventoryError::Failed: return ZDBuyResult::RefusedByStore;
    }
    return ZDBuyResult::RefusedByStore;
}

ZdCustomFunctions* settings() { return ZdCustomFunctions::getInstance(); }

void saveSetting(const char* key, int value) {
    settings()->setIntegerForKey(key, value);
    // The flush follows each single setting, so a choice does not wait for a later write to be
    // saved.
    engine::KeyValueStore::shared().flush();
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

int ZDRunResult::scoreAt(int missionLevel) const {
    using engine::saturatingAdd;
    using engine::saturatingMultiply;
    // With distance 1000, 200 coins and level 3, the first part is (1000 + 200) * 3 = 3600; points
    // for targets are added without the level factor. Each step saturates, so a huge run stays at
    // the limit instead of wrapping to a negative score.
    return saturatingAdd(saturatingMultiply(saturatingAdd(distance, coins), missionLevel),
                         saturatingMultiply(missilesOnTarget, kPointsPerTarget));
}

// --- coins and goods ------------------------------------------------------------------------------------

InventoryResult<int> ZDProgress::currencyBalance(const std::string& currencyId) {
    return query<int>("getCurrencyBalance", currencyId,
                      [&](host::GoodsInventory& g) { return g.getCurrencyBalance(currencyId); });
}

InventoryStatus ZDProgress::addCurrency(const std::string& currencyId, int amount) {
    return act("addCurrencyAmount", currencyId,
               [&](host::GoodsInventory& g) { return g.addCurrencyAmount(currencyId, amount); });
}

InventoryStatus ZDProgress::removeCurrency(const std::string& currencyId, int amount) {
    return act("removeCurrencyAmount", currencyId,
               [&](host::GoodsInventory& g) { return g.removeCurrencyAmount(currencyId, amount); });
}

InventoryResult<int> ZDProgress::unitsOf(const std::string& goodId) {
    return query<int>("getGoodBalance", goodId, [&](host::GoodsInventory& g) { return g.getGoodBalance(goodId); });
}

InventoryStatus ZDProgress::addUnits(const std::string& goodId, int amount) {
    return act("addGoodAmount", goodId, [&](host::GoodsInventory& g) { return g.addGoodAmount(goodId, amount); });
}

InventoryStatus ZDProgress::removeUnits(const std::string& goodId, int amount) {
    return act("removeGoodAmount", goodId, [&](host::GoodsInventory& g) { return g.removeGoodAmount(goodId, amount); });
}

InventoryResult<int> ZDProgress::priceOf(const std::string& goodId, const std::string& currencyId) {
    // The log names the good and not the currency, so a refused price has to be traced by the
    // good's id.
    return query<int>("getGoodPriceForCurrency", goodId,
                      [&](host::GoodsInventory& g) { return g.getGoodPriceForCurrency(goodId, currencyId); });
}

InventoryResult<std::string> ZDProgress::nameKeyOf(const std::string& goodId) {
    return query<std::string>("getGoodName", goodId, [&](host::GoodsInventory& g) { return g.getGoodName(goodId); });
}

InventoryResult<std::string> ZDProgress::descriptionKeyOf(const std::string& goodId) {
    return query<std::string>("getGoodDescription", goodId,
                              [&](host::GoodsInventory& g) { return g.getGoodDescription(goodId); });
}

InventoryStatus ZDProgress::buyUnit(const std::string& goodId) {
    return act("buyVirtualGood", goodId, [&](host::GoodsInventory& g) { return g.buyVirtualGood(goodId); });
}

// --- the store ----------------------------------------------------------------------------------------

ZDPurchase ZDProgress::buy(const ZDGood& good) {
    const std::string goodId(good.id);
    // Filled in by the lambda. writeTogether reports only whether the batch was kept, so the
    // inventory's own refusal has to travel out this way.
    InventoryStatus refused;
    // One batch: the coins, the good and what the purchase counts for are kept all together, or
    // none of them when the store cannot keep them or the game is cut short.
    const bool kept = settings()->writeTogether([&] {
        refused = buyUnit(goodId);
        // Counting waits for a successful purchase; otherwise a refused one would log usage and
        // move a mission forward.
        if (!refused) recordPurchase(good);
    });
    // The refusal is checked before kept because it names the exact reason, such as too few coins,
    // where kept can say only that nothing was stored.
    if (refused) return {buyResultOf(*refused)};
    // The store has logged why it kept nothing.
    if (!kept) return {ZDBuyResult::RefusedByStore};
    // Going up a level is a step of its own, told only once the purchase is kept.
    return {ZDBuyResult::Bought, mayFinishMissionLevel(good) && finishMissionLevel()};
}

void ZDProgress::recordPurchase(const ZDGood& good) {
    ZDMissions* missions = ZDMissions::getInstance();
    // Slot 0 means the good is not a skip, so the value serves as both test and slot number.
    if (const int slot = good.skippedMissionSlot()) {
        // A skip is used at once: the mission is done and the good gone.
        settings()->logUsage("SKIP_MISSION_" + std::to_string(slot), std::to_string(slot));
        // The purchase has just added one unit, and this takes it back so that the skip does not
        // stay among the goods held.
        removeUnits(std::string(good.id), 1);
        missions->skipMission(slot);
        return;
    }
    const PurchaseRecord* record = purchaseRecordOf(good);
    // Goods without a record, such as upgrades, end here: the unit bought is all they change.
    if (!record) return;
    settings()->logUsage(record->usageEvent, "");
    // Adds 1 per purchase. It reaches the mission of the current level even when that mission is
    // not among the three drawn.
    if (record->buyingMission != 0) missions->reportValueForMission(record->buyingMission, 1);
}

bool ZDProgress::finishMissionLevel() { return ZDMissions::getInstance()->checkForNextLevel(); }

// --- airplanes and prizes -----------------------------------------------------------------------------

bool ZDProgress::canAfford(const ZDAirplaneData& airplane) {
    // The comparison uses the full price with its fraction: a balance of 1500 does not cover a
    // price of 1500.75.
    return static_cast<float>(coins().value) >= airplane.getPrice();
}

ZDBuyResult ZDProgress::buyAirplane(ZDAirplanes& catalogue, const ZDAirplaneData& airplane) {
    // An airplane already unlocked is turned away before any coins move, so it cannot be paid for
    // twice.
    if (!airplane.isLocked()) return ZDBuyResult::AtLastLevel;
    if (!canAfford(airplane)) return ZDBuyResult::TooFewCoins;
    // A fraction of a price is not charged.
    const int price = static_cast<int>(airplane.getPrice());
    InventoryStatus refused;
    const bool kept = settings()->writeTogether([&] {
        // Coins go first and the unlock depends on them. A price of 1500.75 takes 1500 coins, the
        // fraction having been cut off above.
        refused = spendCoins(price);
        if (!refused) catalogue.unlockAirplane(std::atoi(airplane.getAirplaneID().c_str()));
    });
    // A refused payment and a batch that was not kept end the same way for the player, since
    // neither leaves a bought airplane.
    if (refused || !kept) {
        engine::log("AIRPLANE %s NOT BOUGHT: the coins could not be taken", airplane.getAirplaneID().c_str());
        return ZDBuyResult::RefusedByStore;
    }
    return ZDBuyResult::Bought;
}

bool ZDProgress::checkOrigamiLock(ZDAirplaneData& airplane) { return airplane.checkIfOrigamiIsLocked(); }

void ZDProgress::addOrigamiPiece(int origamiType) {
    // The RefPtr holds the new catalogue until the method returns, so the airplane found in it
    // stays valid while the piece is added.
    engine::RefPtr<ZDAirplanes> airplanes(ZDAirplanes::create());
    airplanes->getAirplaneByOrigamiTypeID(static_cast<float>(origamiType))->increaseOrigamiCaptured(1);
}

// --- runs ----------------------------------------------------------------------------------------------

int ZDProgress::missionLevel() { return ZDMissions::getInstance()->getCurrentLevel(); }

int ZDProgress::bestScore() { return settings()->getIntegerForKey(kBestScoreKey); }

ZDSettlement ZDProgress::settle(const ZDRunResult& run) {
    ZDSettlement settlement;
    // Read once before the batch, so the score and the usage event use the same level.
    settlement.missionLevel = missionLevel();
    settlement.score = run.scoreAt(settlement.missionLevel);
    InventoryStatus creditRefused;
    settlement.kept = settings()->writeTogether([&] {
        reportRunToMissions(run);
        // The old best has to be read before the new score overwrites it, or the comparison below
        // could not succeed.
        const int best = bestScore();
        // A refused credit does not stop the batch: mission progress and a best score are still
        // written, and coinsBanked tells of the refusal.
        creditRefused = creditCoins(run.coins);
        // A score equal to the best is not a new best.
        if (settlement.score > best) {
            settings()->setIntegerForKey(kBestScoreKey, settlement.score);
            settings()->logUsage("PLAY", "NEW_BEST_SCORE", settlement.missionLevel, settlement.score);
            settlement.newBestScore = true;
        }
    });
    // The lambda sets this flag before the outcome of the batch is known, so it has to be taken
    // back when nothing was kept.
    if (!settlement.kept) settlement.newBestScore = false;
    // Coins count as banked only when the inventory took them and the batch was kept; otherwise
    // the result shows 0.
    settlement.coinsBanked = settlement.kept && !creditRefused ? run.coins : 0;
    // Read again after the batch, so the figure shown is the one the store holds and not the one
    // the run hoped for.
    settlement.bestScore = bestScore();
    return settlement;
}

void ZDProgress::reportRunToMissions(const ZDRunResult& run) {
    ZDMissions* missions = ZDMissions::getInstance();
    // Totals add the run to earlier ones, while the one-run missions keep the better value. After
    // runs of 800 and 700, the total grows by 1500 and the one-run value is 800 at the least.
    missions->reportValueForMission(kMissionFlyTotal, run.distance, true);
    missions->reportValueForMission(kMissionFlyOneRun, run.distance, false);
    missions->reportValueForMission(kMissionCollectTotal, run.coins, true);
    missions->reportValueForMission(kMissionCollectOneRun, run.coins, false);
    missions->reportValueForMission(kMissionLaunchMissiles, run.missilesOnTarget, true);
}

// --- settings ----------------------------------------------------------------------------------------

int ZDProgress::controlLayout() { return settings()->getIntegerForKey(kControlsKey); }
void ZDProgress::setControlLayout(int id) { saveSetting(kControlsKey, id); }
void ZDProgress::setDifficulty(int id) { saveSetting(kDifficultyKey, id); }
void ZDProgress::setLanguage(int id) { saveSetting(kLanguageKey, id); }
int ZDProgress::difficulty() { return settings()->getIntegerForKey(kDifficultyKey); }
int ZDProgress::language() { return settings()->getIntegerForKey(kLanguageKey); }
int ZDProgress::chosenAirplane() { return settings()->getIntegerForKey(kChosenAirplaneKey); }

void ZDProgress::chooseAirplane(ZDAirplaneData& airplane, int colour) {
    // The choice is stored by order id, whereas unlocking uses the airplane id; the two must not
    // be swapped. atoi gives 0 for text that is not a number.
    const int order = std::atoi(airplane.getOrderID().c_str());
    // Writing only on a change spares a store write and flush when the same airplane is picked
    // again.
    if (chosenAirplane() != order) saveSetting(kChosenAirplaneKey, order);
    // The colour is compared separately, so a new colour is set even when the airplane stays the
    // same.
    if (airplane.getChosenColorNumber() != colour) airplane.setColorID(std::to_string(colour));
}
