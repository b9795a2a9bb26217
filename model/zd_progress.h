#pragma once
// The player's progress: the one way to the coins, the goods, what a purchase or a run counts for
// in the missions, the best score and the player's settings. It keeps nothing itself: every figure
// is read from the host's services when it is asked for (the goods inventory, and the settings
// store through ZdCustomFunctions), so no copy of a balance can fall out of step with the
// inventory, and any ZDProgress over the installed services is the same progress.
//
// The store's purchase (buy), an airplane's purchase (buyAirplane) and a game over's settlement
// (settle) each change several values in one batch of the settings store: kept all together, or
// none of them when the store cannot keep them or the game is cut short.
//
// Threading: main thread only. Failure: a goods call the inventory refuses, or cannot make because
// the host gave none, is logged as one line ("InventoryError <error>: <call> <id>") and reported as
// an InventoryError; a read that fails gives 0 or "" beside its error.

#include <optional>
#include <string>

#include "model/zd_goods.h"

class ZDAirplaneData;
class ZDAirplanes;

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

// What a finished run brings to its game over.
struct ZDRunResult {
    static constexpr int kPointsPerTarget = 300;

    int distance = 0;
    int coins = 0;
    int missilesOnTarget = 0;

    // (distance + coins) × mission level + kPointsPerTarget for each missile on target, held at
    // the int range: a damaged save or a freak run cannot overflow it.
    int scoreAt(int missionLevel) const;
};

// What a game over kept.
struct ZDSettlement {
    int missionLevel = 0;  // the score's multiplier
    int score = 0;
    int coinsBanked = 0;  // the run's coins, once the inventory and the store have kept them
    int bestScore = 0;    // after the run
    bool newBestScore = false;
    bool kept = false;  // false: the store could not keep the settlement and kept none of it
};

enum class ZDBuyResult {
    Bought,
    TooFewCoins,
    AtLastLevel,     // an upgrade at its top level, an airplane already unlocked (or a count that cannot grow)
    RefusedByStore,  // the inventory or the settings store failed; nothing was bought
    UnknownGood,     // the inventory does not sell the good; nothing was bought
};

struct ZDPurchase {
    ZDBuyResult result = ZDBuyResult::RefusedByStore;
    bool levelUp = false;  // the purchase finished the mission level and the level went up

    bool bought() const { return result == ZDBuyResult::Bought; }
};

class ZDProgress {
public:
    static constexpr const char* kBestScoreKey = "BEST_SCORE";
    static constexpr const char* kControlsKey = "SETTING_CONTROLS_ID";
    static constexpr const char* kDifficultyKey = "SETTING_DIFICULTY_ID";
    static constexpr const char* kLanguageKey = "SETTING_LANGUAGE_ID";
    // The order id of the airplane chosen for the next run; 0 until one is chosen.
    static constexpr const char* kChosenAirplaneKey = "SETTING_AIRPLANE_ID";

    // --- coins and goods: the inventory's own calls, each logged when it fails ------------------
    InventoryResult<int> currencyBalance(const std::string& currencyId);
    InventoryStatus addCurrency(const std::string& currencyId, int amount);
    InventoryStatus removeCurrency(const std::string& currencyId, int amount);
    InventoryResult<int> coins() { return currencyBalance(zd::kCoinsId); }
    InventoryStatus creditCoins(int amount) { return addCurrency(zd::kCoinsId, amount); }
    InventoryStatus spendCoins(int amount) { return removeCurrency(zd::kCoinsId, amount); }

    InventoryResult<int> unitsOf(const std::string& goodId);
    InventoryStatus addUnits(const std::string& goodId, int amount);
    InventoryStatus removeUnits(const std::string& goodId, int amount);
    // The price of the next unit (the inventory prices in coins only).
    InventoryResult<int> priceOf(const std::string& goodId, const std::string& currencyId = zd::kCoinsId);
    // Localisation keys.
    InventoryResult<std::string> nameKeyOf(const std::string& goodId);
    InventoryResult<std::string> descriptionKeyOf(const std::string& goodId);
    // One unit for its price, and nothing else; the store buys with buy().
    InventoryStatus buyUnit(const std::string& goodId);

    // --- the store ----------------------------------------------------------------------------------
    // One unit of `good` and everything it counts for, in one batch: its usage event and the
    // buying mission it advances, or, for a skip, its mission completed and the skip used up. When
    // the purchase may have finished the mission level, the level-up follows as a step of its own.
    ZDPurchase buy(const ZDGood& good);
    // Raises the mission level when the three current missions are done (never past the last
    // level); true when it did and the store kept it.
    bool finishMissionLevel();

    // --- airplanes and the mystery box's prizes ----------------------------------------------------------
    bool canAfford(const ZDAirplaneData& airplane);
    // A locked airplane for its price (the whole coins of it) and unlocked, in one batch; an airplane
    // already unlocked is not sold again.
    ZDBuyResult buyAirplane(ZDAirplanes& catalogue, const ZDAirplaneData& airplane);
    // Unlocks an origami airplane whose pieces are all collected; true while it is still locked
    // by its origami (always true for an airplane without one).
    bool checkOrigamiLock(ZDAirplaneData& airplane);
    void addOrigamiPiece(int origamiType);

    // --- runs -------------------------------------------------------------------------------------
    int missionLevel();
    int bestScore();
    // Everything a game over keeps, in one batch: the run reported to the missions (distance and
    // coins added and as a best of one run, missiles on target added), the coins banked and the
    // score kept as the best score (with its usage event) when it beats it.
    ZDSettlement settle(const ZDRunResult& run);

    // --- the player's settings ---------------------------------------------------------------------
    // Each reads 0 until the player has chosen one.
    int controlLayout();
    int difficulty();
    int language();
    int chosenAirplane();
    // Keeps `airplane` (its order id) and `colour` as the player's choice for the next runs,
    // writing only what changed.
    void chooseAirplane(ZDAirplaneData& airplane, int colour);
    // Each is written to the settings store, and the engine's store is flushed with it.
    void setControlLayout(int id);
    void setDifficulty(int id);
    void setLanguage(int id);

private:
    void recordPurchase(const ZDGood& good);
    void reportRunToMissions(const ZDRunResult& run);
};
