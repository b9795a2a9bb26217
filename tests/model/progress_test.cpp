// The player's progress on a player kept in memory: the store's purchases of each kind, their
// refusals, an airplane bought with coins, and what a game over settles. No scene is built.

#include "model/zd_progress.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/services/app_bridge.h"
#include "app/services/goods_inventory.h"
#include "app/services/host_services.h"
#include "engine/core/ref_ptr.h"
#include "engine/services/file_access.h"
#include "model/zd_airplanes.h"
#include "model/zd_goods.h"
#include "model/zd_missions.h"
#include "tests/support/fresh_game_root.h"
#include "tests/support/log_capture.h"

namespace {

using host::GoodsResult;
using host::GoodsStatus;
using Usage = std::vector<std::pair<std::string, std::string>>;

// A player's settings, usage events and goods in one store, as the game database keeps them: the
// writes of a batch are kept all together, or none of them when the store is told it cannot keep
// the next batch. The goods are the game's own table, priced by its rule.
class MemoryPlayer final : public host::AppBridge, public host::GoodsInventory {
public:
    // Everything the store remembers sits in one copyable value, so a batch can be undone by
    // assignment and a test can compare the whole state with ==. Reading a missing key with []
    // adds an entry and makes two states differ, so compare first or read through held.
    struct Kept {
        std::map<std::string, int> ints;
        std::map<std::string, std::string> strings;
        std::map<std::string, int> goods;  // by id; the coins under zd::kCoinsId
        Usage usage;
        bool operator==(const Kept&) const = default;
    };

    Kept kept;
    bool failing = false;         // every goods call fails, as a broken store does
    bool dropNextBatch = false;   // the next batch cannot be kept
    std::set<std::string> unsold;  // goods of the table this store does not know

    // The settings calls do not look at failing, so the level and the missions can still be read
    // while the goods calls refuse.
    std::optional<int> getInt(const std::string& key) override { return valueOr(kept.ints, key, 0); }
    bool setInt(const std::string& key, int value) override {
        kept.ints[key] = value;
        return true;
    }
    std::optional<std::string> getString(const std::string& key) override {
        return valueOr(kept.strings, key, std::string());
    }
    bool setString(const std::string& key, const std::string& value) override {
        kept.strings[key] = value;
        return true;
    }
    // Batches may nest. Only the outermost begin takes the copy, so a batch opened inside another
    // cannot move the point the store goes back to.
    void beginWriteBatch() override {
        if (batchDepth_++ == 0) beforeBatch_ = kept;
    }
    // The depth is lowered first, so the count stays right on every path. With two batches open,
    // the first end brings it to 1 and answers true, and the second brings it to 0 and may drop
    // everything written since the outermost begin: settings, usage events and goods alike.
    bool endWriteBatch() override {
        if (--batchDepth_ > 0 || !dropNextBatch) return true;
        // The flag is used up by the batch it drops, so the next one is kept again.
        dropNextBatch = false;
        kept = beforeBatch_;
        return false;
    }
    bool logUsage(const std::string& event, const std::string& value) override {
        kept.usage.emplace_back(event, value);
        return true;
    }
    bool registerDevice() override { return true; }
    bool openURL(const std::string&) override { return true; }

