#pragma once
// The goods the store sells, with their localisation keys and prices in coins. An upgrade's balance
// is its level (0 up to maxBalance) and each level costs levelStep more than the one before.

#include <span>
#include <string_view>

namespace host {

inline constexpr std::string_view kCoinCurrencyId = "currency_coins";
inline constexpr int kUnlimited = -1;

struct CatalogueGood {
    std::string_view id;
    std::string_view nameKey;
    std::string_view descriptionKey;
    int price = 0;             // consumables: every unit; upgrades: the first level
    int levelStep = 0;         // upgrades: added to the price for every level already held
    int maxBalance = kUnlimited;
};

std::span<const CatalogueGood> builtInGoods();

// What the next unit costs when `balance` units (or levels) are held. Past the top level the price
// of the last level is shown.
int priceForNextUnit(int price, int levelStep, int maxBalance, int balance);

}  // namespace host
