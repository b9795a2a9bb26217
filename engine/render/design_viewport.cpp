/*
 * Fits the design frame into an output and maps window points back into it. fitDesignFrame picks
 * one scale, sizes the frame from it and centres it. designPointFromWindow undoes this in reverse:
 * window to output pixels, minus the origin, divided by the scale.
 */
#include "engine/render/design_viewport.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

float ratio(int part, int whole) { return whole > 0 ? static_cast<float>(part) / static_cast<float>(whole) : 1; }

float scaleFor(float fit, ScaleMode mode) {
    // The negated test catches NaN as well as zero and negative fits.
    if (!(fit > 0) || !std::isfinite(fit)) return 1;
    // Whole steps only make the frame larger: below one step it shrinks to fit as it must.
    return mode == ScaleMode::Pixel && fit >= 1 ? std::floor(fit) : fit;
}

}  // namespace

std::optional<ScaleMode> scaleModeNamed(std::string_view name) {
    if (name == "smooth") return ScaleMode::Smooth;
    if (name == "pixel") return ScaleMode::Pixel;
    return std::nullopt;
}

Point DesignViewport::designPointFromWindow(float windowX, float windowY) const {
    const float scale = designScale > 0 ? designScale : 1;
    return {(windowX * ratio(outputWide, windowWide) - static_cast<float>(originX)) / scale,
            (windowY * ratio(outputHigh, windowHigh) - static_cast<float>(originY)) / scale};
}

DesignViewport fitDesignFrame(int windowWide, int windowHigh, int outputWide, int outputHigh, Size design,
                              ScaleMode mode) {
    DesignViewport v{windowWide, windowHigh, outputWide, outputHigh};
    const bool sized = design.width > 0 && design.height > 0;
    // The smaller ratio lets both sides fit: 480 x 320 on 1000 x 700 gives 2.08, floored to 2 in
    // pixel mode, so a 960 x 640 frame at (20, 30).
    v.designScale = sized ? scaleFor(std::min(outputWide / design.width, outputHigh / design.height), mode) : 1;
    v.frameWide = sized ? static_cast<int>(std::lround(design.width * v.designScale)) : outputWide;
    v.frameHigh = sized ? static_cast<int>(std::lround(design.height * v.designScale)) : outputHigh;
    // An empty output takes scale 1 and is smaller than the frame; the clamp keeps the origin from
    // going negative.
    v.originX = std::max(0, (outputWide - v.frameWide) / 2);
    v.originY = std::max(0, (outputHigh - v.frameHigh) / 2);
    return v;
}

}  // namespace engine
