/*
 * Feeds short scripts to the input parser, as text or as files on disk, and checks the events that
 * come back and the lines logged for what was refused. A line that parses becomes one event with a
 * time, a kind and either a point with a touch id or a key. A bad line costs only itself: it is
 * logged with its number and the lines after it are still read. A path that cannot be read as a
 * script gives an empty list and one log line. Each capture of the log covers just the calls made
 * while it is alive, so the line counts depend on where it is declared.
 */
#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "host/shared/scripted_input.h"
#include "tests/support/log_capture.h"
#include "tests/support/scratch_dir.h"

namespace {

using Kind = host::ScriptedEvent::Kind;

TEST(ScriptedInputTest, ReadsEveryKindOfEvent) {
    // The script mixes in what hand-written files contain: a trailing space before a CRLF, leading
    // and doubled spaces, capitals in an event or key name, and a last line with no newline.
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
        "5 key F11\n"
        "6 key Escape\n"
        "7 key p",
        "test");
    // Twelve lines less the comment and the blank one leave ten events, so neither of those may
    // produce an event or shift the indexes below.
    ASSERT_EQ(events.size(), 10u);
    EXPECT_EQ(events[0].kind, Kind::Down);
    EXPECT_DOUBLE_EQ(events[0].time, 0.5);
    EXPECT_FLOAT_EQ(events[0].x, 240);
    EXPECT_FLOAT_EQ(events[0].y, 160);
    // The line gives only X and Y, so the touch id falls back to 0; the DOWN line further on names
    // 3 as its third number.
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
    // The name in the script was F11: this key is known by the key's label, where Background and
    // Foreground are known by what they do.
    EXPECT_EQ(events[7].key, host::HostKey::Fullscreen);
    EXPECT_EQ(events[8].key, host::HostKey::Escape);
    EXPECT_EQ(events[9].key, host::HostKey::Pause);
}

// A recording writes the names the reader reads: each key comes back as itself.
TEST(ScriptedInputTest, EveryKeysNameReadsBackAsThatKey) {
    using host::HostKey;
    // The list is written out by hand, so a key added to HostKey is covered only once it is added
    // here too.
    for (const HostKey key : {HostKey::Space, HostKey::Fullscreen, HostKey::Background, HostKey::Foreground,
                              HostKey::Escape, HostKey::Pause, HostKey::Tab, HostKey::ShiftTab, HostKey::Up,
                              HostKey::Down, HostKey::Left, HostKey::Right, HostKey::Return}) {
        EXPECT_EQ(host::hostKeyFromName(host::hostKeyName(key)), key) << host::hostKeyName(key);
    }
}

TEST(ScriptedInputTest, TheMenuKeysReadByTheirNames) {
    using host::HostKey;
    // Eight lines give eight keys, the last two differing only in the capital R, so both must come
    // back as Return.
    const auto events = host::parseScriptedInput(
        "1 key tab\n2 key shift-tab\n3 key up\n4 key down\n5 key left\n6 key right\n7 key return\n8 key Return\n",
        "test");
    std::vector<HostKey> keys;
    for (const auto& e : events) keys.push_back(e.key);
    EXPECT_EQ(keys, (std::vector<HostKey>{HostKey::Tab, HostKey::ShiftTab, HostKey::Up, HostKey::Down, HostKey::Left,
                                          HostKey::Right, HostKey::Return, HostKey::Return}));
}

TEST(ScriptedInputTest, BadLinesAreLoggedWithTheirNumberAndSkipped) {
    zdtest::LogCapture log;
    // The number at the end of each row is the line number the log should give, counted from 1. A
    // row inserted here moves the numbers after it, and the loop below expects the bad ones to be
    // exactly 2 to 11.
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
        "2 key enter\n"      // 10 unknown key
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
    // Two lines share the time 2: the up is written before the down with id 1, so after ordering
    // they must stand at indexes 2 and 3 in that order. A sort that is not stable could swap them,
    // and a finger could then be lowered before the previous one was lifted.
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
    // A missing file is reported once and is not fatal; the caller just gets an empty script.
    EXPECT_EQ(log.lines.size(), 1u);
}

// What is not an input script is refused whole with one line, and the run goes on without one.
TEST(ScriptedInputTest, DevicesFoldersAndHugeFilesAreRefusedInOneLine) {
    zdtest::ScratchDir folder;
    ASSERT_FALSE(folder.path().empty());
    const std::filesystem::path huge = folder.path() / "huge.txt";
    {
        std::ofstream(huge) << "0.5 down 240 160\n";
    }
    // Growing a file this way fills it with zero bytes. This one ends one byte past 16 x 1024 x
    // 1024, at 16777217, while the exact one below stops at 16777216, so the pair pins both sides
    // of the limit.
    std::filesystem::resize_file(huge, 16u * 1024u * 1024u + 1u);
    const std::filesystem::path exact = folder.path() / "exact.txt";
    {
        std::ofstream(exact) << "0.5 down 240 160\n";
    }
    std::filesystem::resize_file(exact, 16u * 1024u * 1024u);

    // A path to load and a part of the one line it should log. Only a part is compared where the
    // scratch folder's own path comes first in the line.
    struct Case {
        std::string file;
        const char* line;
    };
    std::vector<Case> cases = {
        {folder.path().string(), "is not a file; no scripted input"},
        {huge.string(), "huge.txt is larger than 16 MB; no scripted input"},
    };
#ifdef _WIN32
    // Windows has no FIFOs; its null device is the device here.
    cases.push_back({"NUL", "INPUT: NUL is not a file; no scripted input"});
#else
    const std::filesystem::path fifo = folder.path() / "fifo.txt";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);  // no writer: reading it would wait for good
    cases.push_back({"/dev/zero", "INPUT: /dev/zero is not a file; no scripted input"});
    cases.push_back({fifo.string(), "fifo.txt is not a file; no scripted input"});
