/*
 * Compares the engine's decimal helpers with the standard library's from_chars and to_chars, which
 * serve as the reference. One direction parses texts and compares the resulting doubles bit by
 * bit; the other writes numbers and compares the texts character by character. The inputs mix
 * hand-picked edge cases with sweeps over bit patterns, so that denormals and huge values get
 * their share. The last test swaps the global locale for one with other separators and restores it
 * before it checks anything.
 */
#include "engine/core/decimal_text.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <locale>
#include <string>
#include <vector>

// The helpers must give the texts and numbers of std::from_chars and std::to_chars, which this
// machine's C++ library has; each case compares against them.
namespace {

// The text has to be used up to its last character. from_chars itself reads a 1 from "1 " or "1e"
// and stops there, which counts as no number here. An out-of-range error gives none as well.
std::optional<double> fromChars(std::string_view text) {
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// The failure text is not a number, so a failed conversion shows up as a difference and cannot
// match by accident.
std::string toChars(float value) {
    char text[64];
    const auto [end, error] = std::to_chars(text, text + sizeof text, value);
    return error == std::errc() ? std::string(text, end) : "(to_chars failed)";
}

// Same bits, or both NaN.
bool sameNumber(const std::optional<double>& a, const std::optional<double>& b) {
    // A number on one side only is already a difference; after this line both have a value or
    // neither has.
    if (a.has_value() != b.has_value()) return false;
    if (!a) return true;
    if (std::isnan(*a) || std::isnan(*b)) return std::isnan(*a) && std::isnan(*b);
    // Comparing bits tells -0 from 0, which == would call equal.
    return std::bit_cast<std::uint64_t>(*a) == std::bit_cast<std::uint64_t>(*b);
}

// 64 characters are ample: the shortest form of a double takes at most 24, as in
// -1.7976931348623157e+308.
std::string describe(const std::optional<double>& value) {
    if (!value) return "none";
    char text[64];
    const auto end = std::to_chars(text, text + sizeof text, *value).ptr;
    return std::string(text, end);
}

TEST(DecimalText, ParsesWhatFromCharsParsesAndRefusesTheRest) {
    // Several of these lie right beside a rounding limit. 9007199254740993 is 2^53 + 1, exactly
    // halfway between two doubles. 2.4703282292062328e-324 is just above half the smallest
    // denormal and 2.4703282292062327e-324 just below it. 1.7976931348623158e308 still rounds down
    // to the largest double, while 1.7976931348623159e308 is beyond it.
    const char* texts[] = {
        // plain, signed, pointed, exponents
        "0", "-0", "-0.0", "1", "-1", "00001.5", "1.", ".5", "-.5", "1.e5", "1E5", "-2.5e-3", "0.1", "3.14159",
        "9007199254740993", "123456789012345678901234567890", "123456789012345e-22", "1e22", "1e23",
        "0.000000000000000000000000000001",
        // the edges of double's range: denormals, underflow to zero, overflow
        "1e-310", "4e-324", "5e-324", "2e-324", "2.4703282292062328e-324", "2.4703282292062327e-324", "1e-400",
        "-1e-400", "1e-99999", "0e999", "0.0e-999", "1e308", "1.7976931348623158e308", "1.7976931348623159e308",
        "1.8e308", "1e400", "1e99999",
        // infinities and NaNs
        "inf", "INF", "-infinity", "Infinity", "infinit", "nan", "nan()", "nan(abc)", "nan(a_1)", "nan(", "nan(a)(b)",
        // what from_chars refuses or stops early in
        "", "-", ".", ".e5", "+1", "  1", "1 ", "1e", "1e+", "0x10", "1.5e3x", "1,5", "--1"};
    for (const char* text : texts) {
        EXPECT_TRUE(sameNumber(engine::parseDecimal(text), fromChars(text)))
            << "'" << text << "': " << describe(engine::parseDecimal(text)) << ", from_chars "
            << describe(fromChars(text));
    }
}

TEST(DecimalText, ReadsBackTheTextsToCharsWritesOverDoublesWholeRange) {
    // Ten thousand bit patterns below the infinities, each in up to three spellings.
    constexpr std::uint64_t kInfinityBits = 0x7FF0000000000000ULL;
    int compared = 0;
    // Positive doubles sort in the order of their bit patterns, so equal steps in bits spread the
    // values evenly over the exponents, where equal steps in value would give almost only huge
    // numbers. Bits 1 is the smallest denormal.
    for (std::uint64_t bits = 1; bits < kInfinityBits; bits += kInfinityBits / 9973) {
        const double value = std::bit_cast<double>(bits);
        char text[128];
        const std::vector<std::to_chars_result> spellings = {
            std::to_chars(text, text + sizeof text, value),
            std::to_chars(text, text + sizeof text, value, std::chars_format::scientific, compared % 20),
            std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, compared % 7)};
        for (const std::to_chars_result& written : spellings) {
            if (written.ec != std::errc()) continue;  // fixed notation of a huge value does not fit
            const std::string spelled(text, written.ptr);
            ASSERT_TRUE(sameNumber(engine::parseDecimal(spelled), fromChars(spelled))) << spelled;
            ++compared;
        }
    }
    // Keeps the test from passing on a handful of comparisons if many conversions were skipped.
    EXPECT_GT(compared, 20000);
}

// Floats spread over the whole range, and the powers of two with their neighbours, where the gap
// above is twice the gap below and the nearest rounded decimal may not read back.
std::vector<float> floatsToCompare() {
    std::vector<float> values = {0.0f, -0.0f, 1.5f, 1200.0f, 100000.0f, 1e20f, 123456792.0f, 16777216.0f, 2e9f,
                                 std::numeric_limits<float>::max(), std::numeric_limits<float>::min(),
                                 std::numeric_limits<float>::denorm_min(), 0.1f, 1.0f / 3.0f, -2.5e-7f};
    // About twenty thousand patterns, negative numbers and some NaNs among them. The counter has
    // 64 bits because a 32-bit one would wrap around before reaching 2^32 and the loop would not
    // end.
    for (std::uint64_t bits = 0; bits < (1ULL << 32); bits += 214763) {
        values.push_back(std::bit_cast<float>(static_cast<std::uint32_t>(bits)));
    }
    // min_exponent is -125, so this starts at 2^-149, the smallest denormal, whose lower neighbour
    // is 0. It ends at 2^127, the largest power of two a float holds.
    for (int exponent = std::numeric_limits<float>::min_exponent - 24;
         exponent < std::numeric_limits<float>::max_exponent; ++exponent) {
        const float power = std::ldexp(1.0f, exponent);
        values.insert(values.end(), {power, -power, std::nextafter(power, 0.0f),
                                     std::nextafter(power, std::numeric_limits<float>::infinity())});
    }
    // Whole numbers of growing length. Only the stored copy is rounded; rounding the running value
    // would hold it at 1, as 1.37 rounds back to 1.
    for (float whole = 1; whole < 1e12f; whole *= 1.37f) values.push_back(std::round(whole));
    return values;
}

TEST(DecimalText, WritesTheShortestTextsToCharsWrites) {
    int differing = 0;
    for (const float value : floatsToCompare()) {
        const std::string written = engine::shortestDecimal(value);
        // The texts themselves must match. Reading back to the same float would not be enough,
        // since a longer text or another notation can do that too.
        if (written == toChars(value)) continue;
        // Only the first ten differences are printed, with the value in hexadecimal so that no
        // digit is lost; the final check still gives the full count.
        if (++differing <= 10) {
            ADD_FAILURE() << std::hexfloat << value << ": " << written << ", to_chars " << toChars(value);
        }
    }
    EXPECT_EQ(differing, 0);
}

TEST(DecimalText, WritesGeneralTextsAsPrintfDoes) {
    const double values[] = {0.0,   -0.0, 1.0,    1234567.0, 0.1,  1e-5, 123456789.0, 1e100, -3.5, 0.000123456789,
                             999999.5, 2.5,  1e-300, -1e21,   42.25};
    for (const double value : values) {
        // The digits are significant ones, not decimals. Rounding can change the notation:
        // 999999.5 to 6 digits becomes 1e+06. An exact tie goes to the even digit, so 2.5 to 1
        // digit is 2.
        for (const int digits : {1, 3, 6, 17}) {
            char text[64];
            const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::general, digits).ptr;
            EXPECT_EQ(engine::generalDecimal(value, digits), std::string(text, end)) << value << " to " << digits;
        }
    }
    EXPECT_EQ(engine::generalDecimal(std::numeric_limits<double>::infinity(), 6), "inf");
    EXPECT_EQ(engine::generalDecimal(-std::numeric_limits<double>::infinity(), 6), "-inf");
}

// A decimal comma and thousands groups, as a European locale writes numbers.
class CommaNumbers : public std::numpunct<char> {
protected:
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // Group sizes are given as character values, so "\3" means groups of three digits; the
    // character '3' would mean 51.
    std::string do_grouping() const override { return "\3"; }
};

TEST(DecimalText, IgnoresTheGlobalLocale) {
    // The new locale takes ownership of the facet, so there is nothing to delete here.
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaNumbers));
    const std::string shortest = engine::shortestDecimal(1234.5f);
    const std::string general = engine::generalDecimal(1234567.25, 9);
    const std::optional<double> parsed = engine::parseDecimal("1234.5e3");
    // Has far more digits than a double keeps and must still round to the nearest one, 1234.5.
    const std::optional<double> slowlyParsed = engine::parseDecimal("1234.50000000000000000001");
    // The old locale returns before the checks, so neither their messages nor later tests write
    // numbers with commas.
    std::locale::global(previous);
    EXPECT_EQ(shortest, "1234.5");
    EXPECT_EQ(general, "1234567.25");
    EXPECT_EQ(parsed, 1234500.0);
    EXPECT_EQ(slowlyParsed, 1234.5);
}

}  // namespace
