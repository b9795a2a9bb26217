#pragma once
// The parts of an upright, scaled copy that show, as copies of their own that SDL draws with the
// very texels its whole copy would give those pixels.
//
// SDL's software renderer scales a copy that reaches past its output into a picture of the whole
// destination first, then copies what shows of that: a sprite twice the output's height costs two
// outputs' worth of scaling and a fresh allocation every frame. Its nearest scaling gives the pixel
// `i` of a destination `pixels` wide the texel (inc / 2 + i * inc) >> 16, inc = (texels << 16) /
// pixels. Cut into spans along each axis whose own scaling gives each of their pixels that same
// texel (a run of texels each shown on equally many pixels, a texel cut by the edge by itself), the
// copy draws the same pixels directly, at the cost of what shows. Only copies that keep or enlarge
// the picture are cut, into a few spans an axis; the rest are left to SDL whole.
//
// Threading: none; pure functions. Failure: none; a copy that cannot be cut so gives no spans.

#include <array>
#include <cstddef>

namespace engine::sdlcut {

// Part of a copy along one axis: `texels` texels from `texel` onto `pixels` pixels from `pixel`.
struct Span {
    int texel = 0, texels = 0, pixel = 0, pixels = 0;
};

// At most this many spans an axis: beyond them a copy is cheaper left whole.
inline constexpr std::size_t kMostSpans = 8;

struct Spans {
    std::array<Span, kMostSpans> span;
    std::size_t count = 0;  // 0: not cut
};

// The spans, in order, covering the pixels `shownFrom` to `shownTo` (output pixels, the end
// excluded) of a copy of `whole.texels` texels from `whole.texel` onto `whole.pixels` pixels from
// `whole.pixel`; none when nothing of it shows, when it shrinks the picture, or when more than
// kMostSpans would be needed.
Spans spansShowing(const Span& whole, int shownFrom, int shownTo);

}  // namespace engine::sdlcut
