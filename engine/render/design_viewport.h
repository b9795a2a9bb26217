#pragma once
// Where the design frame is drawn on an output of another size, and where a window point falls in
// it. The frame keeps its shape and is centred with black bars. Smooth scaling makes it as large as
// the output allows (a fractional scale, for pictures drawn with smooth filtering); pixel scaling
// keeps it at a whole multiple of the design size, the look of the phone's pixels made larger. An
// output smaller than the frame shrinks it in both modes.
//
// Window coordinates (what input events report) and output pixels (what is drawn) differ on a
// high-density screen; both have their origin at the top left.
//
// Threading: pure values, any thread. Failure: none; an empty output or design size gives a
// scale of 1 and no bars.

#include <optional>
#include <string_view>

#include "engine/core/geometry.h"

namespace engine {

enum class ScaleMode { Smooth, Pixel };

// "smooth" or "pixel", as the command line names the modes; nothing for any other text.
std::optional<ScaleMode> scaleModeNamed(std::string_view name);

struct DesignViewport {
    int windowWide = 480, windowHigh = 320;  // window coordinates
    int outputWide = 480, outputHigh = 320;  // output pixels
    float designScale = 1;                   // output pixels per design point
    int originX = 0, originY = 0;            // the frame's top-left corner, output pixels
    int frameWide = 480, frameHigh = 320;    // the frame's size, output pixels

    // A window point in design points, origin top left (points outside the frame fall outside
    // 0..design size).
    Point designPointFromWindow(float windowX, float windowY) const;
};

// The frame of `design` on an output of `outputWide` by `outputHigh` pixels shown in a window of
// `windowWide` by `windowHigh` coordinates.
DesignViewport fitDesignFrame(int windowWide, int windowHigh, int outputWide, int outputHigh, Size design,
                              ScaleMode mode);

}  // namespace engine
