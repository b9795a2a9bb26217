#include <gtest/gtest.h>

#include "host/scripted_input.h"
#include "tests/support/log_capture.h"

namespace {

using Kind = host::ScriptedEvent::Kind;

TEST(ScriptedInputTest, ReadsEveryKindOfEvent) {
    const auto events = host::parseScriptedInput(
        "# thrust for a second\n"
        "0.5 down 240 160\n"
        "\n"
        "0.75 move 250.5 170 \r\n"
        "1 up 250 170\n"
        "  1.5   DOWN 10 20 3\n"
        "2 key space\n"
        "3 key Background\n"
        "4 key foreground\n"
        "5 key F11",
        "test");
    ASSERT_EQ(events.size(), 8u);
    EXPECT_EQ(events[0].kind, Kind::Down);
    EXPECT_DOUBLE_EQ(events[0].time, 0.5);
    EXPECT_FLOAT_EQ(events[0].x, 240);
    EXPECT_FLOAT_EQ(events[0].y, 160);
    EXPECT_EQ(events[0].touchId, 0);
    EXPECT_EQ(events[1].kind, Kind::Move);
    EXPECT_FLOAT_EQ(events[1].x, 250.5f);
    EXPECT_EQ(events[2].kind, Kind::Up);
    EXPECT_EQ(events[3].kind, Kind::Down);
    EXPECT_EQ(events[3].touchId, 3);
    EXPECT_EQ(events[4].kind, Kind::Key);
    EXPECT_EQ(events[4].key, host::HostKey::Space);
    EXPECT_EQ(events[5].key, host::HostKey::Background);
    EXPECT_EQ(events[6].key, host::HostKey::Foreground);
    EXPECT_EQ(events[7].key, host::HostKey::Fullscreen);
}

TEST(ScriptedInputTest, BadLinesAreLoggedWithTheirNumberAndSkipped) {
    zdtest::LogCapture log;
    const auto events = host::parseScriptedInput(
        "1 down 10 10\n"     // 1 good
        "x down 10 10\n"     // 2 bad time
        "-1 down 10 10\n"    // 3 negative time
        "2 jump 10 10\n"     // 4 unknown event
        "2 down 10\n"        // 5 missing Y
        "2 down 10 y\n"      // 6 bad number
        "2 down 1 2 3 4\n"   // 7 too many fields
        "2 down 1 2 99\n"    // 8 touch id out of range
        "2 key\n"            // 9 missing key name
        "2 key escape\n"     // 10 unknown key
        "3\n"                // 11 time alone
        "4 up 10 10\n",      // 12 good
        "touches.txt");
    ASSERT_EQ(events.size(), 2u);
    EXPECT_DOUBLE_EQ(events[1].time, 4);
    ASSERT_EQ(log.lines.size(), 10u);
    for (int line = 2; line <= 11; ++line) {
        EXPECT_TRUE(log.contains("touches.txt line " + std::to_string(line) + " skipped")) << line;
    }
}

TEST(ScriptedInputTest, EventsAreOrderedByTimeKeepingLineOrderForTies) {
    const auto events = host::parseScriptedInput("2 up 1 1\n1 down 1 1\n2 down 5 5 1\n0 key space\n", "t");
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].kind, Kind::Key);
    EXPECT_EQ(events[1].kind, Kind::Down);
    EXPECT_EQ(events[2].kind, Kind::Up);
    EXPECT_EQ(events[3].touchId, 1);
}

TEST(ScriptedInputTest, UnreadableFileGivesNoEvents) {
    zdtest::LogCapture log;
    EXPECT_TRUE(host::loadScriptedInput("/nonexistent/zandrel/touches.txt").empty());
    EXPECT_EQ(log.lines.size(), 1u);
}

}  // namespace
