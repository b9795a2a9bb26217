#pragma once
// How the middle and top targets are built, shared by their pictures and the level file. Points.
//
// The middle target stands on the ground, short enough for an airplane on the second row to pass
// over it. The top target hangs from the top edge like a paper mobile: a thread down to a wooden
// crossbar, the bullseye hanging under the bar's left end and the pennant under its right end.
// The mobile's picture is the thread, the bar and the short strings; the level file hangs the
// board and the pennant where the strings end. The thread starts above the highest view, so it
// always runs off the top of the screen. x from the thread, y down from the top edge.

#include <memory>

#include "tools/content/paper.h"

namespace content {

constexpr int kMiddlePoleHeight = 128;
constexpr double kBoardRadius = 14;  // the bullseye board of both targets: still a clear mark, little to bump into

struct TargetMobile {
    static constexpr double kWidth = 64;
    static constexpr double kAbove = 110;        // the thread's start over the top edge
    // Top edge to the bar: the bar and the board hang between the third and fourth rows, off both
    // rows, and well below the top of the airplane's climb, where it slows and lingers.
    static constexpr double kThread = 160;
    static constexpr double kBarThickness = 5;
    static constexpr double kBarLeft = -28, kBarRight = 13;
    static constexpr double kBoardX = -27;       // where the game hangs the board beside the thread
    static constexpr double kPennantX = 11.25;   // the pennant's top corner, where the game hangs the flag
    static constexpr double kStrings = 3;        // bar to the tops of the board and the pennant: a compact mobile
    static constexpr double kHeight = kAbove + kThread + kBarThickness + kStrings;
};

// `scale` times larger than the level shows it.
std::shared_ptr<Canvas> targetMobilePicture(double scale = 1);

}  // namespace content
