#pragma once
// The renderer over SDL_Renderer: textured triangles with SDL_RenderGeometry, render targets as
// SDL target textures. The design frame (the director's design size, 480 by 320 points by
// default) is scaled to the output and centred in it with black bars, smoothly or by whole steps
// (design_viewport.h).
//
// Quads: on the software renderer each quad of a triangle list (two triangles sharing a diagonal)
// is drawn with the cheapest SDL call that gives it the triangles' pixels — a fill or a copy where
// it is upright, a rotated copy where it is turned (see sdl_quad_plan.h); the rest stay triangles.
// GPU backends draw the whole list as triangles in one call, which is their cheapest path. On the
// software renderer a quad reaching far past the output (a sprite scaled up many times) is cut to
// what shows before SDL sees it (see sdl_clip.h), so it costs no more time or memory than one the
// output's size; GPUs clip for nothing. Also on the software renderer, and each time with exactly
// the pixels SDL would give: an opaque picture drawn untinted and unfaded is drawn unblended, and
// then an upright copy of it reaching past the output is drawn as the parts that show (see
// sdl_copy_cut.h); a fully transparent list that would leave every pixel as it is is not drawn.
//
// Blending: where SDL composes custom blend modes (GPU backends) textures are kept premultiplied
// and every BlendFunc is honoured exactly. SDL's software renderer knows only its built-in
// modes: there textures are kept with straight alpha and each BlendFunc is drawn with the nearest
// built-in mode — (ONE or SRC_ALPHA, ONE_MINUS_SRC_ALPHA) as blend, (ONE or SRC_ALPHA, ONE) as
// add, (DST_COLOR, ZERO) and (ZERO, SRC_COLOR) as modulate, (ONE, ZERO) as none, anything else as
// blend — with vertex colours un-premultiplied where the source factor is ONE. Opaque results
// match the GPU path; a render target holding semi-transparent pixels comes out darker at those
// pixels when drawn again, a known limit of the software path.

#include <SDL_blendmode.h>
#include <SDL_rect.h>

#include <memory>
#include <unordered_set>
#include <vector>

#include "engine/core/design_frame.h"
#include "engine/render/design_viewport.h"
#include "engine/render/renderer.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Vertex;
struct SDL_Window;

namespace engine {

namespace sdlquad {
struct QuadPlan;
}
class SdlTexture;

class SdlRenderer : public Renderer {
public:
    // Draws into `window` (not owned); `software` asks for SDL's software renderer. nullptr (logged)
    // when SDL cannot make the renderer.
    static std::unique_ptr<SdlRenderer> createForWindow(SDL_Window* window, bool software);
    // Draws into a surface of width by height pixels with SDL's software renderer: no window and no
    // video subsystem, for headless screenshots and tests. nullptr (logged) on failure.
    static std::unique_ptr<SdlRenderer> createOffscreen(int width, int height);
    ~SdlRenderer() override;

    int outputPixelsWide() const override;
    int outputPixelsHigh() const override;

    void beginFrame(Color4F clearColor) override;
    void endFrame() override;

    std::unique_ptr<TextureHandle> createTexture(int width, int height, const std::uint8_t* rgba) override;
    void drawTriangles(const TextureHandle* texture, const Vertex* vertices, std::size_t count,
                       BlendFunc blend) override;
    void drawLines(const Point* points, std::size_t count, Color4B color, float width, bool closed) override;

    std::unique_ptr<TextureHandle> createRenderTarget(int width, int height) override;
    void pushRenderTarget(TextureHandle* target, Color4F clearColor) override;
    void popRenderTarget() override;

    // The whole output. Off-screen and with the software renderer the pixels stay valid after the
    // frame; for GPU windows turn on frame capture, which copies each finished frame at endFrame.
    Image readPixels() override;
    void setCapturesFrames(bool on) { capturesFrames_ = on; }

