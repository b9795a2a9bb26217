// UTF-8 to UTF-16 and back, the way texts go to Java and come back.

#include <gtest/gtest.h>

#include "host/jni/utf16_text.h"

namespace {

using host::utf16FromUtf8;
using host::utf8FromUtf16;

// One text in both encodings. The strings carry their own length, which lets a row hold a NUL in
// the middle.
struct WellFormed {
    const char* name;
    std::string utf8;
    std::u16string utf16;
};

TEST(Utf16Text, WellFormedTextsConvertBothWays) {
    // The \x65 is a plain "e": written as a letter it would be read as part of the hex escape
    // before it. Characters past U+FFFF take four bytes in UTF-8 and a surrogate pair in UTF-16.
    const WellFormed cases[] = {
        {"ascii", "score", u"score"},
        {"accents", "Configura\xC3\xA7\xC3\xB5\x65s", u"Configura\u00E7\u00F5es"},
        {"three bytes", "\xE2\x9C\x88", u"\u2708"},
        {"outside the basic plane", "\xF0\x9F\x9B\xA9\xF0\x9D\x84\x9E", u"\U0001F6E9\U0001D11E"},
        {"top of the range", "\xF4\x8F\xBF\xBF", u"\U0010FFFF"},
        {"nul inside", std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
        {"empty", "", u""},
    };
    for (const WellFormed& c : cases) {
        EXPECT_EQ(utf16FromUtf8(c.utf8), c.utf16) << c.name;
        EXPECT_EQ(utf8FromUtf16(c.utf16), c.utf8) << c.name;
    }
}

// A broken sequence gives one U+FFFD for the whole of it, not one per byte, as C0 AF shows. The
// valid characters around it are kept.
TEST(Utf16Text, MalformedInputBecomesReplacementCharacters) {
    const struct {
        const char* name;
        std::string utf8;
        std::u16string utf16;
    } fromUtf8[] = {
        {"stray continuation", "a\x80z", u"a\uFFFDz"},
        {"bad lead byte", "\xFFz", u"\uFFFDz"},
        {"cut short at the end", "a\xE2\x9C", u"a\uFFFD"},
        {"cut short before ascii", "\xF0\x9F" "z", u"\uFFFDz"},
        {"overlong slash", "\xC0\xAF", u"\uFFFD"},
        {"encoded surrogate (modified UTF-8)", "\xED\xA0\xBD", u"\uFFFD"},
        {"past U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD"},
    };
    for (const auto& c : fromUtf8) EXPECT_EQ(utf16FromUtf8(c.utf8), c.utf16) << c.name;

    // U+FFFD in UTF-8.
    const std::string replacement = "\xEF\xBF\xBD";
    // A high surrogate followed by something other than a low one, then a low one alone, then a
    // high one at the very end.
    EXPECT_EQ(utf8FromUtf16(std::u16string(u"a") + char16_t(0xD83D) + u"b"), "a" + replacement + "b");
    EXPECT_EQ(utf8FromUtf16(std::u16string(1, char16_t(0xDE00))), replacement);
    EXPECT_EQ(utf8FromUtf16(std::u16string(1, char16_t(0xD83D))), replacement);
}

}  // namespace
