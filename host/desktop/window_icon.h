#pragma once
// The game's icon on its window, for the desktop's task bar and title: the picture
// engine::kAppIconFile of the resource folder. Main thread, with SDL's video up for the window.
// Failure: the window keeps SDL's default icon, and one line says why.

#include <SDL.h>

#include <memory>

namespace host {

using SurfacePointer = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// The icon as an RGBA surface; nullptr, with one line, when it cannot be read or decoded.
SurfacePointer loadWindowIcon();

void setWindowIcon(SDL_Window* window);

}  // namespace host
