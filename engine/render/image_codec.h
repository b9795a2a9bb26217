#pragma once
// Decoding PNG and JPEG bytes into RGBA images, and encoding images as PNG.

#include <optional>
#include <string>
#include <string_view>

#include "engine/render/renderer.h"

namespace engine {

// RGBA, straight alpha, top row first. std::nullopt when the bytes are no image stb_image reads;
// `why` (when given) receives the decoder's reason.
std::optional<Image> decodeImage(std::string_view bytes, std::string* why = nullptr);

}  // namespace engine
