// Integer settings a damaged or hand-edited database holds out of range, read through the game's
// settings store.

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>
#include <variant>

#include "app/services/zd_custom_functions.h"
#include "host_environment.h"
#include "settings_store_player.h"
#include "tests/support/log_capture.h"

namespace {

// One row of the table: what the database holds under a key, what the game must read, and whether
// reading it must log. The stored number is 64 bits wide because several cases don't fit an int.
struct StoredCase {
    const char* key;
    std::variant<std::int64_t, const char*> stored;  // a number, or text where a number belongs
    int read;
    bool logged;  // one line naming the key
};

// The cases sit on and just past the limits, such as 30 and 31 for a level. 4294967297 is 2^32 +
// 1, so clamping has to come before narrowing to int. Text is logged even when the number read
// from it is in range, as with "7 levels".
const StoredCase kStoredCases[] = {
    {"MISSIONS_LEVEL", std::int64_t{99999999999}, 30, true},
    {"MISSIONS_LEVEL", std::int64_t{31}, 30, true},
    {"MISSIONS_LEVEL", std::int64_t{-1}, 0, true},
    {"MISSIONS_LEVEL", std::int64_t{4294967297}, 30, true},  // would be cut to 1
    {"MISSIONS_LEVEL", std::int64_t{30}, 30, false},
    {"MISSIONS_LEVEL", "7 levels", 7, true},
    {"SETTING_CONTROLS_ID", std::int64_t{0}, 1, true},
    {"SETTING_CONTROLS_ID", std::int64_t{4}, 3, true},
    {"SETTING_CONTROLS_ID", std::int64_t{2}, 2, false},
    // Read back at start-up: 0 until the player picks one.
    {"SETTING_DIFICULTY_ID", std::int64_t{4}, 3, true},
    {"SETTING_DIFICULTY_ID", std::int64_t{-1}, 0, true},
    {"SETTING_DIFICULTY_ID", std::int64_t{0}, 0, false},
    {"SETTING_LANGUAGE_ID", std::int64_t{3}, 2, true},
    {"SETTING_LANGUAGE_ID", std::int64_t{1}, 1, false},
    {"BEST_SCORE", std::int64_t{-7}, 0, true},
    {"BEST_SCORE", std::int64_t{2147483648}, INT_MAX, true},
    {"BEST_SCORE", std::int64_t{2147483647}, INT_MAX, false},
    {"BEST_SCORE", "lots", 0, true},
    {"MISSION_VALUE_12", std::int64_t{-1}, 0, true},
    {"MISSION_VALUE_270", std::int64_t{99999999999}, INT_MAX, true},
    {"AIRPLANE_ORIGAMI_QTD_3", std::int64_t{-2}, 0, true},
    {"AIRPLANE_ORIGAMI_QTD_3", std::int64_t{5}, 5, false},
    // Keys outside the table hold any int, and only an int.
    {"MISSION_VALUE_X", std::int64_t{-5}, -5, false},
    {"SOME_OTHER_KEY", std::int64_t{-99999999999}, INT_MIN, true},
};

class SettingRanges : public ::testing::TestWithParam<StoredCase> {
protected:
    void SetUp() override { ASSERT_TRUE(player.ready()); }

    // Writes with SQL, since the bridge's setInt takes an int and could store neither 99999999999
    // nor text. The visit picks the bind overload for the type held.
    void store(const StoredCase& c) {
        auto write = player.db->prepare("INSERT INTO integer_settings (key, value) VALUES (?, ?)");
        write.bind(1, c.key);
        std::visit([&](auto value) { write.bind(2, value); }, c.stored);
        ASSERT_TRUE(write.run());
    }

    NewPlayer player;
};

TEST_P(SettingRanges, AreReadClampedToTheKeysRangeWithOneLineNamingIt) {
    const StoredCase& c = GetParam();
    store(c);
    ScopedServices services(player.bridge.get(), player.goods.get());
    // Starts after the row is stored and the services are up, so the lines counted are those of
    // the read.
    zdtest::LogCapture log;
    EXPECT_EQ(ZdCustomFunctions::getInstance()->getIntegerForKey(c.key), c.read);
    // Has to be an ASSERT, as lines[0] below needs the line to exist.
    ASSERT_EQ(log.lines.size(), c.logged ? 1u : 0u);
    if (c.logged) {
        EXPECT_TRUE(log.lines[0].starts_with(std::string("SETTINGS: ") + c.key + " holds ")) << log.lines[0];
        EXPECT_TRUE(log.lines[0].ends_with("read as " + std::to_string(c.read))) << log.lines[0];
    }
}

// Keys repeat in the table but test names must be unique, so the row's index is added: the first
// BEST_SCORE row is BEST_SCORE_14. A row inserted higher up renames those after it.
INSTANTIATE_TEST_SUITE_P(Stored, SettingRanges, ::testing::ValuesIn(kStoredCases), [](const auto& testCase) {
    return std::string(testCase.param.key) + "_" + std::to_string(testCase.index);
});

}  // namespace
