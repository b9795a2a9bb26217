#pragma once
// UTF-8 text to code points.

#include <string>
#include <string_view>

namespace engine {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// Each malformed, overlong or truncated sequence (and each surrogate) becomes one U+FFFD.
std::u32string decodeUtf8(std::string_view text);

}  // namespace engine
