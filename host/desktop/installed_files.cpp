/*
 * Finds the game's files by trying paths relative to the running program's folder, in the order
 * given.
 */
#include "host/desktop/installed_files.h"

#include <SDL.h>

#include <memory>
#include <system_error>

#include "engine/core/native_files.h"

namespace host {

std::filesystem::path programFolder() {
    // SDL allocates this string, so SDL_free must release it.
    const std::unique_ptr<char, decltype(&SDL_free)> folder(SDL_GetBasePath(), SDL_free);
    if (folder) return engine::pathFromText(folder.get());  // SDL gives UTF-8
    std::error_code error;
    return std::filesystem::current_path(error);
}

std::filesystem::path findBesideProgram(std::initializer_list<std::string_view> candidates) {
    const std::filesystem::path folder = programFolder();
    for (const std::string_view candidate : candidates) {
        std::error_code error;
        // Resolves ".." in the text alone, without following links on disk.
        const std::filesystem::path path = (folder / candidate).lexically_normal();
        if (std::filesystem::exists(path, error)) return path;
    }
    // Needs a non-empty list, as it reads the first candidate.
    return (folder / *candidates.begin()).lexically_normal();
}

// The installed path is listed first, so it wins when both exist.
std::filesystem::path resourceFolder() { return findBesideProgram({ZD_INSTALLED_RESOURCES, ZD_BUILT_RESOURCES}); }

}  // namespace host
