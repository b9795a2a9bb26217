/*
 * Checks what start-up leaves in the store and the log, and how the host services behave when they
 * fail or are absent. The test host has already gone through a first launch before a test body
 * runs, so the FirstLaunch tests only read its results, while the LaterLaunch tests call
 * setupDatabaseIfFirstLaunch() once more. Failures are staged by swapping the installed services
 * through ScopedServices, which puts the test host's own back when it goes out of scope.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "app/services/zd_custom_functions.h"
#include "app/zd_shared.h"
#include "engine/services/key_value_store.h"
#include "host_environment.h"
#include "tests/support/log_capture.h"
#include "model/zd_missions.h"

namespace {

// Position of the first line starting with `prefix` at or after `from`; npos when none.
std::size_t findLine(const std::vector<std::string>& lines, const std::string& prefix, std::size_t from = 0) {
    // The line at `from` itself is searched too, so passing the last hit back in can find that
    // same line again.
    for (std::size_t i = from; i < lines.size(); ++i) {
        if (lines[i].starts_with(prefix)) return i;
    }
    return std::string::npos;
}

TEST(FirstLaunch, LogsTheStartInOrder) {
    const std::vector<std::string>& log = appTestHost().firstLaunchLog;
    std::size_t at = 0;
    for (const char* prefix : {"FIRST_LAUNCH_VALUE:", "setupInitialDatabase()", "qtdMissions: 9", "CURRENT_MISSIONS:",
                               "MISSION 1: ", "MISSION 2: ", "MISSION 3: "}) {
        // Each search starts at the previous hit, so a line that was logged too early is not found
        // and the order is checked as well as the presence. The ASSERT stops the test before npos
        // could be used as a start.
        at = findLine(log, prefix, at);
        ASSERT_NE(at, std::string::npos) << "missing in order: " << prefix;
    }
    // The whole line is compared here, not just its start: nothing may follow the colon, which
    // means the flag was still empty when it was read. A later launch logs
    // "FIRST_LAUNCH_VALUE:false" instead.
    EXPECT_EQ(log[findLine(log, "FIRST_LAUNCH_VALUE:")], "FIRST_LAUNCH_VALUE:");
    EXPECT_EQ(findLine(log, "didn't setupInitialDatabase();"), std::string::npos);
}

TEST(FirstLaunch, SeedsEveryKey) {
    host::SqliteAppBridge& bridge = *appTestHost().bridge;
    // The bridge returns optionals, and an empty optional equals neither "" nor 0, so these checks
    // also fail when a read yields no value.
    EXPECT_EQ(bridge.getString("FIRST_LAUNCH"), "false");
    EXPECT_EQ(bridge.getString("DEVICE_UDID"), "");
    EXPECT_EQ(bridge.getString("AIRPLANE_LOCKED"), "0,1,1,1,1,1,1,1,1");
    EXPECT_EQ(bridge.getString("AIRPLANE_COLORS"), "1,1,1,1,1,1,1,1,1");
    for (int origami = 1; origami <= 7; ++origami) {
        EXPECT_EQ(bridge.getInt(ZDShared::getKeyNameFor("AIRPLANE_ORIGAMI_QTD_", origami)), 0) << origami;
    }
    EXPECT_EQ(bridge.getInt("SETTING_CONTROLS_ID"), 1);
    EXPECT_EQ(bridge.getInt("BEST_SCORE"), 0);
    EXPECT_EQ(bridge.getInt("MISSIONS_LEVEL"), 1);
    for (int id = 1; id <= 270; ++id) EXPECT_EQ(bridge.getInt(ZDShared::getKeyNameFor("MISSION_VALUE_", id)), 0) << id;

    engine::KeyValueStore& store = engine::KeyValueStore::shared();
    // Asking with true as the default makes sure that the expected false cannot be that default.
    EXPECT_FALSE(store.getBoolForKey("HAS_ENABLED_GAMECENTER", true));
    EXPECT_FALSE(store.getBoolForKey("HAS_PUBLISHED_FACEBOOK", true));
}

TEST(FirstLaunch, DrawsThreeMissionsOfTheFirstLevel) {
    const std::string stored = appTestHost().bridge->getString("CURRENT_MISSIONS").value_or("");
    std::vector<std::string> tags = ZDShared::splitToList(stored, ',');
    // The size has to be asserted first, since the set below is dereferenced and would be empty
    // for an empty list.
    ASSERT_EQ(tags.size(), 3u) << stored;
    std::set<int> distinct;
    for (const std::string& tag : tags) distinct.insert(std::atoi(tag.c_str()));
    // Duplicates collapse in the set: "4,9,4" would give three tags but only two distinct ids, and
    // fail.
    EXPECT_EQ(distinct.size(), 3u);
    // The set is sorted, so its first and last elements bound the others. Text that is not a
    // number becomes 0 through atoi and fails the lower bound.
    EXPECT_GE(*distinct.begin(), 1);
    EXPECT_LE(*distinct.rbegin(), 9);
}

TEST(FirstLaunch, StartsWithTheSharedStateDefaults) {
    ZDShared* shared = ZDShared::getInstance();
    EXPECT_EQ(shared->getAirplaneID(), 1);
    EXPECT_EQ(shared->getCurrentStoreType(), 1);
    EXPECT_EQ(shared->selectedColorId, 0);
    EXPECT_EQ(shared->getCurrentLevel(), 0);
    // The expected amount is read from the inventory, so the test holds whatever coin balance a
    // new player is given.
    EXPECT_EQ(shared->getCashValue(), appTestHost().goods->getCurrencyBalance("currency_coins").value);
    EXPECT_EQ(ZDShared::getSettingsControlsID(), 1);
}

TEST(LaterLaunch, SeedsNothing) {
    host::SqliteAppBridge& bridge = *appTestHost().bridge;
    // Both values differ from the seeded ones (level 1, only the first plane at 0), so seeding a
    // second time would show up below.
    ASSERT_TRUE(bridge.setInt("MISSIONS_LEVEL", 4));
    ASSERT_TRUE(bridge.setString("AIRPLANE_LOCKED", "0,0,1,1,1,1,1,1,1,1"));
    const std::optional<std::string> missions = bridge.getString("CURRENT_MISSIONS");

    // Capturing starts after the writes above, so the exact comparison sees only what the setup
    // call logs.
    zdtest::LogCapture log;
    ZDShared::getInstance()->setupDatabaseIfFirstLaunch();
    EXPECT_EQ(log.lines, (std::vector<std::string>{"FIRST_LAUNCH_VALUE:false", "didn't setupInitialDatabase();"}));
    EXPECT_EQ(bridge.getInt("MISSIONS_LEVEL"), 4);
    EXPECT_EQ(bridge.getString("AIRPLANE_LOCKED"), "0,0,1,1,1,1,1,1,1,1");
    EXPECT_EQ(bridge.getString("CURRENT_MISSIONS"), missions);
    ASSERT_TRUE(bridge.setInt("MISSIONS_LEVEL", 1));
}

// A store that cannot be read must not be mistaken for a first launch.
class UnreadableBridge : public host::AppBridge {
public:
    std::optional<int> getInt(const std::string&) override { return std::nullopt; }
    bool setInt(const std::string&, int) override {
        // The attempt is counted although it is refused, which lets a test tell "never tried to
        // write" from "tried and failed".
        ++writes;
        return false;
    }
    std::optional<std::string> getString(const std::string&) override { return std::nullopt; }
    bool setString(const std::string&, const std::string&) override {
        ++writes;
        return false;
    }
    bool logUsage(const std::string&, const std::string&) override { return false; }
    bool registerDevice() override { return false; }
    bool openURL(const std::string&) override { return false; }
    int writes = 0;
};

TEST(LaterLaunch, UnreadableStoreKeepsTheSavedSettings) {
    UnreadableBridge unreadable;
    // Declared after the bridge it installs, so it is destroyed first and the host's services are
    // back before `unreadable` goes away.
    ScopedServices services(&unreadable, appTestHost().goods.get());
    zdtest::LogCapture log;
    ZDShared::getInstance()->setupDatabaseIfFirstLaunch();
    EXPECT_EQ(unreadable.writes, 0);
    EXPECT_FALSE(log.hasLine("setupInitialDatabase()"));
    EXPECT_TRUE(log.hasLine("FIRST_LAUNCH could not be read: the saved settings are kept"));
}

TEST(HostServices, FailedCallsAreLoggedAndReadAsEmpty) {
    UnreadableBridge unreadable;
    ScopedServices services(&unreadable, nullptr);
    ZdCustomFunctions* functions = ZdCustomFunctions::getInstance();
    zdtest::LogCapture log;
    EXPECT_EQ(functions->getIntegerForKey("BEST_SCORE"), 0);
    EXPECT_EQ(log.lines, std::vector<std::string>{"GETINTJNI HAS EXCEPTION"});
    functions->setIntegerForKey("BEST_SCORE", 3);
    functions->setStringForKey("FIRST_LAUNCH", "false");
    // Without the flush the repeated line would not be in the capture yet, and the count below
    // would be too low.
    engine::flushLog();  // the second line repeats the first
    // One line for the failed read and two for the failed writes. Writing a string logs the same
    // text as writing an integer, so the last two are equal.
    EXPECT_EQ(log.lines.size(), 3u);
    EXPECT_EQ(log.lines[1], "SETINTJNI HAS EXCEPTION");
    EXPECT_EQ(log.lines[2], "SETINTJNI HAS EXCEPTION");
    // The "false" from the refused write is not remembered anywhere: the read fails as well and
    // gives the empty text.
    EXPECT_EQ(functions->getStringForKey("FIRST_LAUNCH"), "");
    functions->openURL("https://example.org");
    EXPECT_TRUE(log.hasLine("openURL HAS EXCEPTION"));
}

TEST(HostServices, MissingHostReadsDefaults) {
    // With neither service installed, reads fall back to 0 just as they do when the host fails, so
    // callers need no null check of their own.
    ScopedServices none(nullptr, nullptr);
    zdtest::LogCapture log;
    EXPECT_EQ(ZdCustomFunctions::getInstance()->getIntegerForKey("MISSIONS_LEVEL"), 0);
    EXPECT_TRUE(log.hasLine("GETINTJNI HAS EXCEPTION"));
    EXPECT_EQ(ZDShared::getGoodBalanceFromTag(7), 0);
}

TEST(HostServices, CallsReachTheHost) {
    ZdCustomFunctions* functions = ZdCustomFunctions::getInstance();
    functions->setIntegerForKey("BEST_SCORE", 1234);
    EXPECT_EQ(functions->getIntegerForKey("BEST_SCORE"), 1234);
    functions->setStringForKey("SOME_TEXT", "a,b");
    EXPECT_EQ(functions->getStringForKey("SOME_TEXT"), "a,b");
    // A key that was never written reads as empty text or 0, so callers cannot tell it from a
    // stored "" or 0.
    EXPECT_EQ(functions->getStringForKey("NEVER_WRITTEN"), "");
    EXPECT_EQ(functions->getIntegerForKey("NEVER_WRITTEN"), 0);
    functions->openURL("https://example.org/zandrel");
    // The test host's bridge hands each address to a callback that appends it to openedLinks, so
    // the newest one is at the back.
    EXPECT_EQ(appTestHost().openedLinks.back(), "https://example.org/zandrel");
    functions->setIntegerForKey("BEST_SCORE", 0);
}

}  // namespace
