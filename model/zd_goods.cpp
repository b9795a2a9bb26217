#include "model/zd_goods.h"

#include <algorithm>
#include <array>

#include "engine/core/number_conversions.h"

namespace {

constexpr int kTopUpgradeLevel = 4;
constexpr int kNone = zd::kNoTopLevel;
using enum ZDGoodKind;

// The prices follow what a new player earns: about 10 to 20 coins a run at first, 40 to 50 once
// the airplane is flown with some care. The single head start comes within a beginner's first
// five runs, the first magnet level within about ten; each upgrade's later levels and the mystery
// boxes (whose origami pieces unlock two airplanes) keep a player saving for hours after that.
constexpr std::array kGoods{
    ZDGood{ITEM_MISSILE_TIME, "MISSILE_TIME", SingleUse, "GOOD_MISSILE", "GOOD_MISSILE_DESC", 75, 0, kNone},
    ZDGood{ITEM_HEADSTART, "HEADSTART", SingleUse, "GOOD_HEADSTART", "GOOD_HEADSTART_DESC", 50, 0, kNone},
    ZDGood{ITEM_MEGAHEADSTART, "MEGAHEADSTART", SingleUse, "GOOD_MEGAHEADSTART", "GOOD_MEGAHEADSTART_DESC", 200, 0,
           kNone},
    ZDGood{ITEM_MYSTERYBOX, "MYSTERYBOX", MysteryBox, "GOOD_MYSTERYBOX", "GOOD_MYSTERYBOX_DESC", 150, 0, kNone},
    ZDGood{ITEM_SKIP_MISSION1, "SKIP_MISSION1", MissionSkip, "SKIP_MISSION1", "SKIP_MISSION1_DESC", 300, 0, kNone},
    ZDGood{ITEM_SKIP_MISSION2, "SKIP_MISSION2", MissionSkip, "SKIP_MISSION2", "SKIP_MISSION2_DESC", 300, 0, kNone},
    ZDGood{ITEM_SKIP_MISSION3, "SKIP_MISSION3", MissionSkip, "SKIP_MISSION3", "SKIP_MISSION3_DESC", 300, 0, kNone},
    // Granted for sharing the game.
    ZDGood{ITEM_FACEBOOK_BONUS, "com.quorvand.zandrel.facebookbonus", Bonus, "GOOD_FACEBOOK", "GOOD_FACEBOOK_DESC", 0,
           0, kNone},
    ZDGood{ITEM_MAGNET_TIME, "MAGNET_TIME", Upgrade, "GOOD_MAGNET", "GOOD_MAGNET_DESC", 150, 350, kTopUpgradeLevel},
    ZDGood{ITEM_DOUBLE_SPEED_TIME, "DOUBLE_SPEED_TIME", Upgrade, "GOOD_DOUBLE_SPEED", "GOOD_DOUBLE_SPEED_DESC", 300,
           500, kTopUpgradeLevel},
    ZDGood{ITEM_HEADSTART_TIME, "HEADSTART_TIME", Upgrade, "GOOD_HEADSTART_TIME", "GOOD_HEADSTART_TIME_DESC", 250, 450,
           kTopUpgradeLevel},
    ZDGood{ITEM_MEGAHEADSTART_TIME, "MEGAHEADSTART_TIME", Upgrade, "GOOD_MEGAHEADSTART_TIME",
           "GOOD_MEGAHEADSTART_TIME_DESC", 400, 600, kTopUpgradeLevel},
    ZDGood{ITEM_FUEL_RECHARGE, "FUEL_RECHARGE", Upgrade, "GOOD_FUEL_RECHARGE", "GOOD_FUEL_RECHARGE_DESC", 200, 400,
           kTopUpgradeLevel},
};

template <class Match>
const ZDGood* findGood(Match match) {
    const auto found = std::find_if(kGoods.begin(), kGoods.end(), match);
    return found != kGoods.end() ? &*found : nullptr;
}

}  // namespace

namespace zd {

std::span<const ZDGood> allGoods() { return kGoods; }

const ZDGood* goodWithTag(int tag) {
    return findGood([&](const ZDGood& good) { return good.tag == tag; });
}

const ZDGood* goodWithId(std::string_view id) {
    return findGood([&](const ZDGood& good) { return good.id == id; });
}

int levelStepOf(const ZDGood& good) { return good.isUpgrade() ? good.levelStep : 0; }

int priceForNextUnit(int price, int levelStep, int topLevel, int held) {
    int level = std::max(held, 0);
    if (topLevel != kNoTopLevel) level = std::min(level, std::max(topLevel - 1, 0));
    return engine::saturatingAdd(price, engine::saturatingMultiply(levelStep, level));
}

int priceForNextUnit(const ZDGood& good, int held) {
    return priceForNextUnit(good.price, levelStepOf(good), good.levels, held);
}

}  // namespace zd
