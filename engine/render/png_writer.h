#pragma once
// PNG files from RGBA images (screenshots, tests, tools).

#include <string>

#include "engine/render/renderer.h"

namespace engine {

// PNG bytes of the image; "" when the image is empty or inconsistent.
std::string encodePng(const Image& image);
// Writes the image to `path` (a real file path, not a resource name). Logs and returns false on
// failure.
bool writePng(const std::string& path, const Image& image);

}  // namespace engine
