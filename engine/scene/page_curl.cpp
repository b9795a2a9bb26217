#include "engine/scene/page_curl.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// The fold starts tilted, so the bottom corner lifts first, and straightens as the page turns.
constexpr float kStartTilt = 25.f * kPi / 180.f;

float shadeFor(float theta) {
    if (theta <= kPi * 0.5f) return 1.f - 0.35f * (1.f - std::cos(theta));  // front, turning away from the light
    if (theta <= kPi) return 0.55f - 0.15f * std::cos(theta);                // back, rising into view
    return 0.7f;                                                              // back, lying flat
}

}  // namespace

void applyPageTurn(GridEffect& grid, float t) {
    t = std::clamp(t, 0.f, 1.f);
    const Size frame = grid.frameSize();
    const float radius = std::max(frame.width, frame.height) / 8.f;
    const float tilt = kStartTilt * (1.f - t);
    const Point normal{std::cos(tilt), -std::sin(tilt)};  // points from the fold towards the free edge
    // Fold line offset along the normal: from the bottom-right corner (flat page) to far enough left
    // that the turned page, curl included, lies outside the frame.
    const float start = frame.width * std::cos(kStartTilt);
    const float end = -(kPi * 0.5f * radius) - 1.f;
    const float fold = start + (end - start) * t;

    for (int row = 0; row <= grid.rows(); ++row) {
        for (int column = 0; column <= grid.columns(); ++column) {
            const Vec3 original = grid.originalVertex(column, row);
            const float distance = original.x * normal.x + original.y * normal.y - fold;
            if (distance <= 0) {
                grid.setVertex(column, row, original);
                grid.setShade(column, row, 1);
                continue;
            }
            const float theta = distance / radius;
            float across, height;
            if (theta <= kPi) {
                across = radius * std::sin(theta);
                height = radius * (1.f - std::cos(theta));
            } else {
                across = -(distance - kPi * radius);
                height = 2.f * radius;
            }
            const float shift = across - distance;
            grid.setVertex(column, row, {original.x + normal.x * shift, original.y + normal.y * shift, height});
            grid.setShade(column, row, shadeFor(theta));
        }
    }
}

}  // namespace engine
