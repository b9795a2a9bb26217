/*
 * Reads and decodes the icon file, then copies its pixels into an SDL surface that the caller
 * owns. Each failure logs a line and returns a null surface, which setWindowIcon skips.
 */
#include "host/desktop/window_icon.h"

#include <cstring>
#include <optional>
#include <string>

#include "engine/core/app_icon.h"
#include "engine/core/log.h"
#include "engine/render/image_codec.h"
#include "engine/services/file_access.h"

namespace host {

SurfacePointer loadWindowIcon() {
    SurfacePointer none(nullptr, SDL_FreeSurface);
    const std::optional<std::string> bytes = engine::FileAccess::shared().readFile(engine::kAppIconFile);
    if (!bytes) {
        engine::log("WINDOW: no icon: %s not found", engine::kAppIconFile);
        return none;
    }
    std::string why;
    const std::optional<engine::Image> image = engine::decodeImage(*bytes, &why);
    if (!image) {
        engine::log("WINDOW: no icon: %s: %s", engine::kAppIconFile, why.c_str());
        return none;
    }
    // This surface has its own pixel memory, so the decoded image can go when the function
    // returns.
    SurfacePointer surface(SDL_CreateRGBSurfaceWithFormat(0, image->width, image->height, 32, SDL_PIXELFORMAT_RGBA32),
                           SDL_FreeSurface);
    if (!surface) {
        engine::log("WINDOW: no icon: %s", SDL_GetError());
        return none;
    }
    const auto rowBytes = static_cast<std::size_t>(image->width) * 4;
    for (int y = 0; y < image->height; ++y) {
        // Copied row by row because SDL may pad its rows: pitch can exceed the 4 bytes a pixel
        // that the decoded rows take.
        std::memcpy(static_cast<std::uint8_t*>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * surface->pitch,
                    image->rgba.data() + static_cast<std::size_t>(y) * rowBytes, rowBytes);
    }
    return surface;
}

void setWindowIcon(SDL_Window* window) {
    // SDL keeps its own copy of the icon, so the surface can be freed right after the call.
    if (const SurfacePointer icon = loadWindowIcon()) SDL_SetWindowIcon(window, icon.get());
}

}  // namespace host