    GoodsResult<int> getCurrencyBalance(const std::string& id) override {
        if (failing) return {GoodsStatus::Failed, 0};
        if (id != zd::kCoinsId) return {GoodsStatus::ItemNotFound, 0};
        return {GoodsStatus::Ok, held(id)};
    }
    // Adding and removing share one path. A removal is a change by the negated amount, so the
    // check against going below zero covers both.
    GoodsStatus addCurrencyAmount(const std::string& id, int amount) override { return changeCurrency(id, amount); }
    GoodsStatus removeCurrencyAmount(const std::string& id, int amount) override { return changeCurrency(id, -amount); }
    GoodsResult<int> getGoodBalance(const std::string& id) override {
        if (failing) return {GoodsStatus::Failed, 0};
        if (!sold(id)) return {GoodsStatus::ItemNotFound, 0};
        return {GoodsStatus::Ok, held(id)};
    }
    GoodsStatus addGoodAmount(const std::string& id, int amount) override { return changeGood(id, amount); }
    GoodsStatus removeGoodAmount(const std::string& id, int amount) override { return changeGood(id, -amount); }
    // The checks run from the broken store to the coins, and nothing is written until all have
    // passed. The level is checked before the price, so an upgrade at its top answers OutOfRange
    // even when the coins would not have been enough either.
    GoodsStatus buyVirtualGood(const std::string& id) override {
        if (failing) return GoodsStatus::Failed;
        const ZDGood* good = sold(id);
        if (!good) return GoodsStatus::ItemNotFound;
        if (good->levels != zd::kNoTopLevel && held(id) >= good->levels) return GoodsStatus::OutOfRange;
        // The price depends on the units held, so it is worked out before the count goes up.
        const int price = zd::priceForNextUnit(*good, held(id));
        if (held(zd::kCoinsId) < price) return GoodsStatus::InsufficientFunds;
        kept.goods[zd::kCoinsId] -= price;
        ++kept.goods[id];
        return GoodsStatus::Ok;
    }
    // The currency id is ignored, as coins are the one currency this store knows.
    GoodsResult<int> getGoodPriceForCurrency(const std::string& id, const std::string&) override {
        const ZDGood* good = sold(id);
        if (!good) return {GoodsStatus::ItemNotFound, 0};
        return {GoodsStatus::Ok, zd::priceForNextUnit(*good, held(id))};
    }
    GoodsResult<std::string> getGoodName(const std::string& id) override {
        const ZDGood* good = sold(id);
        return good ? GoodsResult<std::string>{GoodsStatus::Ok, std::string(good->nameKey)}
                    : GoodsResult<std::string>{GoodsStatus::ItemNotFound, {}};
    }
    GoodsResult<std::string> getGoodDescription(const std::string& id) override {
        const ZDGood* good = sold(id);
        return good ? GoodsResult<std::string>{GoodsStatus::Ok, std::string(good->descriptionKey)}
                    : GoodsResult<std::string>{GoodsStatus::ItemNotFound, {}};
    }

    // Looks the id up without adding it, so asking for a good that was never bought leaves kept
    // unchanged for a later comparison.
    int held(const std::string& id) const { return valueOr(kept.goods, id, 0); }

private:
    // Returns a copy, so neither the stored value nor the fallback is referred to after the call.
    template <class T>
    static T valueOr(const std::map<std::string, T>& values, const std::string& key, T fallback) {
        const auto found = values.find(key);
        return found == values.end() ? fallback : found->second;
    }
    // A good listed in unsold looks the same as one missing from the table, which lets a test make
    // a known good unknown to the store alone.
    const ZDGood* sold(const std::string& id) const { return unsold.contains(id) ? nullptr : zd::goodWithId(id); }
    GoodsStatus changeCurrency(const std::string& id, int delta) {
        if (failing) return GoodsStatus::Failed;
        if (id != zd::kCoinsId) return GoodsStatus::ItemNotFound;
        // The balance may reach zero but not pass it: 50 held and a change of -50 is accepted, -51
        // is refused and nothing is written.
        if (held(id) + delta < 0) return GoodsStatus::OutOfRange;
        kept.goods[id] += delta;
        return GoodsStatus::Ok;
    }
    GoodsStatus changeGood(const std::string& id, int delta) {
        if (failing) return GoodsStatus::Failed;
        if (!sold(id)) return GoodsStatus::ItemNotFound;
        if (held(id) + delta < 0) return GoodsStatus::OutOfRange;
        kept.goods[id] += delta;
        return GoodsStatus::Ok;
    }

    // The number of batches open now. beforeBatch_ means something only while this is above zero.
    int batchDepth_ = 0;
    Kept beforeBatch_;
};

// Mission level 3 with missions 1, 2 and 3 drawn and nothing collected, coins to spend.
class Progress : public testing::Test {
protected:
    static constexpr int kLevel = 3;
    static constexpr int kCoins = 10000;

