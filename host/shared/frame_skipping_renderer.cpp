/*
 * Forwards drawing calls to the renderer behind only while the drawing flag is on, and drops them
 * otherwise. Since the flag changes only between frames, begin and end, and push and pop of render
 * targets, are passed on or dropped in pairs.
 */
#include "host/shared/frame_skipping_renderer.h"

namespace host {

void FrameSkippingRenderer::beginFrame(engine::Color4F clearColor) {
    if (drawn_) drawing_.beginFrame(clearColor);
}

void FrameSkippingRenderer::endFrame() {
    if (drawn_) drawing_.endFrame();
    // Counted outside the check, so skipped frames are included in this renderer's own total.
    ++stats_.frames;
}

void FrameSkippingRenderer::drawTriangles(const engine::TextureHandle* texture, const engine::Vertex* vertices,
                                          std::size_t count, engine::BlendFunc blend) {
    if (drawn_) drawing_.drawTriangles(texture, vertices, count, blend);
}

void FrameSkippingRenderer::drawLines(const engine::Point* points, std::size_t count, engine::Color4B color,
                                      float width, bool closed) {
    if (drawn_) drawing_.drawLines(points, count, color, width, closed);
}

void FrameSkippingRenderer::pushRenderTarget(engine::TextureHandle* target, engine::Color4F clearColor) {
    if (drawn_) drawing_.pushRenderTarget(target, clearColor);
}

void FrameSkippingRenderer::popRenderTarget() {
    if (drawn_) drawing_.popRenderTarget();
}

}  // namespace host
