#pragma once
// UTF-8 text to code points and back.

#include <string>
#include <string_view>

namespace engine {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// Each malformed, overlong or truncated sequence (and each surrogate) becomes one U+FFFD.
std::u32string decodeUtf8(std::string_view text);

// Appends the UTF-8 bytes of one code point (a valid one: below 0x110000, not a surrogate).
void appendUtf8(std::string& out, char32_t codePoint);

}  // namespace engine
