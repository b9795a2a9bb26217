#pragma once
// The core's entry points, driven by the host: the services it lends the game, the surface and
// the app's life cycle, and one call per frame.

#include "app/services/host_services.h"

namespace zd {

// The drawing surface is ready, in pixels. The first call sets the view up and launches the game;
// a later call (the surface was re-created) only reloads the textures.
void onSurfaceReady(int widthPx, int heightPx);
// Frame rate, display mode and the first scene. Returns success.
bool onLaunchFinished();
void onEnterBackground();
void onEnterForeground();
// One frame of dt seconds.
void onFrame(double dt);

}  // namespace zd
