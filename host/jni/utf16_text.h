#pragma once
// UTF-8 and UTF-16 text, for handing strings to Java and back. JNI's own "UTF" calls use modified
// UTF-8 (characters outside the basic plane as two three-byte surrogates, NUL as two bytes), which
// is not what the game's texts are; converting through UTF-16 keeps every character as it is.
// Malformed input (each bad UTF-8 sequence, each unpaired surrogate) becomes one U+FFFD.

#include <string>
#include <string_view>

namespace host {

std::u16string utf16FromUtf8(std::string_view text);
std::string utf8FromUtf16(std::u16string_view text);

}  // namespace host
