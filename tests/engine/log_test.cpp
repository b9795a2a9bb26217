/*
 * Checks engine::quotedForLog with a table: one parameterised test compares its result for a text
 * and a byte limit with an exact expected string. Control bytes and backslashes must come out
 * escaped, UTF-8 letters unchanged, and a text longer than the limit cut and ended with three
 * dots.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/log.h"

namespace {

struct QuoteCase {
    const char* name;
    std::string text;
    std::size_t maxBytes;
    std::string expected;
};

class QuotedForLog : public testing::TestWithParam<QuoteCase> {};

TEST_P(QuotedForLog, EscapesControlBytesAndCuts) {
    EXPECT_EQ(engine::quotedForLog(GetParam().text, GetParam().maxBytes), GetParam().expected);
}

// The zero-byte case passes its length, 4, because a string built from the literal alone would
// stop after "a".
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
