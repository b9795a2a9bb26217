#pragma once
// A renderer that draws nothing: it counts what it is asked to draw and keeps texture sizes only.
// Used headless and by tests; subclasses may override the draw calls to record them.

#include <cstddef>

#include "engine/core/design_frame.h"
#include "engine/render/renderer.h"

namespace engine {

class NullRenderer : public Renderer {
public:
    explicit NullRenderer(int outputWide = static_cast<int>(kDesignWidth), int outputHigh = static_cast<int>(kDesignHeight));

    int outputPixelsWide() const override { return wide_; }
    int outputPixelsHigh() const override { return high_; }

    void beginFrame(Color4F clearColor) override;
    void endFrame() override;

    bool takesPixels() const override { return false; }
    std::unique_ptr<TextureHandle> createTexture(int width, int height, const std::uint8_t* rgba) override;
    void drawTriangles(const TextureHandle* texture, const Vertex* vertices, std::size_t count,
                       BlendFunc blend) override;
    void drawLines(const Point* points, std::size_t count, Color4B color, float width, bool closed) override;

    std::unique_ptr<TextureHandle> createRenderTarget(int width, int height) override;
    void pushRenderTarget(TextureHandle* target, Color4F clearColor) override;
    void popRenderTarget() override;

    Image readPixels() override { return {}; }

    std::size_t renderTargetDepth() const { return targetDepth_; }
    bool isInFrame() const { return inFrame_; }

private:
    int wide_, high_;
    std::size_t targetDepth_ = 0;
    bool inFrame_ = false;
};

}  // namespace engine
