#pragma once
// The range every integer setting of the settings store can hold, in one table, and the read
// through it: a stored value outside its key's range (left by a damaged or hand-edited store, or
// a number too large for an int) is read as the nearest value inside, with one log line naming
// the key. A key the table does not name can hold any int.
//
// Threading: main thread (the log). Failure: none; a value is always read as some value in range.

#include <algorithm>
#include <cstdint>
#include <string_view>

namespace zd {

// The mission levels there are, 1 to kMissionLevels (0 until the first launch seeds level 1).
inline constexpr int kMissionLevels = 30;
// The in-flight control layouts, 1 to kControlLayouts.
inline constexpr int kControlLayouts = 3;
// The difficulties and the languages the settings offer, from 1 (0 until the player picks one).
inline constexpr int kDifficulties = 3;
inline constexpr int kLanguages = 2;

struct SettingRange {
    int lowest;
    int highest;
    // The value in range nearest to `value`.
    int nearest(std::int64_t value) const {
        return static_cast<int>(std::clamp<std::int64_t>(value, lowest, highest));
    }
};

// The range of the integer setting `key`; the whole int range for a key the table does not name.
SettingRange integerSettingRange(std::string_view key);

// `stored` as the setting `key` holds it: clamped to the key's range, with one line when it was
// outside.
int integerSettingRead(std::string_view key, std::int64_t stored);

}  // namespace zd
