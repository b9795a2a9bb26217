#include "engine/render/image_codec.h"

#include <climits>
#include <cstring>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#define STBI_FAILURE_USERMSG
// Third-party code: its own warnings are not ours to fix.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#include <stb_image.h>
#pragma GCC diagnostic pop

namespace engine {

std::optional<Image> decodeImage(std::string_view bytes, std::string* why) {
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT_MAX)) {
        if (why) *why = bytes.empty() ? "empty file" : "file too large";
        return std::nullopt;
    }
    int wide = 0, high = 0, channels = 0;
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int length = static_cast<int>(bytes.size());
    if (stbi_info_from_memory(data, length, &wide, &high, &channels) &&
        (wide > kMaxImageSide || high > kMaxImageSide)) {
        if (why) *why = std::to_string(wide) + " x " + std::to_string(high) + " pixels is larger than " +
                        std::to_string(kMaxImageSide) + " on a side";
        return std::nullopt;
    }
    stbi_uc* pixels = stbi_load_from_memory(data, length, &wide, &high, &channels, 4);
    if (!pixels) {
        if (why) *why = stbi_failure_reason() ? stbi_failure_reason() : "unknown error";
        return std::nullopt;
    }
    Image image;
    image.width = wide;
    image.height = high;
    image.rgba.assign(pixels, pixels + static_cast<std::size_t>(wide) * high * 4);
    stbi_image_free(pixels);
    return image;
}

}  // namespace engine
