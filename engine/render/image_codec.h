#pragma once
// Decoding PNG and JPEG bytes into RGBA images, and a look at a file's structure without decoding
// its pixels (so a picture can be sized and refused when broken long before it is drawn).

#include <optional>
#include <string>
#include <string_view>

#include "engine/render/renderer.h"

namespace engine {

// The largest side, in pixels, of a picture the game decodes: a few kilobytes of PNG can claim
// a picture of gigabytes, and nothing the game draws comes near this.
inline constexpr int kMaxImageSide = 8192;

enum class ImageFormat { Png, Jpeg };

struct ImageHeader {
    ImageFormat format = ImageFormat::Png;
    int width = 0;
    int height = 0;
};

// What the file says it holds, read without decoding the pixels. For PNG the whole container is
// checked (signature, header chunk, every chunk's CRC, image data present, the closing chunk), which
// refuses truncated and bit-flipped files; for JPEG only the header is read. std::nullopt when the
// bytes are neither, broken, or a picture larger than kMaxImageSide on a side; `why` (when given)
// receives the reason.
std::optional<ImageHeader> readImageHeader(std::string_view bytes, std::string* why = nullptr);

// RGBA, straight alpha, top row first. std::nullopt when readImageHeader refuses the bytes or the
// pixels do not decode; `why` (when given) receives the reason.
std::optional<Image> decodeImage(std::string_view bytes, std::string* why = nullptr);

}  // namespace engine