    // The same player is installed twice, as the app bridge and as the goods inventory, so one
    // batch covers both the settings and the coins. At level 3 the drawn tags 1, 2 and 3 stand for
    // missions 19, 20 and 21.
    void SetUp() override {
        zd::installHostServices({&player_, &player_});
        engine::FileAccess::shared().setSearchPaths({ZD_TEST_DATA_DIR "/../assets"});
        ZDMissions::getInstance()->setup();
        player_.kept.ints["MISSIONS_LEVEL"] = kLevel;
        player_.kept.strings["CURRENT_MISSIONS"] = "1,2,3";
        player_.kept.strings["AIRPLANE_LOCKED"] = "0,1,1,1,1,1,1,1,1";
        player_.kept.goods[zd::kCoinsId] = kCoins;
    }

    // Dereferences the lookup without a check, so the tag must be one the table holds.
    static const ZDGood& good(ZDItemTag tag) { return *zd::goodWithTag(tag); }
    int coins() const { return player_.held(zd::kCoinsId); }
    // Always reads the missions of level 3, even after a test has raised the level. Tag 2 is read
    // from MISSION_VALUE_20.
    int collected(Missions_TAG tag) {
        return player_.kept.ints["MISSION_VALUE_" + std::to_string(ZDMissions::getMissionIdForInt(tag, kLevel))];
    }
    // Takes a slot from 1 to 3, not a tag. It goes straight to the mission book instead of through
    // a purchase.
    void completeMission(int slot) { ZDMissions::getInstance()->skipMission(slot); }
    // What the missions a run counts for have collected: distance in all and in one run, coins in
    // all and in one run, missiles on target.
    std::array<int, 5> runMissions() {
        return {collected(kMissionFlyTotal), collected(kMissionFlyOneRun), collected(kMissionCollectTotal),
                collected(kMissionCollectOneRun), collected(kMissionLaunchMissiles)};
    }

