/*
 * Checks the structure of a PNG held in memory and decodes it to RGBA bytes through stb_image.
 * readImageHeader tests the size and signature, then walks the chunks up to IEND and returns the
 * dimensions without decompressing anything. decodeImage runs that same check first, so the
 * decoder only sees files whose chunks are whole and match their CRCs. Every refusal returns
 * nullopt and, when the caller passed a `why` string, leaves the reason there.
 */
#include "engine/render/image_codec.h"

#include <zlib.h>

#include <climits>
#include <cstdint>
#include <cstring>

#include "engine/core/log.h"

#define STB_IMAGE_IMPLEMENTATION
// The decoder's functions stay inside this library: a program with its own copy of stb_image
// must not take over ours, nor ours its.
#define STB_IMAGE_STATIC
// PNG only: the other decoders would be reachable from any file that names itself a picture.
#define STBI_ONLY_PNG
// Must be defined before the include below, and fully qualified because the macro expands in the
// library's code, outside this namespace.
#define STBI_MAX_DIMENSIONS engine::kMaxImageSide
#define STBI_NO_STDIO
#define STBI_FAILURE_USERMSG
// Third-party code: its own warnings are not ours to fix.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb_image.h>
#pragma GCC diagnostic pop

namespace engine {
namespace {

constexpr std::string_view kPngSignature{"\x89PNG\r\n\x1a\n", 8};
constexpr std::uint32_t kLargestPngChunk = 0x7fffffffu;

// The caller must make sure four bytes exist at `at`. Reading through unsigned char stops bytes of
// 0x80 and above from being sign-extended: 00 00 01 00 gives 256.
std::uint32_t bigEndian32(std::string_view bytes, std::size_t at) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data() + at);
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

// Returns the empty result so that a caller can record the reason and give up in one return
// statement.
std::optional<ImageHeader> refuse(std::string* why, std::string reason) {
    if (why) *why = std::move(reason);
    return std::nullopt;
}

std::optional<ImageHeader> refuseOversized(std::string* why, int wide, int high) {
    return refuse(why, std::to_string(wide) + " x " + std::to_string(high) + " pixels is larger than " +
                           std::to_string(kMaxImageSide) + " on a side");
}

bool isAllowedPngDepth(int colourType, int bitDepth) {
    switch (colourType) {
        case 0: return bitDepth == 1 || bitDepth == 2 || bitDepth == 4 || bitDepth == 8 || bitDepth == 16;
        // Samples of type 3 are indexes into a palette of at most 256 entries, so 16 bits is not
        // allowed.
        case 3: return bitDepth == 1 || bitDepth == 2 || bitDepth == 4 || bitDepth == 8;
        case 2: case 4: case 6: return bitDepth == 8 || bitDepth == 16;
        default: return false;
    }
}

// The 13 bytes of IHDR: width, height, bit depth, colour type, compression, filter, interlace.
std::optional<ImageHeader> readPngHeaderChunk(std::string_view data, std::string* why) {
    // Reads fixed offsets up to data[12]; the caller has already checked that the chunk holds
    // exactly 13 bytes.
    const std::uint32_t wide = bigEndian32(data, 0), high = bigEndian32(data, 4);
    const int bitDepth = static_cast<unsigned char>(data[8]), colourType = static_cast<unsigned char>(data[9]);
    if (wide == 0 || high == 0) return refuse(why, "the PNG header gives no size");
    // Compared while still unsigned, since a width of 4294967295 cast to int first would turn
    // negative and pass. The clamp to INT_MAX only affects the number shown in the message.
    if (wide > static_cast<std::uint32_t>(kMaxImageSide) || high > static_cast<std::uint32_t>(kMaxImageSide)) {
        return refuseOversized(why, static_cast<int>(std::min<std::uint32_t>(wide, INT_MAX)),
                               static_cast<int>(std::min<std::uint32_t>(high, INT_MAX)));
    }
    // The cast on the interlace byte matters where char is signed: 0x80 would otherwise compare as
    // negative and be accepted.
    if (!isAllowedPngDepth(colourType, bitDepth) || data[10] != 0 || data[11] != 0 ||
        static_cast<unsigned char>(data[12]) > 1) {
        return refuse(why, "the PNG header describes no PNG picture");
    }
    return ImageHeader{static_cast<int>(wide), static_cast<int>(high)};
}

// Walks the chunks: IHDR first, each chunk whole and matching its CRC, image data, then IEND.
// Bytes after IEND are ignored, as decoders do.
std::optional<ImageHeader> readPngHeader(std::string_view bytes, std::string* why) {
    std::optional<ImageHeader> header;
    bool hasImageData = false;
    std::size_t at = kPngSignature.size();
    while (true) {
        // A chunk takes at least 12 bytes: length, type and CRC, four each. `at` never passes the
        // end of the data, so the unsigned subtraction cannot wrap.
        if (bytes.size() - at < 12) return refuse(why, "the PNG file is truncated (no IEND chunk)");
        const std::uint32_t length = bigEndian32(bytes, at);
        const std::string_view type = bytes.substr(at + 4, 4);
        // The check above makes subtracting 12 safe from wrapping, and comparing this way avoids
        // adding a length taken from the file. With 30 bytes left, a length of 18 fits and 19 is
        // refused.
        if (length > kLargestPngChunk || bytes.size() - at - 12 < length) {
            return refuse(why, "the PNG file is truncated (in a " + quotedForLog(type) + " chunk)");
        }
        // The CRC covers the type and the data but not the length field, and is stored right after
        // the data.
        const std::string_view typeAndData = bytes.substr(at + 4, 4 + length);
        const auto crc = static_cast<std::uint32_t>(
            crc32(0, reinterpret_cast<const Bytef*>(typeAndData.data()), static_cast<uInt>(typeAndData.size())));
        if (crc != bigEndian32(bytes, at + 8 + length)) {
            return refuse(why, "the PNG file is damaged (bad CRC in a " + quotedForLog(type) + " chunk)");
        }
        const std::string_view data = typeAndData.substr(4);
        // Until a header is accepted the chunk must be IHDR, so the later branches can rely on
        // `header` being set.
        if (!header) {
            if (type != "IHDR" || length != 13) return refuse(why, "the PNG file does not start with its header");
            header = readPngHeaderChunk(data, why);
            if (!header) return std::nullopt;
        } else if (type == "IDAT") {
            hasImageData = true;
        } else if (type == "IEND") {
            if (!hasImageData) return refuse(why, "the PNG file holds no image data");
            return header;
        }
        // Other chunk types are passed over once their CRC matches. After the 8-byte signature,
        // IHDR moves `at` from 8 to 33.
        at += 12 + length;
    }
}

}  // namespace

