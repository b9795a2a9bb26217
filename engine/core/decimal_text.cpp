#include "engine/core/decimal_text.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iomanip>
#include <limits>
#include <locale>
#include <sstream>

namespace engine {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

char lowered(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool startsWithWord(std::string_view text, std::string_view lowerWord) {
    if (text.size() < lowerWord.size()) return false;
    for (std::size_t i = 0; i < lowerWord.size(); ++i) {
        if (lowered(text[i]) != lowerWord[i]) return false;
    }
    return true;
}

// "inf", "infinity", "nan" and "nan(" letters, digits and '_' ")", after the sign.
std::optional<double> nonFinite(std::string_view word, bool negative) {
    const double sign = negative ? -1.0 : 1.0;
    if (word.size() == 3 && startsWithWord(word, "inf")) return sign * std::numeric_limits<double>::infinity();
    if (word.size() == 8 && startsWithWord(word, "infinity")) return sign * std::numeric_limits<double>::infinity();
    if (!startsWithWord(word, "nan")) return std::nullopt;
    const std::string_view rest = word.substr(3);
    const bool plain = rest.empty();
    bool payload = rest.size() >= 2 && rest.front() == '(' && rest.back() == ')';
    for (std::size_t i = 1; payload && i + 1 < rest.size(); ++i) {
        const char c = lowered(rest[i]);
        payload = isDigit(c) || (c >= 'a' && c <= 'z') || c == '_';
    }
    if (!plain && !payload) return std::nullopt;
    return std::copysign(std::numeric_limits<double>::quiet_NaN(), sign);
}

// What the digits of a decimal number say, once its spelling has been checked.
struct DecimalParts {
    unsigned long long significand = 0;  // the digits after leading zeros, while they fit
    int significantDigits = 0;           // how many digits `significand` would need
    long exponent = 0;                   // value = significand * 10^exponent (when it fits)
    bool anyNonZeroDigit = false;
};

constexpr long kExponentLimit = 100000;  // far beyond any double, and no overflow while summing

// Digits with an optional point and an optional exponent, nothing else; std::nullopt otherwise.
std::optional<DecimalParts> decimalParts(std::string_view text) {
    DecimalParts parts;
    std::size_t i = 0;
    int mantissaDigits = 0;
    auto takeDigit = [&](char c, bool afterPoint) {
        ++mantissaDigits;
        if (afterPoint) --parts.exponent;
        if (c == '0' && !parts.anyNonZeroDigit) return;
        parts.anyNonZeroDigit = true;
        if (++parts.significantDigits <= std::numeric_limits<unsigned long long>::digits10) {
            parts.significand = parts.significand * 10 + static_cast<unsigned>(c - '0');
        }
    };
    for (; i < text.size() && isDigit(text[i]); ++i) takeDigit(text[i], false);
    if (i < text.size() && text[i] == '.') {
        for (++i; i < text.size() && isDigit(text[i]); ++i) takeDigit(text[i], true);
    }
    if (mantissaDigits == 0) return std::nullopt;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        const bool negative = i < text.size() && text[i] == '-';
        if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
        if (i == text.size()) return std::nullopt;
        long written = 0;
        for (; i < text.size() && isDigit(text[i]); ++i) {
            written = std::min(kExponentLimit, written * 10 + (text[i] - '0'));
        }
        parts.exponent += negative ? -written : written;
    }
    if (i != text.size()) return std::nullopt;
    return parts;
}

// Powers of ten that a double holds exactly.
constexpr std::array<double, 23> kExactPowersOfTen = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                      1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                                      1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr int kExactSignificandDigits = 15;  // below 2^53

// Up to 15 digits times an exact power of ten is one correctly rounded operation on exact values.
std::optional<double> exactlyComputed(const DecimalParts& parts) {
    const long powers = static_cast<long>(kExactPowersOfTen.size());
    if (parts.significantDigits > kExactSignificandDigits || parts.exponent <= -powers || parts.exponent >= powers) {
        return std::nullopt;
    }
    const double significand = static_cast<double>(parts.significand);
    const double scale = kExactPowersOfTen[static_cast<std::size_t>(std::labs(parts.exponent))];
    return parts.exponent < 0 ? significand / scale : significand * scale;
}

// The C library's correctly rounded reading, in the "C" locale whatever the process's locale.
template <typename Number>
std::optional<Number> libraryReading(const std::string& text) {
    std::istringstream in(text);
    in.imbue(std::locale::classic());
    Number value{};
    in >> value;
    if (in.fail()) return std::nullopt;  // also beyond the type's range
    return value;
}

// A number's significant digits rounded to a count, and the power of ten of the first one.
struct RoundedDigits {
    std::string digits;
    int exponent = 0;
};

RoundedDigits roundedDigits(float value, int count) {
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out << std::scientific << std::setprecision(count - 1) << std::fabs(static_cast<double>(value));
    const std::string text = out.str();  // "d.ddde+XX"
    RoundedDigits rounded;
    const std::size_t e = text.find('e');
    for (std::size_t i = 0; i < e; ++i) {
        if (isDigit(text[i])) rounded.digits += text[i];
    }
    rounded.exponent = std::stoi(text.substr(e + 1));
    return rounded;
}

// The next decimal up with as many digits: 1.29 -> 1.30, 9.99 -> 10.0.
RoundedDigits nextUp(RoundedDigits rounded) {
    std::size_t i = rounded.digits.size();
    while (i > 0 && rounded.digits[i - 1] == '9') rounded.digits[--i] = '0';
    if (i > 0) {
        ++rounded.digits[i - 1];
    } else {
        rounded.digits.insert(rounded.digits.begin(), '1');
        rounded.digits.pop_back();
        ++rounded.exponent;
    }
    return rounded;
}

std::string exponentText(int exponent) {
    const int magnitude = std::abs(exponent);
    return std::string(exponent < 0 ? "e-" : "e+") + (magnitude < 10 ? "0" : "") + std::to_string(magnitude);
}

std::string scientificText(const RoundedDigits& rounded) {
    std::string text(1, rounded.digits[0]);
    if (rounded.digits.size() > 1) text += "." + rounded.digits.substr(1);
    return text + exponentText(rounded.exponent);
}

// Where the digits put the point. A whole number is written exactly: those digits are as many as
// the rounded ones padded with zeros, and nearer the value.
std::string fixedText(const RoundedDigits& rounded, float magnitude) {
    const int count = static_cast<int>(rounded.digits.size());
    if (rounded.exponent >= count - 1) {
        std::ostringstream out;
        out.imbue(std::locale::classic());
        out << std::fixed << std::setprecision(0) << static_cast<double>(magnitude);
        return out.str();
    }
    if (rounded.exponent >= 0) {
        const auto whole = static_cast<std::size_t>(rounded.exponent) + 1;
        return rounded.digits.substr(0, whole) + "." + rounded.digits.substr(whole);
    }
    return "0." + std::string(static_cast<std::size_t>(-rounded.exponent - 1), '0') + rounded.digits;
}

// The float `rounded` reads as, compared with `magnitude`: 0 when it reads back exactly, -1 when
// it reads as a smaller float, 1 when larger.
int readBackOrder(const RoundedDigits& rounded, float magnitude) {
    const std::optional<float> read = libraryReading<float>(scientificText(rounded));
    if (!read) return 1;  // beyond float's range
    if (*read == magnitude) return 0;
    return *read < magnitude ? -1 : 1;
}

// The fewest digits that read back as `magnitude`, nearest it when several do.
RoundedDigits shortestDigits(float magnitude) {
    const int most = std::numeric_limits<float>::max_digits10;
    for (int count = 1; count < most; ++count) {
        const RoundedDigits rounded = roundedDigits(magnitude, count);
        const int order = readBackOrder(rounded, magnitude);
        if (order == 0) return rounded;
        // Above a power of two the gap to the next float is twice the gap below, so the decimal
        // above may still read back when the nearer one below does not.
        if (order < 0) {
            const RoundedDigits above = nextUp(rounded);
            if (readBackOrder(above, magnitude) == 0) return above;
        }
    }
    return roundedDigits(magnitude, most);
}

}  // namespace

