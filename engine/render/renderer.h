#pragma once
// What the scene graph asks of a drawing backend. Coordinates reaching the renderer are already in
// design points (origin bottom left, 480 by 320 by default); the backend maps them to its pixels.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/geometry.h"

namespace engine {

struct Vertex {
    Point position;      // design points, world space
    float u = 0, v = 0;  // texture coordinates, 0..1 (no wrapping), v = 0 at the top row of the image
    Color4B color;
};

// A texture's pixels as the backend keeps them. The null renderer keeps nothing but the size.
class TextureHandle {
public:
    virtual ~TextureHandle() = default;
    virtual int pixelsWide() const = 0;
    virtual int pixelsHigh() const = 0;
};

// Pixels read back from the frame or a render target: RGBA, 8 bits a channel, top row first.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
    Color4B pixel(int x, int y) const;  // x from the left, y from the top
};

struct RenderStats {
    std::uint64_t frames = 0;
    std::uint64_t triangles = 0;
    std::uint64_t lineSegments = 0;
    std::uint64_t drawCalls = 0;
    std::uint64_t renderTargetPushes = 0;
};

class Renderer {
public:
    Renderer() : instanceId_(nextInstanceId()) {}
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;
    virtual ~Renderer() = default;

    // Unique for the life of the process, so a texture can tell whether its handle was made by the
    // renderer in use even when a new renderer reuses the address of a destroyed one.
    std::uint64_t instanceId() const { return instanceId_; }

    // Size of the output in pixels; the design frame is scaled by a whole factor and centred in it.
    virtual int outputPixelsWide() const = 0;
    virtual int outputPixelsHigh() const = 0;

    virtual void beginFrame(Color4F clearColor) = 0;
    virtual void endFrame() = 0;
    // False for a frame that is walked without being drawn (a host saving only some frames): nodes
    // keep walking, which may move things, and skip building what they would draw.
    virtual bool drawsThisFrame() const { return true; }

    // Whether createTexture reads the pixels it is given. A backend that keeps sizes only says no,
    // and is then handed no pixels (nullptr), so pictures need not be decoded for it.
    virtual bool takesPixels() const { return true; }
    // RGBA pixels, straight (not premultiplied) alpha, top row first; nullptr where takesPixels()
    // is false.
    virtual std::unique_ptr<TextureHandle> createTexture(int width, int height, const std::uint8_t* rgba) = 0;

    // Triangles (three vertices each) with an optional texture (nullptr draws plain colour).
    virtual void drawTriangles(const TextureHandle* texture, const Vertex* vertices, std::size_t count,
                               BlendFunc blend) = 0;
    virtual void drawLines(const Point* points, std::size_t count, Color4B color, float width, bool closed) = 0;

    // Off-screen drawing for grid effects and transitions: drawing between push and pop goes into the
    // target, which covers the design frame and can then be drawn as a texture.
    virtual std::unique_ptr<TextureHandle> createRenderTarget(int width, int height) = 0;
    virtual void pushRenderTarget(TextureHandle* target, Color4F clearColor) = 0;
    virtual void popRenderTarget() = 0;

    // The last finished frame; empty where the backend keeps no pixels.
    virtual Image readPixels() = 0;

    const RenderStats& stats() const { return stats_; }

protected:
    RenderStats stats_;

private:
    static std::uint64_t nextInstanceId() {
        static std::uint64_t counter = 0;
        return ++counter;
    }
    std::uint64_t instanceId_;
};

}  // namespace engine
