/*
 * Reads single pixels from an image, giving transparent black outside it.
 */
#include "engine/render/renderer.h"

namespace engine {

Color4B Image::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0, 0};
    // In an image 10 wide, pixel (3, 2) starts at byte 92.
    const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 4;
    if (i + 3 >= rgba.size()) return {0, 0, 0, 0};
    return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

}  // namespace engine
