#pragma once
// The game's fixed frame: the design size in points that every layout, level and picture is made
// for (origin bottom left), and the time of one frame at 60 frames a second, by which headless
// runs and tests advance. Used by the engine's defaults, the host, the content tools and the tests.

#include "engine/core/geometry.h"

namespace engine {

inline constexpr float kDesignWidth = 480;
inline constexpr float kDesignHeight = 320;
inline constexpr Size kDesignSize{kDesignWidth, kDesignHeight};

inline constexpr double kFrameSeconds = 1.0 / 60.0;
// The same frame time for float interfaces (a frame's dt, a physics step).
inline constexpr float kFrameSecondsFloat = static_cast<float>(kFrameSeconds);

// Frame times add up in floating point: a timer due within this margin fires on this frame. The
// engine's timers and the game's own countdowns both count so, and end on the same frame.
inline constexpr double kTimerDueMarginSeconds = 1e-6;

}  // namespace engine
