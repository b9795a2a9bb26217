/*
 * Checks what reaches the log's sink and tap: control bytes escaped, long quotes cut, and runs of
 * equal lines folded into one line and a count. Two tables drive the parameterised suites, one
 * test to a row, while the plain tests log directly and compare the lines collected by the sink.
 * The log holds a repeat count back until something ends the run, so a test flushes, logs a
 * different line or changes the tap or the sink before it compares.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "tests/support/log_capture.h"

namespace {

struct QuoteCase {
    // Becomes part of the test's name, so gtest needs it unique in its table and made of letters,
    // digits and underscores.
    const char* name;
    // A std::string and not a C string, so that a text can hold a zero byte.
    std::string text;
    std::size_t maxBytes;
    std::string expected;
};

class QuotedForLog : public testing::TestWithParam<QuoteCase> {};

TEST_P(QuotedForLog, EscapesControlBytesAndCuts) {
    EXPECT_EQ(engine::quotedForLog(GetParam().text, GetParam().maxBytes), GetParam().expected);
}

// The row with the zero byte passes its length, 4, because a bare literal would end at that byte.
// The cut row yields eight x and then three dots, 11 characters: the dots come on top of maxBytes.
// A text of exactly maxBytes gets none.
INSTANTIATE_TEST_SUITE_P(
    Cases, QuotedForLog,
    testing::Values(QuoteCase{"PlainTextUnchanged", "1.0 down 240 160", 80, "1.0 down 240 160"},
                    QuoteCase{"TerminalEscape", "\x1b[2J", 80, "\\x1b[2J"},
                    QuoteCase{"LineBreaksAndTabs", "a\nb\r\tc", 80, "a\\nb\\r\\tc"},
                    QuoteCase{"BackslashDoubled", "a\\b", 80, "a\\\\b"},
                    QuoteCase{"ZeroAndDelete", std::string("a\0b\x7f", 4), 80, "a\\x00b\\x7f"},
                    QuoteCase{"CutAfterMaxBytes", std::string(1000, 'x'), 8, "xxxxxxxx..."},
                    QuoteCase{"ExactlyMaxBytesNotCut", "abcd", 4, "abcd"},
                    QuoteCase{"Utf8Kept", "ol\xc3\xa1", 80, "ol\xc3\xa1"}),
    [](const testing::TestParamInfo<QuoteCase>& testCase) { return std::string(testCase.param.name); });

}  // namespace

namespace {

// A line is one line whatever it holds: control bytes arrive escaped as quotedForLog escapes them,
// and backslashes of text quoted before are left as they are.
TEST(Log, ControlBytesInALineAreWrittenEscaped) {
    zdtest::LogCapture log;
    engine::logLine("name \x1b[2Jgone\nnext\tline\r");
    engine::log("%s: %s", "--scene", "Home\x1b]0;title\x07");
    // quotedForLog has doubled the backslash already; the log must not double it again, or four
    // would be written where two are expected.
    engine::log("quoted %s", engine::quotedForLog("a\\b\x1b").c_str());
    engine::flushLog();
    EXPECT_EQ(log.lines, (std::vector<std::string>{"name \\x1b[2Jgone\\nnext\\tline\\r",
                                                   "--scene: Home\\x1b]0;title\\x07", "quoted a\\\\b\\x1b"}));
}

struct FoldCase {
    const char* name;
    std::vector<std::string> logged;  // "" flushes the log
    std::vector<std::string> written;
};

class LogFolding : public testing::TestWithParam<FoldCase> {};

TEST_P(LogFolding, LinesInARowAreWrittenOnceWithTheirCount) {
    zdtest::LogCapture log;
    for (const std::string& line : GetParam().logged) {
        if (line.empty()) engine::flushLog();
        else engine::logLine(line);
    }
    // Brings out a count still held when the row ends on a repeat, such as the last three b of the
    // counting row.
    engine::flushLog();
    EXPECT_EQ(log.lines, GetParam().written);
}

// The count leaves out the line already written: a, a, a gives a and then "repeated 2 times". A
// single repeat is written as the line itself, with no count.
INSTANTIATE_TEST_SUITE_P(
    Cases, LogFolding,
    testing::Values(
        FoldCase{"DifferentLinesAllWritten", {"a", "b", "a"}, {"a", "b", "a"}},
        FoldCase{"OneRepeatWrittenAsTheLine", {"a", "a", "b"}, {"a", "a", "b"}},
        FoldCase{"RepeatsCountedBeforeTheNextLine", {"a", "a", "a", "b", "b", "b", "b"},
                 {"a", "... repeated 2 times", "b", "... repeated 3 times"}},
        FoldCase{"AFlushEndsTheCount", {"a", "a", "a", "", "a", "a"}, {"a", "... repeated 2 times", "a", "a"}},
        FoldCase{"EscapedLinesFoldToo", {"touch\x1b", "touch\x1b", "touch\x1b"}, {"touch\\x1b", "... repeated 2 times"}}),
    [](const testing::TestParamInfo<FoldCase>& testCase) { return std::string(testCase.param.name); });

TEST(Log, AHundredThousandRepeatsAreTwoLines) {
    zdtest::LogCapture log;
    // The first call writes the line and the other 99999 are only counted. The different line
    // after the loop ends the run, so no flush is needed.
    for (int i = 0; i < 100000; ++i) engine::logLine("touch 0 is not down");
    engine::logLine("HEADLESS: ran 60 frames");
    EXPECT_EQ(log.lines, (std::vector<std::string>{"touch 0 is not down", "... repeated 99999 times",
                                                   "HEADLESS: ran 60 frames"}));
}

// A tap counts lines, so it hears every repeat; the count held back goes to the sink it was
// logged under, and the next sink starts afresh.
TEST(Log, TapsHearEveryRepeatAndASinkKeepsItsOwnCount) {
    std::vector<std::string> first;
    engine::setLogSink([&first](std::string_view line) { first.emplace_back(line); });
    long tapped = 0;
    engine::setLogTap([&tapped](std::string_view) { ++tapped; });
    for (int i = 0; i < 4; ++i) engine::logLine("warning");
    // Taking the tap away also ends the run: the three held repeats are in first at the check
    // below, with no flush in between.
    engine::setLogTap(nullptr);
    EXPECT_EQ(tapped, 4);
    EXPECT_EQ(first, (std::vector<std::string>{"warning", "... repeated 3 times"}));

    engine::logLine("warning");
    // This repeat is still held when the capture below takes over as the sink. It must come out in
    // first, as the plain line because it is a single repeat, and not in second.
    engine::logLine("warning");
    {
        zdtest::LogCapture second;
        // The same text as the line before, yet written in full, since a run does not carry over
        // from one sink to the next.
        engine::logLine("warning");
        engine::flushLog();
        EXPECT_EQ(second.lines, std::vector<std::string>{"warning"});
    }
    EXPECT_EQ(first, (std::vector<std::string>{"warning", "... repeated 3 times", "warning", "warning"}));
}

}  // namespace
