#pragma once
// A renderer in front of another that passes on the drawing of the frames asked for only. The
// scene is walked in every frame either way, since walking moves things (parallax layers, level
// paths), so the game goes the same whether or not a frame is drawn. Textures and render targets
// always come from the renderer behind, once, and outlive the frames skipped; every drawn frame
// starts from a clear, so it needs nothing from the frames before it.
//
// Threading: the frame loop's thread, like the renderer behind. Failure: as the renderer behind.

#include "engine/render/renderer.h"

namespace host {

class FrameSkippingRenderer : public engine::Renderer {
public:
    explicit FrameSkippingRenderer(engine::Renderer& drawing) : drawing_(drawing) {}

    // Whether the next frames are drawn; changed between frames only.
    void setDrawing(bool on) { drawn_ = on; }

    int outputPixelsWide() const override { return drawing_.outputPixelsWide(); }
    int outputPixelsHigh() const override { return drawing_.outputPixelsHigh(); }

    void beginFrame(engine::Color4F clearColor) override;
    void endFrame() override;
    bool drawsThisFrame() const override { return drawn_; }

    bool takesPixels() const override { return drawing_.takesPixels(); }
    std::unique_ptr<engine::TextureHandle> createTexture(int width, int height, const std::uint8_t* rgba) override {
        return drawing_.createTexture(width, height, rgba);
    }
    void drawTriangles(const engine::TextureHandle* texture, const engine::Vertex* vertices, std::size_t count,
                       engine::BlendFunc blend) override;
    void drawLines(const engine::Point* points, std::size_t count, engine::Color4B color, float width,
                   bool closed) override;

    std::unique_ptr<engine::TextureHandle> createRenderTarget(int width, int height) override {
        return drawing_.createRenderTarget(width, height);
    }
    void pushRenderTarget(engine::TextureHandle* target, engine::Color4F clearColor) override;
    void popRenderTarget() override;

    // The last frame drawn.
    engine::Image readPixels() override { return drawing_.readPixels(); }

private:
    engine::Renderer& drawing_;  // the caller's, which outlives this one
    bool drawn_ = true;
};

}  // namespace host
