#pragma once
// Decoding PNG and JPEG bytes into RGBA images, and encoding images as PNG.

#include <optional>
#include <string>
#include <string_view>

#include "engine/render/renderer.h"

namespace engine {

// The largest side, in pixels, of a picture the game decodes: a few kilobytes of PNG can claim
// a picture of gigabytes, and nothing the game draws comes near this.
inline constexpr int kMaxImageSide = 8192;

// RGBA, straight alpha, top row first. std::nullopt when the bytes are no image stb_image reads,
// or a picture larger than kMaxImageSide on a side; `why` (when given) receives the reason.
std::optional<Image> decodeImage(std::string_view bytes, std::string* why = nullptr);

}  // namespace engine
