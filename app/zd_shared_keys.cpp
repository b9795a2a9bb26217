// Persistent-key names, comma lists and the weighted random pick.
#include <cstdlib>

#include "app/zd_shared.h"

std::string ZDShared::getKeyNameFor(const std::string& prefix, int number) { return prefix + std::to_string(number); }

std::string ZDShared::getKeyNameFor(const std::string& prefix, const std::string& suffix) { return prefix + suffix; }

std::vector<std::string> ZDShared::splitToList(const std::string& text, char delimiter) {
    std::vector<std::string> tokens;
    std::string token;
    for (char c : text) {
        if (c != delimiter) {
            token += c;
        } else if (!token.empty()) {
            tokens.push_back(std::move(token));
            token.clear();
        }
    }
    if (!token.empty()) tokens.push_back(std::move(token));
    return tokens;
}

std::string ZDShared::getNewValueForKeyValue(const std::string& list, int index, int value) {
    const std::vector<std::string> elements = splitToList(list, ',');
    std::string result;
    for (std::size_t i = 0; i < elements.size(); ++i) {
        result += static_cast<int>(i) == index ? std::to_string(value) : elements[i];
        result += ',';
    }
    result += '1';
    return result;
}

int ZDShared::sortRandomNumberForTIntIntMap(const std::map<int, int>& thresholds, int total) {
    // Nothing to pick from an empty range (and no division by zero).
    if (total <= 0) return 0;
    const long r = lrand48() % total;
    int result = 0;
    int position = 0;
    long previous = 0;
    for (const auto& [key, threshold] : thresholds) {
        ++position;
        if (previous <= r && r <= threshold) result = position;
        previous = threshold;
    }
    return result;
}

std::string ZDShared::itemIdFromTag(int tag) {
    switch (tag) {
        case 4: return "HEADSTART";
        case 5: return "MEGAHEADSTART";
        case 6: return "MAGNET_TIME";
        case 7: return "MISSILE_TIME";
        case 8: return "DOUBLE_SPEED_TIME";
        case 9: return "HEADSTART_TIME";
        case 10: return "MEGAHEADSTART_TIME";
        case 11: return "FUEL_RECHARGE";
        case 12: return "com.quorvand.zandrel.facebookbonus";
        case 13: return "MYSTERYBOX";
        case 14: return "SKIP_MISSION1";
        case 15: return "SKIP_MISSION2";
        case 16: return "SKIP_MISSION3";
        default: return "";
    }
}
