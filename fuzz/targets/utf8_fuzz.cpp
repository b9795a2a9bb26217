// UTF-8 label and level texts to code points.

#include <string>

#include "engine/core/utf8.h"
#include "fuzz/fuzz_target.h"

namespace {

// Picks the shortest form for each code point, so the round trip also fails if the decoder accepts
// an overlong sequence. Surrogates and values above 0x10FFFF are not rejected here; the caller
// checks for them first.
std::string encode(const std::u32string& codePoints) {
    std::string out;
    for (const char32_t c : codePoints) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            // For example, 0xE9 gives 0xC0 | 3 = 0xC3, then 0x80 | 0x29 = 0xA9.
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = zdfuzz::asText(data, size);
    const std::u32string decoded = engine::decodeUtf8(text);

    // Every code point, replacements included, must use up at least one input byte.
    ZD_FUZZ_CHECK(decoded.size() <= text.size());
    bool replaced = false;
    std::size_t asciiIn = 0;
    std::size_t asciiOut = 0;
    // Where char is signed, bytes from 0x80 up are negative and would count as ASCII without the
    // cast.
    for (const char c : text) asciiIn += static_cast<unsigned char>(c) < 0x80;
    for (const char32_t c : decoded) {
        ZD_FUZZ_CHECK(c <= 0x10FFFF);
        ZD_FUZZ_CHECK(c < 0xD800 || c > 0xDFFF);
        // Input that itself encodes this character sets the flag too, which only skips the round
        // trip.
        replaced |= c == engine::kReplacementCharacter;
        asciiOut += c < 0x80;
    }
    // A broken sequence never swallows the plain character after it.
    ZD_FUZZ_CHECK(asciiIn == asciiOut);
    // Without replacements every byte was part of a well-formed sequence: the text must round-trip.
    if (!replaced) ZD_FUZZ_CHECK(encode(decoded) == text);
    return 0;
}