std::optional<double> parseDecimal(std::string_view text) {
    const bool negative = !text.empty() && text.front() == '-';
    const std::string_view unsignedText = text.substr(negative ? 1 : 0);
    if (!unsignedText.empty() && !isDigit(unsignedText.front()) && unsignedText.front() != '.') {
        return nonFinite(unsignedText, negative);
    }
    const std::optional<DecimalParts> parts = decimalParts(unsignedText);
    if (!parts) return std::nullopt;
    std::optional<double> magnitude = exactlyComputed(*parts);
    if (!magnitude) magnitude = libraryReading<double>(std::string(unsignedText));
    // A value too small for a double, read as zero, is out of range too.
    if (!magnitude || (*magnitude == 0 && parts->anyNonZeroDigit)) return std::nullopt;
    return negative ? -*magnitude : *magnitude;
}

std::optional<double> parseFiniteDecimal(std::string_view text) {
    const std::optional<double> value = parseDecimal(text);
    if (!value || !std::isfinite(*value)) return std::nullopt;
    return value;
}

std::string shortestDecimal(float value) {
    const std::string sign = std::signbit(value) ? "-" : "";
    if (std::isnan(value)) return sign + "nan";
    if (std::isinf(value)) return sign + "inf";
    const float magnitude = std::fabs(value);
    RoundedDigits rounded = shortestDigits(magnitude);
    while (rounded.digits.size() > 1 && rounded.digits.back() == '0') rounded.digits.pop_back();
    const std::string fixed = fixedText(rounded, magnitude);
    const std::string scientific = scientificText(rounded);
    return sign + (fixed.size() <= scientific.size() ? fixed : scientific);
}

std::string generalDecimal(double value, int significantDigits) {
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out << std::setprecision(significantDigits) << value;
    return out.str();
}

}  // namespace engine
