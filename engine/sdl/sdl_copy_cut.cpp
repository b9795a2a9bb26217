#include "engine/sdl/sdl_copy_cut.h"

#include <algorithm>
#include <cstdint>

namespace engine::sdlcut {
namespace {

// SDL keeps texel positions in 16.16 fixed point and refuses larger copies.
constexpr int kLargestSide = 1 << 15;

// The texel, counted from the copy's first, that SDL's nearest scaling of `texels` onto `pixels`
// gives the copy's pixel `i`.
int scaledTexel(int i, int texels, int pixels) {
    const std::uint32_t step = (static_cast<std::uint32_t>(texels) << 16) / static_cast<std::uint32_t>(pixels);
    return static_cast<int>((step / 2 + static_cast<std::uint32_t>(i) * step) >> 16);
}

// Whether SDL, copying the span by itself, gives each of its pixels the texel the whole copy gives it.
bool drawsAsWhole(const Span& span, const Span& whole) {
    for (int i = 0; i < span.pixels; ++i) {
        const int asWhole = scaledTexel(span.pixel - whole.pixel + i, whole.texels, whole.pixels);
        if (span.texel - whole.texel + scaledTexel(i, span.texels, span.pixels) != asWhole) return false;
    }
    return true;
}

// Builds spans from runs of pixels showing one texel each, in order: a run continues the last
// span where it shows the next texel on as many pixels as each of that span's texels.
class SpanBuilder {
public:
    // False when the spans are full.
    bool addRun(int texel, int pixel, int pixels) {
        if (spans_.count > 0) {
            Span& last = spans_.span[spans_.count - 1];
            if (pixels == pixelsEach_ && texel == last.texel + last.texels) {
                ++last.texels;
                last.pixels += pixels;
                return true;
            }
        }
        if (spans_.count == kMostSpans) return false;
        spans_.span[spans_.count++] = {texel, 1, pixel, pixels};
        pixelsEach_ = pixels;
        return true;
    }
    const Spans& spans() const { return spans_; }

private:
    Spans spans_;
    int pixelsEach_ = 0;  // of the last span's texels
};

}  // namespace

Spans spansShowing(const Span& whole, int shownFrom, int shownTo) {
    const bool keepsOrEnlarges = whole.texels > 0 && whole.pixels >= whole.texels;
    if (!keepsOrEnlarges || whole.pixels >= 2 * kLargestSide || whole.texels >= kLargestSide) return {};
    const int from = std::max(shownFrom, whole.pixel), to = std::min(shownTo, whole.pixel + whole.pixels);
    SpanBuilder builder;
    int runTexel = 0, runFrom = from;
    for (int at = from; at <= to; ++at) {
        const int texel = at < to ? whole.texel + scaledTexel(at - whole.pixel, whole.texels, whole.pixels) : -1;
        if (at > from && texel == runTexel) continue;
        if (at > from && !builder.addRun(runTexel, runFrom, at - runFrom)) return {};
        runTexel = texel;
        runFrom = at;
    }
    const Spans& spans = builder.spans();
    for (std::size_t i = 0; i < spans.count; ++i) {
        if (!drawsAsWhole(spans.span[i], whole)) return {};
    }
    return spans;
}

}  // namespace engine::sdlcut
