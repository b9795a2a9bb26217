#pragma once
// The goods of the game, in one table: each good's item tag, its goods inventory id, its kind, its
// localisation keys, its price in coins and its levels. Everything else that names or prices a
// good reads it from here: the store's rows, the player's progress, the SQLite catalogue and the
// Java part's catalogue (written from this table at build time), so a price is written once.
//
// Threading: constant data, any thread. Failure: a lookup of a tag or id outside the table gives
// nullptr.

#include <span>
#include <string_view>

// Item tags of the goods, as the gameplay and the screens name them.
enum ZDItemTag {
    ITEM_HEADSTART = 4,
    ITEM_MEGAHEADSTART = 5,
    ITEM_MAGNET_TIME = 6,
    ITEM_MISSILE_TIME = 7,  // the balance is the number of missiles held
    ITEM_DOUBLE_SPEED_TIME = 8,
    ITEM_HEADSTART_TIME = 9,
    ITEM_MEGAHEADSTART_TIME = 10,
    ITEM_FUEL_RECHARGE = 11,
    ITEM_FACEBOOK_BONUS = 12,
    ITEM_MYSTERYBOX = 13,
    ITEM_SKIP_MISSION1 = 14,
    ITEM_SKIP_MISSION2 = 15,
    ITEM_SKIP_MISSION3 = 16,
};

enum class ZDGoodKind {
    SingleUse,    // units used up in a run (missiles, head starts)
    Upgrade,      // the balance is a level, 0 up to the good's levels
    MysteryBox,   // opened on its own screen
    MissionSkip,  // used at once: completes the current mission of its slot
    Bonus,        // granted, never sold
};

struct ZDGood {
    ZDItemTag tag;
    std::string_view id;
    ZDGoodKind kind;
    std::string_view nameKey;
    std::string_view descriptionKey;
    // Coins for one unit; for an upgrade, for its first level.
    int price;
    // What each further level of an upgrade costs more than the one before; 0 for the others.
    int levelStep;
    // An upgrade's top level; zd::kNoTopLevel for the others.
    int levels;

    bool isUpgrade() const { return kind == ZDGoodKind::Upgrade; }
    // The mission slot (1 to 3) a skip completes; 0 for the other goods.
    int skippedMissionSlot() const { return kind == ZDGoodKind::MissionSkip ? tag - ITEM_SKIP_MISSION1 + 1 : 0; }
};

namespace zd {

// The inventory's id of the coin currency.
inline constexpr const char* kCoinsId = "currency_coins";
inline constexpr int kNoTopLevel = -1;

std::span<const ZDGood> allGoods();
const ZDGood* goodWithTag(int tag);
const ZDGood* goodWithId(std::string_view id);

// What each level of the good adds to the price of the one before (0 for a good without levels).
int levelStepOf(const ZDGood& good);
// What the next unit (or level) costs when `held` are held: `price` plus `levelStep` for each
// level held; past the top level (`topLevel`, or kNoTopLevel for none) the last level's price.
int priceForNextUnit(int price, int levelStep, int topLevel, int held);
int priceForNextUnit(const ZDGood& good, int held);

}  // namespace zd
