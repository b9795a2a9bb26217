#pragma once
// How one frame's time is cut into world steps: sub-steps of at most 1/60 s, at most 25 of them
// (a longer frame loses the rest, so one slow frame cannot stall the next), and a remainder below
// 1/600 s merged into the last sub-step instead of being stepped on its own.
//
// Units: seconds. Pure values; any thread.

#include <array>

#include "engine/core/design_frame.h"

class ZDFrameSteps {
public:
    static constexpr int kMaxSubSteps = 25;
    static constexpr float kSubStep = engine::kFrameSecondsFloat;
    static constexpr float kSmallestRemainder = 1.0f / 600.0f;

    explicit ZDFrameSteps(float frameSeconds);

    int count() const { return count_; }
    float operator[](int index) const { return lengths_[static_cast<std::size_t>(index)]; }
    const float* begin() const { return lengths_.data(); }
    const float* end() const { return lengths_.data() + count_; }

private:
    std::array<float, kMaxSubSteps> lengths_{};
    int count_ = 0;
};
