/*
 * Keeps counts, sizes and a nesting depth in place of real drawing. Textures and render targets
 * are the same size-only handle, and the draw calls add to the totals in `stats_` without looking
 * at the vertices or points. Pushes and pops move one depth counter, which should be back at zero
 * when the frame ends.
 */
#include "engine/render/null_renderer.h"

#include "engine/core/log.h"

namespace engine {
namespace {

class SizeOnlyTexture : public TextureHandle {
public:
    SizeOnlyTexture(int wide, int high) : wide_(wide), high_(high) {}
    int pixelsWide() const override { return wide_; }
    int pixelsHigh() const override { return high_; }

private:
    int wide_, high_;
};

}  // namespace

NullRenderer::NullRenderer(int outputWide, int outputHigh) : wide_(outputWide), high_(outputHigh) {}

void NullRenderer::beginFrame(Color4F) { inFrame_ = true; }

void NullRenderer::endFrame() {
    if (targetDepth_ > 0) {
        log("NullRenderer: %zu render target(s) still pushed at the end of a frame", targetDepth_);
        // Reset so that a missed pop is reported once and does not carry over into the next frame.
        targetDepth_ = 0;
    }
    inFrame_ = false;
    ++stats_.frames;
}

std::unique_ptr<TextureHandle> NullRenderer::createTexture(int width, int height, const std::uint8_t*) {
    if (width <= 0 || height <= 0) return nullptr;
    return std::make_unique<SizeOnlyTexture>(width, height);
}

void NullRenderer::drawTriangles(const TextureHandle*, const Vertex*, std::size_t count, BlendFunc) {
    // Fewer than three vertices count as no draw call; leftovers are dropped by the division, so 7
    // vertices make 2 triangles.
    if (count < 3) return;
    ++stats_.drawCalls;
    stats_.triangles += count / 3;
}

void NullRenderer::drawLines(const Point*, std::size_t count, Color4B, float, bool closed) {
    if (count < 2) return;
    ++stats_.drawCalls;
    // Four points make 3 segments, or 4 when closed. Two points make one segment even when closed.
    stats_.lineSegments += closed && count > 2 ? count : count - 1;
}

std::unique_ptr<TextureHandle> NullRenderer::createRenderTarget(int width, int height) {
    return createTexture(width, height, nullptr);
}

void NullRenderer::pushRenderTarget(TextureHandle* target, Color4F) {
    if (!target) {
        logLine("NullRenderer: pushRenderTarget without a target ignored");
        return;
    }
    ++targetDepth_;
    ++stats_.renderTargetPushes;
}

void NullRenderer::popRenderTarget() {
    if (targetDepth_ == 0) {
        logLine("NullRenderer: popRenderTarget without a pushed target ignored");
        return;
    }
    --targetDepth_;
}

}  // namespace engine