std::optional<ImageHeader> readImageHeader(std::string_view bytes, std::string* why) {
    if (bytes.empty()) return refuse(why, "empty file");
    // stb_image takes the length as an int, so this limit keeps the cast in decodeImage exact.
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) return refuse(why, "file too large");
    if (!bytes.starts_with(kPngSignature)) return refuse(why, "not a PNG picture");
    return readPngHeader(bytes, why);
}

std::optional<Image> decodeImage(std::string_view bytes, std::string* why) {
    const std::optional<ImageHeader> header = readImageHeader(bytes, why);
    if (!header) return std::nullopt;
    int wide = 0, high = 0, channels = 0;
    // The final 4 asks for four channels whatever the file stores; `channels` receives the file's
    // own count.
    stbi_uc* pixels = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                            static_cast<int>(bytes.size()), &wide, &high, &channels, 4);
    if (!pixels) {
        if (why) *why = stbi_failure_reason() ? stbi_failure_reason() : "unknown error";
        return std::nullopt;
    }
    Image image;
    image.width = wide;
    image.height = high;
    // Widening the first factor makes the whole product size_t, so it cannot overflow int. A 2 x 3
    // picture copies 24 bytes, after which the decoder's buffer can be freed.
    image.rgba.assign(pixels, pixels + static_cast<std::size_t>(wide) * high * 4);
    stbi_image_free(pixels);
    return image;
}

}  // namespace engine
