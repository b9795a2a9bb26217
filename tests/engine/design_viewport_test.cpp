// The design frame on outputs of every shape: as large as fits (smooth) or by whole steps (pixel),
// centred with bars, and window points mapped back into design points through the same frame.
#include <gtest/gtest.h>

#include "engine/core/design_frame.h"
#include "engine/render/design_viewport.h"

namespace engine {
namespace {

// The expected placing of the 480 by 320 design area. scale is output pixels per design point, and
// x and y are the widths of the left and top bars.
struct Frame {
    float scale;
    int x, y, wide, high;  // output pixels
};

// Window and output sizes are given separately because a drawable can have more pixels than the
// window has points, as in the cases with twice the window.
struct FitCase {
    const char* name;
    int windowWide, windowHigh, outputWide, outputHigh;
    ScaleMode mode;
    Frame expected;
};

// Smooth takes the smaller of the two ratios: 1280 / 480 = 2.67 and 800 / 320 = 2.5 give 2.5, a
// frame of 1200 by 800 and bars of (1280 - 1200) / 2 = 40. Pixel cuts that to the whole step 2,
// giving 960 by 640 with bars of 160 and 80. Below 1 there is no whole step left, so both modes
// shrink alike.
TEST(DesignViewport, FillsTheLargestAreaOfItsShapeOrKeepsWholeSteps) {
    // The odd sizes pin down the rounding. 320 * 517 / 480 = 344.67 gives a frame 345 high, and a
    // leftover of 999 - 960 = 39 gives a left bar of 19, with the spare pixel on the right. An
    // output of 0 by 0 falls back to scale 1 and the design size, so the scale stays usable as a
    // divisor.
    const FitCase cases[] = {
        {"full screen 1280x800, smooth", 1280, 800, 1280, 800, ScaleMode::Smooth, {2.5f, 40, 0, 1200, 800}},
        {"full screen 1280x800, pixel", 1280, 800, 1280, 800, ScaleMode::Pixel, {2, 160, 80, 960, 640}},
        {"a wide 1200x500 window, smooth", 1200, 500, 1200, 500, ScaleMode::Smooth, {1.5625f, 225, 0, 750, 500}},
        {"a wide 1200x500 window, pixel", 1200, 500, 1200, 500, ScaleMode::Pixel, {1, 360, 90, 480, 320}},
        {"960x640 is two steps in both, smooth", 960, 640, 960, 640, ScaleMode::Smooth, {2, 0, 0, 960, 640}},
        {"960x640 is two steps in both, pixel", 960, 640, 960, 640, ScaleMode::Pixel, {2, 0, 0, 960, 640}},
        {"the design size itself, smooth", 480, 320, 480, 320, ScaleMode::Smooth, {1, 0, 0, 480, 320}},
        {"the design size itself, pixel", 480, 320, 480, 320, ScaleMode::Pixel, {1, 0, 0, 480, 320}},
        {"an odd size, smooth", 999, 667, 999, 667, ScaleMode::Smooth, {999.0f / 480, 0, 0, 999, 666}},
        {"an odd size, pixel", 999, 667, 999, 667, ScaleMode::Pixel, {2, 19, 13, 960, 640}},
        {"a tall odd size, smooth", 517, 999, 517, 999, ScaleMode::Smooth, {517.0f / 480, 0, 327, 517, 345}},
        {"a tall odd size, pixel", 517, 999, 517, 999, ScaleMode::Pixel, {1, 18, 339, 480, 320}},
        {"smaller than the frame shrinks, smooth", 300, 200, 300, 200, ScaleMode::Smooth, {0.625f, 0, 0, 300, 200}},
        {"smaller than the frame shrinks, pixel", 300, 200, 300, 200, ScaleMode::Pixel, {0.625f, 0, 0, 300, 200}},
        {"a drawable twice the window, smooth", 640, 400, 1280, 800, ScaleMode::Smooth, {2.5f, 40, 0, 1200, 800}},
        {"a drawable twice the window, pixel", 640, 400, 1280, 800, ScaleMode::Pixel, {2, 160, 80, 960, 640}},
        {"no output yet", 0, 0, 0, 0, ScaleMode::Smooth, {1, 0, 0, 480, 320}},
    };
    for (const FitCase& c : cases) {
        const DesignViewport v =
            fitDesignFrame(c.windowWide, c.windowHigh, c.outputWide, c.outputHigh, kDesignSize, c.mode);
        // Scales such as 999 / 480 have no exact binary form, so they are compared as floats with
        // a small tolerance; the pixel values are integers and must match exactly.
        EXPECT_FLOAT_EQ(v.designScale, c.expected.scale) << c.name;
        EXPECT_EQ(v.originX, c.expected.x) << c.name;
        EXPECT_EQ(v.originY, c.expected.y) << c.name;
        EXPECT_EQ(v.frameWide, c.expected.wide) << c.name;
        EXPECT_EQ(v.frameHigh, c.expected.high) << c.name;
    }
}

// The way back undoes the fit: window point times output size over window size, minus the bar,
// divided by the scale. In the doubled smooth case x = 620 becomes 1240, then 1200 without the bar
// of 40, then 480 at scale 2.5.
TEST(DesignViewport, WindowPointsLandWhereTheFrameIsDrawn) {
    struct Case {
        const char* name;
        int windowWide, windowHigh, outputWide, outputHigh;
        ScaleMode mode;
        Point window, design;  // origin top left
    };
    // Points on a bar are not clamped to the frame: x = 0 with a left bar of 160 at scale 2 gives
    // -80, so a caller can tell that the point lies outside.
    const Case cases[] = {
        {"1280x800 smooth: the frame's top-left corner", 1280, 800, 1280, 800, ScaleMode::Smooth, {40, 0}, {0, 0}},
        {"1280x800 smooth: its far corner", 1280, 800, 1280, 800, ScaleMode::Smooth, {1240, 800}, {480, 320}},
        {"1280x800 smooth: the centre", 1280, 800, 1280, 800, ScaleMode::Smooth, {640, 400}, {240, 160}},
        {"1280x800 pixel: the top-left corner", 1280, 800, 1280, 800, ScaleMode::Pixel, {160, 80}, {0, 0}},
        {"1280x800 pixel: the centre", 1280, 800, 1280, 800, ScaleMode::Pixel, {640, 400}, {240, 160}},
        {"1280x800 pixel: on the left bar", 1280, 800, 1280, 800, ScaleMode::Pixel, {0, 400}, {-80, 160}},
        {"1200x500 smooth", 1200, 500, 1200, 500, ScaleMode::Smooth, {225 + 375, 250}, {240, 160}},
        {"1200x500 pixel", 1200, 500, 1200, 500, ScaleMode::Pixel, {360 + 48, 90 + 32}, {48, 32}},
        {"960x640", 960, 640, 960, 640, ScaleMode::Smooth, {100, 40}, {50, 20}},
        {"480x320", 480, 320, 480, 320, ScaleMode::Pixel, {100, 40}, {100, 40}},
        {"a window smaller than the frame", 300, 200, 300, 200, ScaleMode::Pixel, {150, 100}, {240, 160}},
        {"a drawable twice the window, smooth: corner", 640, 400, 1280, 800, ScaleMode::Smooth, {20, 0}, {0, 0}},
        {"a drawable twice the window, smooth: far corner", 640, 400, 1280, 800, ScaleMode::Smooth, {620, 400},
         {480, 320}},
        {"a drawable twice the window, pixel: corner", 640, 400, 1280, 800, ScaleMode::Pixel, {80, 40}, {0, 0}},
        {"a drawable twice the window, pixel: far corner", 640, 400, 1280, 800, ScaleMode::Pixel, {560, 360},
         {480, 320}},
    };
    for (const Case& c : cases) {
        const DesignViewport v =
            fitDesignFrame(c.windowWide, c.windowHigh, c.outputWide, c.outputHigh, kDesignSize, c.mode);
        const Point p = v.designPointFromWindow(c.window.x, c.window.y);
        // The mapping divides by the scale, so small rounding errors are allowed, far below one
        // design point.
        EXPECT_NEAR(p.x, c.design.x, 1e-3) << c.name;
        EXPECT_NEAR(p.y, c.design.y, 1e-3) << c.name;
    }
}

TEST(DesignViewport, ModesAreNamedAsOnTheCommandLine) {
    EXPECT_EQ(scaleModeNamed("smooth"), ScaleMode::Smooth);
    EXPECT_EQ(scaleModeNamed("pixel"), ScaleMode::Pixel);
    // Names are matched with their case, and an unknown or empty name gives no mode instead of a
    // default one.
    EXPECT_FALSE(scaleModeNamed("Pixel"));
    EXPECT_FALSE(scaleModeNamed(""));
}

}  // namespace
}  // namespace engine
