// Picture files: the check made when a picture is read (engine::readImageHeader) and the decode
// made when it is first drawn (engine::decodeImage).

#include "engine/render/image_codec.h"
#include "fuzz/fuzz_target.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes = zdfuzz::asText(data, size);
    std::string why;
    const std::optional<engine::ImageHeader> header = engine::readImageHeader(bytes, &why);
    ZD_FUZZ_CHECK(header.has_value() == why.empty());
    if (header) {
        ZD_FUZZ_CHECK(header->width > 0 && header->width <= engine::kMaxImageSide);
        ZD_FUZZ_CHECK(header->height > 0 && header->height <= engine::kMaxImageSide);
    }
    std::string decodeWhy;
    const std::optional<engine::Image> image = engine::decodeImage(bytes, &decodeWhy);
    ZD_FUZZ_CHECK(image.has_value() == decodeWhy.empty());
    if (image) {
        // Whatever decodes passed the check, at the size the check read.
        ZD_FUZZ_CHECK(header && image->width == header->width && image->height == header->height);
        ZD_FUZZ_CHECK(image->rgba.size() == static_cast<std::size_t>(image->width) * image->height * 4);
    }
    return 0;
}