#endif
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // A capture for this case alone, so the count of one line is not raised by the cases
        // before it.
        zdtest::LogCapture log;
        EXPECT_TRUE(host::loadScriptedInput(c.file).empty());
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_NE(log.lines[0].find(c.line), std::string::npos) << log.lines[0];
    }
    // A file of exactly the bound is read; its zero bytes make one bad line after the event.
    zdtest::LogCapture log;
    // The single event is the text written before the file was grown, which proves the file was
    // read and not refused for its size.
    EXPECT_EQ(host::loadScriptedInput(exact.string()).size(), 1u);
}

TEST(ScriptedInputTest, BadLinesAreQuotedEscapedAndCut) {
    zdtest::LogCapture log;
    // A hundred thousand sevens and an x make a time that cannot be read, long enough to flood the
    // log if it were quoted whole.
    const std::string longTime(100000, '7');
    const auto events = host::parseScriptedInput("1 \x1b[2Jdown 1 1\n" + longTime + "x down 1 1\n", "in\x07put");
    EXPECT_TRUE(events.empty());
    ASSERT_EQ(log.lines.size(), 2u);
    // The control bytes of both the script's name and the event word must come out as visible
    // text: byte 0x07 as the four characters \x07, and the escape byte as \x1b.
    EXPECT_NE(log.lines[0].find("INPUT: in\\x07put line 1 skipped: unknown event '\\x1b[2Jdown'"), std::string::npos)
        << log.lines[0];
    EXPECT_LT(log.lines[1].size(), 200u);
    // The quote keeps the first 80 characters and marks the cut with three dots, which is how the
    // whole line stays under 200.
    EXPECT_NE(log.lines[1].find("bad time '" + std::string(80, '7') + "...'"), std::string::npos) << log.lines[1];
}

// The example input file of README.md, as the README shows it.
std::string readmeInputExample() {
    std::ifstream in(std::string(ZD_TEST_DATA_DIR) + "/../README.md", std::ios::binary);
    const std::string readme(std::istreambuf_iterator<char>(in), {});
    const std::size_t intro = readme.find("An input file has one event per line");
    // The search starts at the introducing sentence, so a code block earlier in the README is not
    // taken by mistake. The 4 added below is the length of the fence with its newline.
    const std::size_t open = readme.find("```\n", intro);
    const std::size_t close = readme.find("```\n", open + 4);
    // Tested only after the three searches, which is sound because a search from npos finds
    // nothing. An opening fence that is missing makes open + 4 wrap round to 3, so close may still
    // be found and cannot be judged alone.
    if (intro == std::string::npos || open == std::string::npos || close == std::string::npos) return {};
    return readme.substr(open + 4, close - open - 4);
}

TEST(ScriptedInputTest, TheReadmeExampleReadsWhole) {
    const std::string example = readmeInputExample();
    // Checked first, so that a reworded README is reported as a missing example rather than as a
    // wrong number of events.
    ASSERT_FALSE(example.empty()) << "README.md has no input example";
    zdtest::LogCapture log;
    const auto events = host::parseScriptedInput(example, "README.md");
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();
    // The count and the indexes below follow the README's text; a change to its example has to be
    // matched here.
    ASSERT_EQ(events.size(), 8u);
    EXPECT_EQ(events[4].kind, Kind::Down);
    EXPECT_EQ(events[4].touchId, 1);
    EXPECT_EQ(events[6].key, host::HostKey::Background);
    EXPECT_EQ(events[7].key, host::HostKey::Foreground);
}

TEST(ScriptedInputTest, AHashStartsACommentAnywhere) {
    zdtest::LogCapture log;
    // The first hash touches the digit before it, so the id must be read as 4 and not as a bad
    // number. The line holding only a comment gives neither an event nor a log line.
    const auto events = host::parseScriptedInput("1 down 2 3 4#finger four\n2 key space # tap\n  # alone\n3#\n", "t");
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].touchId, 4);
    EXPECT_EQ(events[1].kind, Kind::Key);
    ASSERT_EQ(log.lines.size(), 1u);  // "3" alone has no event
    EXPECT_NE(log.lines[0].find("line 4 skipped: expected TIME and an event"), std::string::npos) << log.lines[0];
}

}  // namespace
