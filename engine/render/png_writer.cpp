#include "engine/render/png_writer.h"

#include <cstdio>

#include "engine/core/log.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
// Third-party code: its own warnings are not ours to fix.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace engine {
namespace {

bool isConsistent(const Image& image) {
    return image.width > 0 && image.height > 0 &&
           image.rgba.size() == static_cast<std::size_t>(image.width) * image.height * 4;
}

void appendBytes(void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
}

}  // namespace

std::string encodePng(const Image& image) {
    if (!isConsistent(image)) return {};
    std::string out;
    if (!stbi_write_png_to_func(appendBytes, &out, image.width, image.height, 4, image.rgba.data(),
                                image.width * 4)) {
        return {};
    }
    return out;
}

bool writePng(const std::string& path, const Image& image) {
    const std::string bytes = encodePng(image);
    if (bytes.empty()) {
        log("PNG: nothing to write to %s (empty image)", path.c_str());
        return false;
    }
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        log("PNG: cannot open %s for writing", path.c_str());
        return false;
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed) {
        log("PNG: writing %s failed", path.c_str());
        return false;
    }
    return true;
}

}  // namespace engine