    // Declared first, so the root is in place before the player and the progress are built and
    // outlives them both.
    zdtest::FreshGameRoot root_;  // every test's own: nothing it sets is left for the next
    MemoryPlayer player_;
    ZDProgress progress_;
};

// --- the table of goods -----------------------------------------------------------------------------

TEST(Goods, EachTagNamesOneGoodAndItsKind) {
    // A set drops duplicates, so if it ends up as large as the table, no tag or id occurs twice.
    std::set<int> tags;
    std::set<std::string_view> ids;
    for (const ZDGood& good : zd::allGoods()) {
        tags.insert(good.tag);
        ids.insert(good.id);
        // The addresses are compared, so the lookups must hand out the table's own entry and not a
        // copy of it.
        EXPECT_EQ(zd::goodWithTag(good.tag), &good);
        EXPECT_EQ(zd::goodWithId(good.id), &good);
        EXPECT_EQ(good.levels != zd::kNoTopLevel, good.isUpgrade()) << good.id;
    }
    EXPECT_EQ(tags.size(), zd::allGoods().size());
    EXPECT_EQ(ids.size(), zd::allGoods().size());
    // Tags need not follow one another without gaps: no good has tag 3, and the lookup answers
    // null.
    EXPECT_EQ(zd::goodWithTag(3), nullptr);
    EXPECT_EQ(zd::goodWithId("NO_SUCH_GOOD"), nullptr);
    EXPECT_EQ(zd::goodWithTag(ITEM_SKIP_MISSION1)->skippedMissionSlot(), 1);
    EXPECT_EQ(zd::goodWithTag(ITEM_SKIP_MISSION3)->skippedMissionSlot(), 3);
    EXPECT_EQ(zd::goodWithTag(ITEM_HEADSTART)->skippedMissionSlot(), 0);
}

// The prices of the store as players know them.
TEST(Goods, PricesByLevelHeld) {
    // held is the number of units already owned, so the price is that of the next one. The magnet
    // upgrade starts at 150 and rises by 350 a level: 500 with 1 held and 1200 with 3. With 4 held
    // it stays at 1200, while a missile costs 75 at any count.
    const struct {
        ZDItemTag tag;
        int held;
        int price;
    } cases[] = {
        {ITEM_MISSILE_TIME, 0, 75},        {ITEM_MISSILE_TIME, 40, 75},        {ITEM_HEADSTART, 3, 50},
        {ITEM_MEGAHEADSTART, 0, 200},      {ITEM_MYSTERYBOX, 1, 150},          {ITEM_SKIP_MISSION2, 0, 300},
        {ITEM_MAGNET_TIME, 0, 150},        {ITEM_MAGNET_TIME, 1, 500},         {ITEM_MAGNET_TIME, 3, 1200},
        {ITEM_MAGNET_TIME, 4, 1200},       {ITEM_DOUBLE_SPEED_TIME, 2, 1300},  {ITEM_HEADSTART_TIME, 1, 700},
        {ITEM_MEGAHEADSTART_TIME, 3, 2200}, {ITEM_FUEL_RECHARGE, 0, 200},      {ITEM_FACEBOOK_BONUS, 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(zd::priceForNextUnit(*zd::goodWithTag(c.tag), c.held), c.price) << c.tag << " at " << c.held;
    }
}

TEST(Goods, APriceFromADamagedCatalogueHoldsAtTheLargest) {
    // Three steps of 2000000000 on top of the base go far past what an int holds, so the price
    // stops at INT_MAX instead of wrapping to a negative one.
    EXPECT_EQ(zd::priceForNextUnit(2000000000, 2000000000, 4, 3), INT_MAX);
    // A negative count does not lower the price below its base of 100.
    EXPECT_EQ(zd::priceForNextUnit(100, 100, zd::kNoTopLevel, -5), 100);
}

// --- the store's purchases ----------------------------------------------------------------------------

struct PurchaseCase {
    const char* name;
    ZDItemTag tag;
    int heldBefore;
    int price;
    int heldAfter;
    Usage usage;
    std::optional<Missions_TAG> advances;  // the buying mission counted
    int skippedSlot;                      // the mission completed, or 0
};

// Each case runs as a test of its own with a new fixture, so a purchase starts from 10000 coins
// and empty missions whatever the cases before it did.
class EachPurchase : public Progress, public testing::WithParamInterface<PurchaseCase> {};

// Follows one purchase through all it touches: the coins, the units held, the usage events and the
// missions. The magnet case starts with 1 held, pays 500, and ends with 9500 coins and 2 held.
TEST_P(EachPurchase, TakesThePriceAndKeepsWhatItCountsFor) {
    const PurchaseCase& c = GetParam();
    player_.kept.goods[std::string(good(c.tag).id)] = c.heldBefore;

    const ZDPurchase purchase = progress_.buy(good(c.tag));

    EXPECT_EQ(purchase.result, ZDBuyResult::Bought);
    // At most one of the three drawn missions is complete after these purchases, so none of them
    // can finish the level.
    EXPECT_FALSE(purchase.levelUp);
    EXPECT_EQ(coins(), kCoins - c.price);
    EXPECT_EQ(player_.held(std::string(good(c.tag).id)), c.heldAfter);
    EXPECT_EQ(player_.kept.usage, c.usage);
    // An empty optional equals no tag, so a case without a buying mission expects 0 from both of
    // them.
    EXPECT_EQ(collected(kMissionBuyHeadstart), c.advances == kMissionBuyHeadstart ? 1 : 0);
    EXPECT_EQ(collected(kMissionBuyMegaHeadstart), c.advances == kMissionBuyMegaHeadstart ? 1 : 0);
    ZDMissions* missions = ZDMissions::getInstance();
    for (int slot = 1; slot <= 3; ++slot) {
        ZDMission* mission = missions->getMissionByCode(slot);
        // Slots start at 1, so a skippedSlot of 0 matches none and all three missions must still
        // be short of their targets.
        EXPECT_EQ(mission->getMissionValueCollected() >= mission->getMissionValue(), slot == c.skippedSlot) << slot;
    }
}

// The last argument turns each case's name into the end of its test name. GoogleTest wants these
// names unique and made of letters, digits and underscores, so a new case needs such a name.
INSTANTIATE_TEST_SUITE_P(
    Goods, EachPurchase,
    testing::Values(
        PurchaseCase{"Missile", ITEM_MISSILE_TIME, 2, 75, 3, {}, std::nullopt, 0},
        PurchaseCase{"Headstart", ITEM_HEADSTART, 0, 50, 1, {{"BUY_HEADSTART", ""}}, kMissionBuyHeadstart, 0},
        PurchaseCase{"MegaHeadstart", ITEM_MEGAHEADSTART, 1, 200, 2, {{"BUY_MEGA_HEADSTART", ""}},
                     kMissionBuyMegaHeadstart, 0},
        PurchaseCase{"MysteryBox", ITEM_MYSTERYBOX, 0, 150, 1, {{"BUY_MYSTERY_BOX", ""}}, std::nullopt, 0},
        PurchaseCase{"UpgradeLevel", ITEM_MAGNET_TIME, 1, 500, 2, {}, std::nullopt, 0},
        // A skip is used at once: nothing of it is held afterwards.
        PurchaseCase{"MissionSkip", ITEM_SKIP_MISSION2, 0, 300, 0, {{"SKIP_MISSION_2", "2"}}, std::nullopt, 2}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// The coins are set one short of the price, 49 for 50 and 299 for 300. The full upgrade has coins
// to spare, so that only its level can be the reason.
TEST_F(Progress, RefusalsChangeNothing) {
    const struct {
        const char* name;
        ZDItemTag tag;
        int held;
        int coins;
        ZDBuyResult result;
    } cases[] = {
        {"too few coins", ITEM_HEADSTART, 0, 49, ZDBuyResult::TooFewCoins},
        {"an upgrade at its last level", ITEM_FUEL_RECHARGE, 4, kCoins, ZDBuyResult::AtLastLevel},
        {"a skip too few coins pay for", ITEM_SKIP_MISSION1, 0, 299, ZDBuyResult::TooFewCoins},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        player_.kept.goods[std::string(good(c.tag).id)] = c.held;
        player_.kept.goods[zd::kCoinsId] = c.coins;
        // Taken after the case has set its units and coins, so the comparison shows just what the
        // refused purchase did.
        const MemoryPlayer::Kept before = player_.kept;

        EXPECT_EQ(progress_.buy(good(c.tag)).result, c.result);
        EXPECT_EQ(player_.kept, before);
    }
}

TEST_F(Progress, APurchaseTheStoreRefusesIsNone) {
    // This one copy serves all three refusals below, as each of them has to leave the store where
    // it started.
    const MemoryPlayer::Kept before = player_.kept;
    player_.failing = true;
    EXPECT_EQ(progress_.buy(good(ITEM_HEADSTART)).result, ZDBuyResult::RefusedByStore);
    player_.failing = false;
    EXPECT_EQ(player_.kept, before);

    // The store took the coins and the good, then could not keep the batch: none of it counts,
    // neither the unit nor its usage event nor its mission.
    player_.dropNextBatch = true;
    EXPECT_EQ(progress_.buy(good(ITEM_HEADSTART)).result, ZDBuyResult::RefusedByStore);
    EXPECT_EQ(player_.kept, before);

    player_.unsold.insert("MEGAHEADSTART");
    // The capture has to exist before the purchase, or the line logged during it would be missed.
    zdtest::LogCapture log;
    EXPECT_EQ(progress_.buy(good(ITEM_MEGAHEADSTART)).result, ZDBuyResult::UnknownGood);
    EXPECT_TRUE(log.hasLine("InventoryError ItemNotFound: buyVirtualGood MEGAHEADSTART"));
    EXPECT_EQ(player_.kept, before);
}

// Slots 1 and 3 are done beforehand, so the bought skip of slot 2 is the last one needed. The
// purchase itself has to notice this and move the level from 3 to 4.
TEST_F(Progress, TheSkipThatCompletesTheLevelRaisesIt) {
    completeMission(1);
    completeMission(3);
    const ZDPurchase purchase = progress_.buy(good(ITEM_SKIP_MISSION2));
    EXPECT_TRUE(purchase.bought());
    EXPECT_TRUE(purchase.levelUp);
    EXPECT_EQ(player_.kept.ints["MISSIONS_LEVEL"], kLevel + 1);
}

// All three missions are already complete, so a check for the next level would succeed. These two
// purchases must not make that check, and the level stays at 3.
TEST_F(Progress, AMysteryBoxOrUpgradeNeverRaisesTheLevel) {
    for (int slot = 1; slot <= 3; ++slot) completeMission(slot);
    EXPECT_FALSE(progress_.buy(good(ITEM_MYSTERYBOX)).levelUp);
    EXPECT_FALSE(progress_.buy(good(ITEM_MAGNET_TIME)).levelUp);
    EXPECT_EQ(player_.kept.ints["MISSIONS_LEVEL"], kLevel);
}

// --- airplanes --------------------------------------------------------------------------------------

TEST_F(Progress, AnAirplaneIsPaidForWithItsWholeCoinsAndUnlocked) {
    engine::RefPtr<ZDAirplanes> airplanes(ZDAirplanes::create());
    ZDAirplaneData* glider = airplanes->getAirplaneByID("6");
    ASSERT_TRUE(glider->isLocked());
    // The fraction tells cutting from rounding: 1000.7 has to cost 1000 and leave 1 of the 1001
    // coins, while a rounded price of 1001 would leave none.
    glider->setPrice(1000.7f);
    player_.kept.goods[zd::kCoinsId] = 1001;

    EXPECT_EQ(progress_.buyAirplane(*airplanes, *glider), ZDBuyResult::Bought);
    EXPECT_EQ(coins(), 1);
    EXPECT_FALSE(glider->isLocked());
    // Bought once: an unlocked airplane is not sold again.
    player_.kept.goods[zd::kCoinsId] = 5000;
    // The answer for an upgrade at its last level also serves an airplane that is already
    // unlocked. 5000 coins are plenty, so the lock and not the price decides.
    EXPECT_EQ(progress_.buyAirplane(*airplanes, *glider), ZDBuyResult::AtLastLevel);
    EXPECT_EQ(coins(), 5000);
}

TEST_F(Progress, AnAirplaneRefusedChangesNothing) {
    engine::RefPtr<ZDAirplanes> airplanes(ZDAirplanes::create());
    ZDAirplaneData* glider = airplanes->getAirplaneByID("6");

    // 999 coins are too few and 1000 are enough, so the first refusal is about the price and the
    // second can come only from the store.
    player_.kept.goods[zd::kCoinsId] = 999;
    MemoryPlayer::Kept before = player_.kept;
    EXPECT_FALSE(progress_.canAfford(*glider));
    EXPECT_EQ(progress_.buyAirplane(*airplanes, *glider), ZDBuyResult::TooFewCoins);
    EXPECT_EQ(player_.kept, before);

    player_.kept.goods[zd::kCoinsId] = 1000;
    before = player_.kept;
    player_.dropNextBatch = true;
    zdtest::LogCapture log;
    EXPECT_EQ(progress_.buyAirplane(*airplanes, *glider), ZDBuyResult::RefusedByStore);
    EXPECT_TRUE(log.contains("AIRPLANE 6 NOT BOUGHT"));
    EXPECT_EQ(player_.kept, before);
    // Undoing the batch restores the store's values but does not reach the airplane object in
    // memory, so its lock is checked separately.
    EXPECT_TRUE(glider->isLocked());
}

TEST_F(Progress, AnOrigamiAirplaneUnlocksWithItsLastPiece) {
    engine::RefPtr<ZDAirplanes> airplanes(ZDAirplanes::create());
    ZDAirplaneData* fighter = airplanes->getAirplaneByOrigamiTypeID(1);
    const int needed = static_cast<int>(fighter->getOrigamiQtdHasToCapture());
    // Starts one piece short. The first check answers true, meaning still locked, and after
    // addOrigamiPiece brings the count to the needed number the second answers false and the
    // airplane is open. The key ends in the origami type, 1, and not in the airplane's id.
    player_.kept.ints["AIRPLANE_ORIGAMI_QTD_1"] = needed - 1;
    EXPECT_TRUE(progress_.checkOrigamiLock(*fighter));
    EXPECT_TRUE(fighter->isLocked());

    progress_.addOrigamiPiece(1);
    EXPECT_EQ(player_.kept.ints["AIRPLANE_ORIGAMI_QTD_1"], needed);
    EXPECT_FALSE(progress_.checkOrigamiLock(*fighter));
    EXPECT_FALSE(fighter->isLocked());
}

// --- a game over ---------------------------------------------------------------------------------------

// Level 3: (1000 m + 50 coins) × 3 + 2 targets × 300.
constexpr ZDRunResult kRun{1000, 50, 2};
// (1000 + 50) × 3 is 3150, and the two targets add 600.
constexpr int kRunScore = 3750;

// The earlier best of 1000 is below 3750, so the run sets a new one and logs a single usage event.
TEST_F(Progress, AGameOverKeepsTheScoreTheCoinsAndTheMissionReports) {
    player_.kept.ints[ZDProgress::kBestScoreKey] = 1000;

    const ZDSettlement settlement = progress_.settle(kRun);

    EXPECT_TRUE(settlement.kept);
    EXPECT_EQ(settlement.missionLevel, kLevel);
    EXPECT_EQ(settlement.score, kRunScore);
    EXPECT_EQ(settlement.coinsBanked, 50);
    EXPECT_EQ(coins(), kCoins + 50);
    EXPECT_TRUE(settlement.newBestScore);
    EXPECT_EQ(settlement.bestScore, kRunScore);
    EXPECT_EQ(player_.kept.ints[ZDProgress::kBestScoreKey], kRunScore);
    EXPECT_EQ(player_.kept.usage, (Usage{{"PLAY", "NEW_BEST_SCORE"}}));
    // The distance and the coins each go to two missions, one for the total and one for a single
    // run. The missile mission takes its 2 although it is not among the drawn tags 1, 2 and 3.
    EXPECT_EQ(runMissions(), (std::array{1000, 1000, 50, 50, 2}));
}

TEST_F(Progress, TheBestScoreIsKeptOnlyWhenTheRunBeatsIt) {
    // Tries a tie and a best that is one higher. A score has to be strictly greater to count as
    // new, so even 3750 against 3750 changes nothing and logs nothing.
    for (const int best : {kRunScore, kRunScore + 1}) {
        SCOPED_TRACE(best);
        player_.kept.ints[ZDProgress::kBestScoreKey] = best;
        player_.kept.usage.clear();
        const ZDSettlement settlement = progress_.settle(kRun);
        EXPECT_FALSE(settlement.newBestScore);
        EXPECT_EQ(settlement.bestScore, best);
        EXPECT_EQ(player_.kept.ints[ZDProgress::kBestScoreKey], best);
        EXPECT_TRUE(player_.kept.usage.empty());
    }
}

TEST_F(Progress, TheRunsOfOneRunMissionsKeepTheirBestAndTheOthersAddUp) {
    progress_.settle(kRun);
    progress_.settle({400, 80, 1});
    // The totals add up, 1000 + 400 and 50 + 80, and so do the targets, 2 + 1. The single-run
    // missions keep the larger figure: 1000 from the first run, but 80 from the second.
    EXPECT_EQ(runMissions(), (std::array{1400, 1000, 130, 80, 3}));
}

// When the batch is lost, the settlement must not promise what the store does not hold: no coins
// banked, no new best, and the best score as it was before the run, which is 0 here.
TEST_F(Progress, AGameOverTheStoreCannotKeepKeepsNoneOfIt) {
    const MemoryPlayer::Kept before = player_.kept;
    player_.dropNextBatch = true;

    const ZDSettlement settlement = progress_.settle(kRun);

    EXPECT_FALSE(settlement.kept);
    EXPECT_EQ(settlement.coinsBanked, 0);
    EXPECT_FALSE(settlement.newBestScore);
    EXPECT_EQ(settlement.bestScore, 0);
    EXPECT_EQ(player_.kept, before);
}

TEST_F(Progress, AScoreOfHugeFiguresHoldsAtTheLargest) {
    // Each line overflows at a different step: adding 50 coins to INT_MAX, multiplying 100000000
    // by 30 to get 3000000000, and counting the bonus for INT_MAX targets. An empty run scores 0.
    EXPECT_EQ((ZDRunResult{INT_MAX, 50, 2}.scoreAt(1)), INT_MAX);
    EXPECT_EQ((ZDRunResult{100000000, 0, 0}.scoreAt(30)), INT_MAX);
    EXPECT_EQ((ZDRunResult{1000, 50, INT_MAX}.scoreAt(3)), INT_MAX);
    EXPECT_EQ((ZDRunResult{0, 0, 0}.scoreAt(kLevel)), 0);
}

// --- the player's settings ----------------------------------------------------------------------------------

TEST_F(Progress, SettingsAreKeptUnderTheirKeys) {
    progress_.setControlLayout(2);
    progress_.setDifficulty(3);
    progress_.setLanguage(2);
    EXPECT_EQ(progress_.controlLayout(), 2);
    EXPECT_EQ(player_.kept.ints["SETTING_CONTROLS_ID"], 2);
    // The key is spelled with one F. Stored settings are found by the exact text, so a changed
    // spelling would read as a difficulty never chosen.
    EXPECT_EQ(player_.kept.ints["SETTING_DIFICULTY_ID"], 3);
    EXPECT_EQ(player_.kept.ints["SETTING_LANGUAGE_ID"], 2);
}

TEST_F(Progress, SettingsReadBackAsKeptAndZeroUntilChosen) {
    // A missing key reads as 0, so 0 stands for a setting not chosen yet.
    EXPECT_EQ(progress_.difficulty(), 0);
    EXPECT_EQ(progress_.language(), 0);
    EXPECT_EQ(progress_.chosenAirplane(), 0);
    progress_.setDifficulty(3);
    progress_.setLanguage(2);
    // New ZDProgress objects see the same values, so the settings live in the store and not in the
    // object that set them.
    EXPECT_EQ(ZDProgress().difficulty(), 3);
    EXPECT_EQ(ZDProgress().language(), 2);
}

TEST_F(Progress, TheAirplaneChosenIsKeptWithItsColourWritingOnlyWhatChanged) {
    const engine::RefPtr<ZDAirplanes> catalogue(ZDAirplanes::create());
    // This airplane has two numbers: it is second in order, and its id is 6. The choice is kept by
    // the order number, the colour under a key that ends in the id, so the two must not be
    // swapped.
    ZDAirplaneData* glider = catalogue->getAirplaneByOrderID(2);
    progress_.chooseAirplane(*glider, 3);
    EXPECT_EQ(player_.kept.ints["SETTING_AIRPLANE_ID"], 2);
    EXPECT_EQ(player_.kept.ints["AIRPLANE_COLOR_6"], 3);
    EXPECT_EQ(progress_.chosenAirplane(), 2);

    // The same choice again (the book shown once more) writes nothing.
    player_.kept.ints.clear();
    // The map is cut down to these two entries, so any other key written by the repeated choice
    // would show in the comparison.
    player_.kept.ints["SETTING_AIRPLANE_ID"] = 2;
    player_.kept.ints["AIRPLANE_COLOR_6"] = 3;
    const MemoryPlayer::Kept before = player_.kept;
    progress_.chooseAirplane(*catalogue->getAirplaneByOrderID(2), 3);
    EXPECT_EQ(player_.kept, before);

    // The new airplane gets a colour entry of its own, and the glider's colour 3 stays for when it
    // is chosen again.
    progress_.chooseAirplane(*catalogue->getAirplaneByOrderID(1), 1);
    EXPECT_EQ(player_.kept.ints["SETTING_AIRPLANE_ID"], 1);
    EXPECT_EQ(player_.kept.ints["AIRPLANE_COLOR_1"], 1);
    EXPECT_EQ(player_.kept.ints["AIRPLANE_COLOR_6"], 3) << "the other airplane's colour changed";
}

}  // namespace
