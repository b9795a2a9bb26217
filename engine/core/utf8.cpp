/*
 * Converts between UTF-8 bytes and code points. Decoding never fails as a whole: each malformed
 * sequence becomes one replacement character and reading goes on after it.
 */
#include "engine/core/utf8.h"

namespace engine {

std::u32string decodeUtf8(std::string_view text) {
    std::u32string out;
    // Each code point uses at least one byte, so this capacity is always enough.
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        int extra;
        char32_t codePoint;
        char32_t minimum;
        if (lead < 0x80) {
            out.push_back(lead);
            ++i;
            continue;
        } else if ((lead & 0xE0) == 0xC0) {
            extra = 1, codePoint = lead & 0x1F, minimum = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2, codePoint = lead & 0x0F, minimum = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3, codePoint = lead & 0x07, minimum = 0x10000;
        } else {
            // A continuation byte with no lead, or a byte from 0xF8 up, cannot start a sequence
            // and is replaced alone.
            out.push_back(kReplacementCharacter);
            ++i;
            continue;
        }
        std::size_t j = i + 1;
        int read = 0;
        while (read < extra && j < text.size() && (static_cast<unsigned char>(text[j]) & 0xC0) == 0x80) {
            codePoint = (codePoint << 6) | (static_cast<unsigned char>(text[j]) & 0x3F);
            ++j;
            ++read;
        }
        // The minimum rejects overlong forms: C0 80 decodes to 0, below 0x80. Surrogates and
        // values above 0x10FFFF are rejected too.
        const bool valid = read == extra && codePoint >= minimum && codePoint <= 0x10FFFF &&
                           !(codePoint >= 0xD800 && codePoint <= 0xDFFF);
        out.push_back(valid ? codePoint : kReplacementCharacter);
        // For E2 82 41, the 41 stops the loop, so the output is one replacement character and then
        // "A".
        i = j;  // a broken sequence is consumed up to the first byte that cannot continue it
    }
    return out;
}

// Picks the shortest form by range. U+20AC takes three bytes: E2, 82, AC. The value is not
// validated here, so callers must pass a real code point.
void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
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

}  // namespace engine
