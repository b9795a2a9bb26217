#pragma once
// Decoding PNG bytes into RGBA images, and a look at a file's structure without decoding its
// pixels (so a picture can be sized and refused when broken long before it is drawn). Every
// picture of the game is a PNG; anything else is refused before a decoder sees it.
//
// Threading: any thread. Failure: std::nullopt with the reason in `why`, never an exception.

#include <optional>
#include <string>
#include <string_view>

#include "engine/render/renderer.h"

namespace engine {

// The largest side, in pixels, of a picture the game decodes: a few kilobytes of PNG can claim
// a picture of gigabytes, and nothing the game draws comes near this.
inline constexpr int kMaxImageSide = 8192;

struct ImageHeader {
    int width = 0;
    int height = 0;
};

// What the file says it holds, read without decoding the pixels. The whole container is checked
// (signature, header chunk, every chunk's CRC, image data present, the closing chunk), which
// refuses truncated and bit-flipped files. std::nullopt when the bytes are no PNG, broken, or a
// picture larger than kMaxImageSide on a side; `why` (when given) receives the reason, with any
// text taken from the file quoted for the log.
std::optional<ImageHeader> readImageHeader(std::string_view bytes, std::string* why = nullptr);

// RGBA, straight alpha, top row first. std::nullopt when readImageHeader refuses the bytes or the
// pixels do not decode; `why` (when given) receives the reason.
std::optional<Image> decodeImage(std::string_view bytes, std::string* why = nullptr);

}  // namespace engine
