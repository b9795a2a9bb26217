/*
 * Converts text between UTF-8 and UTF-16 one code point at a time, splitting those above U+FFFF
 * into surrogate pairs and joining the pairs on the way back.
 */
#include "host/jni/utf16_text.h"

#include "engine/core/utf8.h"

namespace host {
namespace {

bool isHighSurrogate(char32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool isLowSurrogate(char32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

}  // namespace

std::u16string utf16FromUtf8(std::string_view text) {
    std::u16string out;
    out.reserve(text.size());
    for (const char32_t c : engine::decodeUtf8(text)) {
        if (c < 0x10000) {
            out += static_cast<char16_t>(c);
        } else {
            // For U+1F600, v is 0xF600: the upper ten bits 0x3D give 0xD83D and the lower ten
            // 0x200 give 0xDE00.
            const char32_t v = c - 0x10000;
            out += static_cast<char16_t>(0xD800 | (v >> 10));
            out += static_cast<char16_t>(0xDC00 | (v & 0x3FF));
        }
    }
    return out;
}

std::string utf8FromUtf16(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char32_t unit = text[at];
        // The bound check sends a high surrogate at the very end to the replacement branch.
        if (isHighSurrogate(unit) && at + 1 < text.size() && isLowSurrogate(text[at + 1])) {
            engine::appendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (text[at + 1] - 0xDC00));
            // Skips the low half, which would otherwise count as unpaired.
            ++at;
        } else if (isHighSurrogate(unit) || isLowSurrogate(unit)) {
            engine::appendUtf8(out, engine::kReplacementCharacter);
        } else {
            engine::appendUtf8(out, unit);
        }
    }
    return out;
}

}  // namespace host