    // True where every BlendFunc is drawn exactly (see above).
    bool supportsBlendFunctions() const { return customBlend_; }
    bool isSoftware() const { return software_; }
    // On by default; off draws every quad as triangles, to compare the two.
    void setCopiesQuads(bool on) { copiesQuads_ = on; }
    // The quads drawn with copies so far by the way they went, for tests and benchmarks.
    struct QuadCounts {
        std::uint64_t fills = 0, copies = 0, rotatedCopies = 0, empty = 0, triangles = 0;
        std::uint64_t clipped = 0;  // cut to what shows first, then drawn as triangles
        std::uint64_t unblended = 0;  // of opaque pictures drawn as they are, without blending (same pixels)
        std::uint64_t cutCopies = 0;  // copies past the output drawn as the parts that show (same pixels)
    };
    const QuadCounts& quadCounts() const { return quadCounts_; }
    // Smooth unless set; the next frame is drawn in the new mode.
    void setScaleMode(ScaleMode mode) { scaleMode_ = mode; }
    // Pixels per design point on the output, and where the design frame's top-left corner lies.
    float designScale() const { return viewport_.designScale; }
    int designOriginX() const { return viewport_.originX; }
    int designOriginY() const { return viewport_.originY; }
    // The design frame as the last frame drew it, seen from a window of that many coordinates
    // (where a window point falls in the frame).
    DesignViewport viewportInWindow(int windowWide, int windowHigh) const;
    SDL_Renderer* sdlRenderer() const { return renderer_; }

private:
    friend class SdlTexture;
    SdlRenderer(SDL_Renderer* renderer, SDL_Surface* surface, bool hasWindow);

    struct Mapping {
        float scaleX = 1, scaleY = 1, offsetX = 0, offsetY = 0;
    };
    void updateOutputMapping();
    SDL_Rect designFrameRect() const;  // output pixels
    void applyCurrentTarget();
    void forget(SdlTexture* texture);
    SdlTexture* ownTexture(const TextureHandle* handle);
    Image readCurrentOutput();
    void drawGeometry(SdlTexture* texture, std::size_t begin, std::size_t end);
    // `order` nullptr, or an index list as long as the vertices.
    void drawGeometry(SdlTexture* texture, const SDL_Vertex* vertices, std::size_t count, const int* order);
    void drawClipped(SdlTexture* texture, std::size_t begin, std::size_t end);
    void drawQuads(SdlTexture* texture, std::size_t count);
    void drawPlannedQuad(SdlTexture* texture, const sdlquad::QuadPlan& plan);
    bool drawCutCopy(SdlTexture* texture, const sdlquad::QuadPlan& plan);

    SDL_Renderer* renderer_;
    SDL_Surface* surface_;  // off-screen output, owned
    bool hasWindow_;
    bool software_ = false;
    bool customBlend_ = false;
    bool capturesFrames_ = false;
    bool copiesQuads_ = true;
    QuadCounts quadCounts_;
    // The blend the triangle list being drawn asked for, and the one its fills, triangles and upright
    // copies are drawn with (none for an opaque picture drawn as it is: the same pixels).
    struct ListBlend {
        SDL_BlendMode asked, drawn;
    };
    ListBlend listBlend_{SDL_BLENDMODE_BLEND, SDL_BLENDMODE_BLEND};
    bool geometryErrorLogged_ = false;
    bool foreignTextureLogged_ = false;

    Size design_ = kDesignSize;
    ScaleMode scaleMode_ = ScaleMode::Smooth;
    DesignViewport viewport_;
    Mapping mapping_;
    SDL_Rect visible_{};  // the pixels the current target shows: the design frame, or a whole render target
    std::vector<SdlTexture*> targets_;  // pushed render targets, innermost last
    std::unordered_set<SdlTexture*> live_;
    Image lastFrame_;
    std::vector<SDL_Vertex> scratch_;
    std::vector<SDL_Vertex> clipped_;
    std::vector<int> clippedOrder_;  // 0, 1, 2, ...: an index list keeps SDL from redrawing rectangles as copies
};

}  // namespace engine
