/*
 * Holds the fixed table of goods and works out the price of the next unit or level from the
 * balance held. The table has static storage, so the returned span stays valid for the whole run.
 */
#include "host/goods_catalogue.h"

#include <algorithm>
#include <array>

namespace host {
namespace {

constexpr int kTopUpgradeLevel = 4;

// The numbers are price, level step and top balance; a step of 0 keeps the price the same for
// every unit.
constexpr std::array kGoods{
    // Single-use goods.
    CatalogueGood{"MISSILE_TIME", "GOOD_MISSILE", "GOOD_MISSILE_DESC", 250, 0, kUnlimited},
    CatalogueGood{"HEADSTART", "GOOD_HEADSTART", "GOOD_HEADSTART_DESC", 300, 0, kUnlimited},
    CatalogueGood{"MEGAHEADSTART", "GOOD_MEGAHEADSTART", "GOOD_MEGAHEADSTART_DESC", 800, 0, kUnlimited},
    CatalogueGood{"MYSTERYBOX", "GOOD_MYSTERYBOX", "GOOD_MYSTERYBOX_DESC", 500, 0, kUnlimited},
    CatalogueGood{"SKIP_MISSION1", "SKIP_MISSION1", "SKIP_MISSION1_DESC", 400, 0, kUnlimited},
    CatalogueGood{"SKIP_MISSION2", "SKIP_MISSION2", "SKIP_MISSION2_DESC", 400, 0, kUnlimited},
    CatalogueGood{"SKIP_MISSION3", "SKIP_MISSION3", "SKIP_MISSION3_DESC", 400, 0, kUnlimited},
    // Granted for sharing the game, never sold.
    CatalogueGood{"com.quorvand.zandrel.facebookbonus", "GOOD_FACEBOOK", "GOOD_FACEBOOK_DESC", 0, 0, kUnlimited},
    // Upgrades, levels 0 to 4.
    CatalogueGood{"MAGNET_TIME", "GOOD_MAGNET", "GOOD_MAGNET_DESC", 800, 800, kTopUpgradeLevel},
    CatalogueGood{"DOUBLE_SPEED_TIME", "GOOD_DOUBLE_SPEED", "GOOD_DOUBLE_SPEED_DESC", 1000, 1000, kTopUpgradeLevel},
    CatalogueGood{"HEADSTART_TIME", "GOOD_HEADSTART_TIME", "GOOD_HEADSTART_TIME_DESC", 900, 900, kTopUpgradeLevel},
    CatalogueGood{"MEGAHEADSTART_TIME", "GOOD_MEGAHEADSTART_TIME", "GOOD_MEGAHEADSTART_TIME_DESC", 1500, 1500,
                  kTopUpgradeLevel},
    CatalogueGood{"FUEL_RECHARGE", "GOOD_FUEL_RECHARGE", "GOOD_FUEL_RECHARGE_DESC", 1200, 1200, kTopUpgradeLevel},
};

}  // namespace

std::span<const CatalogueGood> builtInGoods() { return kGoods; }

int priceForNextUnit(int price, int levelStep, int maxBalance, int balance) {
    int level = std::max(balance, 0);
    // The last level is bought at balance maxBalance - 1, so the level stops there. For
    // MAGNET_TIME (800, 800, 4), balance 0 costs 800, balance 3 costs 800 + 800 * 3 = 3200, and
    // balance 4 still shows 3200.
    if (maxBalance != kUnlimited) level = std::min(level, std::max(maxBalance - 1, 0));
    return price + levelStep * level;
}

}  // namespace host
