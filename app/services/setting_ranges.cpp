/*
 * Limits stored integers to what their settings can hold. A read looks its key up in a constant
 * table, clamps the stored number to the range found there, and logs a line if that changed it.
 * Keys without an entry keep the full int range.
 */
#include "app/services/setting_ranges.h"

#include <algorithm>
#include <cctype>
#include <climits>

#include "engine/core/log.h"

namespace zd {
namespace {

// A key either stands alone or is a prefix followed by a number (a mission id, an origami number).
struct KeyRange {
    std::string_view key;
    bool numbered;
    SettingRange range;
};

constexpr KeyRange kKeyRanges[] = {
    {"MISSIONS_LEVEL", false, {0, kMissionLevels}},
    {"SETTING_CONTROLS_ID", false, {1, kControlLayouts}},
    {"SETTING_DIFICULTY_ID", false, {0, kDifficulties}},
    {"SETTING_LANGUAGE_ID", false, {0, kLanguages}},
    {"BEST_SCORE", false, {0, INT_MAX}},
    {"MISSION_VALUE_", true, {0, INT_MAX}},
    {"AIRPLANE_ORIGAMI_QTD_", true, {0, INT_MAX}},
};

// Digits only, at least one: "MISSION_VALUE_12" matches its prefix entry, while "MISSION_VALUE_"
// and "MISSION_VALUE_-1" do not. The cast is needed because isdigit is undefined for negative char
// values.
bool isNumber(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; });
}

bool names(const KeyRange& entry, std::string_view key) {
    if (!entry.numbered) return key == entry.key;
    return key.starts_with(entry.key) && isNumber(key.substr(entry.key.size()));
}

}  // namespace

SettingRange integerSettingRange(std::string_view key) {
    for (const KeyRange& entry : kKeyRanges) {
        if (names(entry, key)) return entry.range;
    }
    return {INT_MIN, INT_MAX};
}

int integerSettingRead(std::string_view key, std::int64_t stored) {
    const SettingRange range = integerSettingRange(key);
    // With MISSIONS_LEVEL, a stored 45 becomes 30 and -2 becomes 0. The comparison below is made
    // in 64 bits, so a number too large for an int is noticed too.
    const int value = range.nearest(stored);
    if (value != stored) {
        // A string_view need not end in a null character, so its length is passed along with the
        // pointer.
        engine::log("SETTINGS: %.*s holds %lld, outside %d to %d; read as %d", static_cast<int>(key.size()), key.data(),
                    static_cast<long long>(stored), range.lowest, range.highest, value);
    }
    return value;
}

}  // namespace zd
