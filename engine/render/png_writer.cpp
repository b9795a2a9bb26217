/*
 * Compresses an RGBA image to PNG bytes in memory, then writes them to a file in one go. Nothing
 * is opened until the encoding has succeeded, so an image that cannot be encoded leaves an
 * existing file untouched.
 */
#include "engine/render/png_writer.h"

#include <png.h>

#include <cstdio>

#include "engine/core/log.h"
#include "engine/core/native_files.h"

namespace engine {
namespace {

// Four bytes a pixel, so 2 by 3 needs 24; the cast keeps the product out of int.
bool isConsistent(const Image& image) {
    return image.width > 0 && image.height > 0 &&
           image.rgba.size() == static_cast<std::size_t>(image.width) * image.height * 4;
}

}  // namespace

std::string encodePng(const Image& image) {
    if (!isConsistent(image)) return {};
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width);
    png.height = static_cast<png_uint_32>(image.height);
    png.format = PNG_FORMAT_RGBA;
    // Screenshots are written while the game runs: a quick deflate matters more than the last bytes.
    png.flags = PNG_IMAGE_FLAG_FAST;
    // An upper bound for the encoded size, so one write is enough; the call then sets size to the
    // bytes used.
    png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(png);
    std::string out(size, '\0');
    const bool written = png_image_write_to_memory(&png, out.data(), &size, 0, image.rgba.data(),
                                                   image.width * 4, nullptr) != 0;
    png_image_free(&png);
    if (!written) return {};
    out.resize(size);
    return out;
}

bool writePng(const std::string& path, const Image& image) {
    const std::string bytes = encodePng(image);
    if (bytes.empty()) {
        log("PNG: nothing to write to %s (empty image)", quotedPathForLog(path).c_str());
        return false;
    }
    std::FILE* file = openFile(pathFromText(path), "wb");
    if (!file) {
        log("PNG: cannot open %s for writing", quotedPathForLog(path).c_str());
        return false;
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // Closed even after a short write; buffered bytes may fail only here, so its result counts
    // too.
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed) {
        log("PNG: writing %s failed", quotedPathForLog(path).c_str());
        return false;
    }
    return true;
}

}  // namespace engine
