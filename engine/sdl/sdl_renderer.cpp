#include "engine/sdl/sdl_renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/scene/director.h"
#include "engine/sdl/sdl_clip.h"
#include "engine/sdl/sdl_copy_cut.h"
#include "engine/sdl/sdl_quad_plan.h"

namespace engine {

// A texture or render target of one SdlRenderer. The renderer tracks its live handles so a handle
// that outlives it (SDL frees the textures with the renderer) is left harmless.
class SdlTexture : public TextureHandle {
public:
    SdlTexture(SdlRenderer* owner, SDL_Texture* texture, int wide, int high, bool target, bool opaque)
        : owner_(owner), texture_(texture), wide_(wide), high_(high), target_(target), opaque_(opaque) {
        owner_->live_.insert(this);
    }
    ~SdlTexture() override {
        if (!owner_) return;
        owner_->forget(this);
        SDL_DestroyTexture(texture_);
    }
    int pixelsWide() const override { return wide_; }
    int pixelsHigh() const override { return high_; }

    // Sets the texture's blend mode and colour and alpha mods, calling SDL only for what changed
    // since the last draw: sprites of one texture mostly share them.
    void useBlendMode(SDL_BlendMode mode) {
        // blend_ means nothing until the first call has set it, hence blendKnown_. The cache holds
        // only as long as the texture's mode is changed nowhere but here; the same goes for
        // useMods.
        if (blendKnown_ && mode == blend_) return;
        SDL_SetTextureBlendMode(texture_, mode);
        blend_ = mode;
        blendKnown_ = true;
    }
    void useMods(SDL_Color mods) {
        // SDL sets colour and alpha by separate calls, so a sprite that only fades costs just the
        // second one.
        if (!modsKnown_ || mods.r != mods_.r || mods.g != mods_.g || mods.b != mods_.b) {
            SDL_SetTextureColorMod(texture_, mods.r, mods.g, mods.b);
        }
        if (!modsKnown_ || mods.a != mods_.a) SDL_SetTextureAlphaMod(texture_, mods.a);
        mods_ = mods;
        modsKnown_ = true;
    }

    SdlRenderer* owner_;
    SDL_Texture* texture_;
    int wide_, high_;
    bool target_;
    bool opaque_;  // every texel fully opaque

private:
    SDL_BlendMode blend_ = SDL_BLENDMODE_NONE;
    SDL_Color mods_{};
    bool blendKnown_ = false, modsKnown_ = false;
};

namespace {

SDL_BlendFactor sdlFactor(unsigned glFactor) {
    switch (glFactor) {
        case BlendFunc::kZero: return SDL_BLENDFACTOR_ZERO;
        case BlendFunc::kOne: return SDL_BLENDFACTOR_ONE;
        case BlendFunc::kSrcColor: return SDL_BLENDFACTOR_SRC_COLOR;
        case BlendFunc::kOneMinusSrcColor: return SDL_BLENDFACTOR_ONE_MINUS_SRC_COLOR;
        case BlendFunc::kSrcAlpha: return SDL_BLENDFACTOR_SRC_ALPHA;
        case BlendFunc::kOneMinusSrcAlpha: return SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA;
        case BlendFunc::kDstAlpha: return SDL_BLENDFACTOR_DST_ALPHA;
        case BlendFunc::kOneMinusDstAlpha: return SDL_BLENDFACTOR_ONE_MINUS_DST_ALPHA;
        case BlendFunc::kDstColor: return SDL_BLENDFACTOR_DST_COLOR;
        case BlendFunc::kOneMinusDstColor: return SDL_BLENDFACTOR_ONE_MINUS_DST_COLOR;
        // A factor not listed above counts as one.
        default: return SDL_BLENDFACTOR_ONE;
    }
}

// Colour and alpha are blended with the same two factors.
SDL_BlendMode composed(BlendFunc blend) {
    const SDL_BlendFactor src = sdlFactor(blend.src), dst = sdlFactor(blend.dst);
    return SDL_ComposeCustomBlendMode(src, dst, SDL_BLENDOPERATION_ADD, src, dst, SDL_BLENDOPERATION_ADD);
}

// The built-in mode closest to a blend function, for straight-alpha textures.
SDL_BlendMode nearestBuiltIn(BlendFunc blend) {
    using B = BlendFunc;
    // SDL's additive mode multiplies the source by its alpha itself. With straight-alpha textures,
    // kOne and kSrcAlpha as source factor therefore come to the same mode.
    const bool srcIsAlphaLike = blend.src == B::kOne || blend.src == B::kSrcAlpha;
    if (srcIsAlphaLike && blend.dst == B::kOne) return SDL_BLENDMODE_ADD;
    // Two ways to write a multiply: source times destination plus nothing, or nothing plus
    // destination times source.
    if ((blend.src == B::kDstColor && blend.dst == B::kZero) || (blend.src == B::kZero && blend.dst == B::kSrcColor)) {
        return SDL_BLENDMODE_MOD;
    }
    if (blend.src == B::kOne && blend.dst == B::kZero) return SDL_BLENDMODE_NONE;
    return SDL_BLENDMODE_BLEND;
}

// Values outside 0..1 are clamped before scaling; 0.5 gives 127.5 and rounds to 128.
std::uint8_t toByte(float f) { return static_cast<std::uint8_t>(std::lround(std::clamp(f, 0.0f, 1.0f) * 255)); }

// Divides the colour by its alpha, rounding to nearest: a channel of 64 at alpha 128 becomes (64 *
// 255 + 64) / 128 = 128. Zero alpha returns early to avoid dividing by it, and the cap at 255
// catches channels larger than their alpha.
SDL_Color unpremultiplied(Color4B c) {
    if (c.a == 0) return {0, 0, 0, 0};
    const auto up = [&](std::uint8_t v) { return static_cast<Uint8>(std::min(255, (v * 255 + c.a / 2) / c.a)); };
    return {up(c.r), up(c.g), up(c.b), c.a};
}

void logSdl(const char* what) { log("SdlRenderer: %s failed: %s", what, SDL_GetError()); }

// What the colours of a triangle list have in common.
struct VertexColours {
    bool allWhite = true;  // untinted and unfaded
    bool allClear = true;  // fully transparent
    void add(SDL_Color c) {
        allWhite = allWhite && c.r == 255 && c.g == 255 && c.b == 255 && c.a == 255;
        allClear = allClear && c.a == 0;
    }
};

// SDL's software blend and add weigh the source by its alpha exactly, so a fully transparent source
// leaves every pixel as it was.
bool leavesUnderneathWhenClear(SDL_BlendMode mode) { return mode == SDL_BLENDMODE_BLEND || mode == SDL_BLENDMODE_ADD; }

// Triangles are cut one pixel past what shows, so that no rounding leaves the outermost pixels bare.
constexpr float kCutMargin = 1;

// SDL blends every texel, also where the picture is opaque, and there each of its blending formulas
// gives the texel itself, nothing of the pixel underneath. So an opaque picture drawn untinted and
// unfaded is drawn unblended: the same pixels, and SDL copies texels instead of mixing them.
SDL_BlendMode cheapestSameMode(SDL_BlendMode mode, const SdlTexture* texture, const VertexColours& colours) {
    const bool opaqueAsItIs = texture && texture->opaque_ && colours.allWhite;
    return mode == SDL_BLENDMODE_BLEND && opaqueAsItIs ? SDL_BLENDMODE_NONE : mode;
}

}  // namespace

// --- construction ---------------------------------------------------------------------------------

std::unique_ptr<SdlRenderer> SdlRenderer::createForWindow(SDL_Window* window, bool software) {
    if (!window) {
        logLine("SdlRenderer: no window to draw into");
        return nullptr;
    }
    const Uint32 flags = (software ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED) | SDL_RENDERER_TARGETTEXTURE;
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, flags);
    if (!renderer) {
        logSdl("SDL_CreateRenderer");
        return nullptr;
    }
    // The window still belongs to the caller; the new object takes over only the SDL renderer.
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(renderer, nullptr, true));
}

std::unique_ptr<SdlRenderer> SdlRenderer::createOffscreen(int width, int height) {
    if (width <= 0 || height <= 0) {
        log("SdlRenderer: off-screen size %dx%d is not usable", width, height);
        return nullptr;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        logSdl("SDL_CreateRGBSurfaceWithFormat");
        return nullptr;
    }
    // The software renderer draws straight into the surface, so the surface has to live as long as
    // the renderer. The new object owns both and frees the surface last.
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        logSdl("SDL_CreateSoftwareRenderer");
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(renderer, surface, false));
}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, SDL_Surface* surface, bool hasWindow)
    : renderer_(renderer), surface_(surface), hasWindow_(hasWindow) {
    SDL_RendererInfo info;
    software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    if (SDL_Texture* probe = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 1, 1)) {
        customBlend_ = SDL_SetTextureBlendMode(probe, composed(BlendFunc::premultiplied())) == 0 &&
                       SDL_SetRenderDrawBlendMode(renderer_, composed(BlendFunc::premultiplied())) == 0;
        SDL_DestroyTexture(probe);
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    updateOutputMapping();
    visible_ = SDL_Rect{0, 0, outputPixelsWide(), outputPixelsHigh()};  // no clip set yet: all of it
}

// The handles are detached before the renderer goes, so that their own destructors later neither
// call back into this object nor destroy a texture twice.
SdlRenderer::~SdlRenderer() {
    // SDL frees every texture with the renderer; handles still held elsewhere become inert.
    for (SdlTexture* texture : live_) {
        texture->owner_ = nullptr;
        texture->texture_ = nullptr;
    }
    SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

void SdlRenderer::forget(SdlTexture* texture) {
    live_.erase(texture);
    // Targets pushed after the destroyed one leave the stack with it, and drawing continues on
    // what lies below. The search finds the first occurrence, so a target pushed twice leaves no
    // stale pointer behind.
    const auto pushed = std::find(targets_.begin(), targets_.end(), texture);
    if (pushed != targets_.end()) {
        logLine("SdlRenderer: a render target was destroyed while pushed; drawing goes to the output again");
        targets_.erase(pushed, targets_.end());
        applyCurrentTarget();
    }
}

SdlTexture* SdlRenderer::ownTexture(const TextureHandle* handle) {
    // Handles reach the renderer as const; it still keeps its own textures' SDL state up to date.
    auto* texture = const_cast<SdlTexture*>(dynamic_cast<const SdlTexture*>(handle));
    // The cast gives null for a null handle or another kind of texture. The owner test matters
    // too, since an SDL texture can only be drawn by the renderer that created it.
    if (texture && texture->owner_ == this && texture->texture_) return texture;
    if (!foreignTextureLogged_) {
        logLine("SdlRenderer: a texture made by another renderer was not drawn");
        foreignTextureLogged_ = true;
    }
    return nullptr;
}

// --- output ---------------------------------------------------------------------------------------

int SdlRenderer::outputPixelsWide() const {
    // The zeros remain if the query fails, and readCurrentOutput treats such a size as nothing to
    // read.
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return w;
}

int SdlRenderer::outputPixelsHigh() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return h;
}

void SdlRenderer::updateOutputMapping() {
    const Size design = Director::getInstance()->getView().designSize;
    if (design.width > 0 && design.height > 0) design_ = design;
    const int wide = outputPixelsWide(), high = outputPixelsHigh();
    viewport_ = fitDesignFrame(wide, high, wide, high, design_, scaleMode_);
}

DesignViewport SdlRenderer::viewportInWindow(int windowWide, int windowHigh) const {
    DesignViewport seen = viewport_;
    seen.windowWide = windowWide;
    seen.windowHigh = windowHigh;
    return seen;
}

SDL_Rect SdlRenderer::designFrameRect() const {
    return SDL_Rect{viewport_.originX, viewport_.originY, viewport_.frameWide, viewport_.frameHigh};
}

void SdlRenderer::applyCurrentTarget() {
    if (targets_.empty()) {
        SDL_SetRenderTarget(renderer_, nullptr);
        mapping_ = {viewport_.designScale, viewport_.designScale, static_cast<float>(viewport_.originX),
                    static_cast<float>(viewport_.originY)};
        visible_ = designFrameRect();
        SDL_RenderSetClipRect(renderer_, &visible_);
    } else {
        const SdlTexture* target = targets_.back();
        SDL_SetRenderTarget(renderer_, target->texture_);
        mapping_ = {target->wide_ / design_.width, target->high_ / design_.height, 0, 0};
        visible_ = SDL_Rect{0, 0, target->wide_, target->high_};
        SDL_RenderSetClipRect(renderer_, nullptr);
    }
}

void SdlRenderer::beginFrame(Color4F clearColor) {
    if (!targets_.empty()) {
        log("SdlRenderer: %zu render target(s) left pushed by the last frame were dropped", targets_.size());
        targets_.clear();
    }
    updateOutputMapping();
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    const SDL_Rect frame = designFrameRect();
    const Uint8 r = toByte(clearColor.r), g = toByte(clearColor.g), b = toByte(clearColor.b);
    // The design frame takes the clear colour; the bars around it stay black.
    if (frame.x == 0 && frame.y == 0 && frame.w == outputPixelsWide() && frame.h == outputPixelsHigh()) {
        SDL_SetRenderDrawColor(renderer_, r, g, b, 255);
        SDL_RenderClear(renderer_);
        applyCurrentTarget();
        return;
    }
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    applyCurrentTarget();
    SDL_SetRenderDrawColor(renderer_, r, g, b, 255);
    SDL_RenderFillRect(renderer_, &frame);
}

void SdlRenderer::endFrame() {
    // The leftover targets go before the capture, because SDL reads pixels from whichever target
    // is current.
    if (!targets_.empty()) {
        log("SdlRenderer: %zu render target(s) still pushed at the end of a frame", targets_.size());
        targets_.clear();
        applyCurrentTarget();
    }
    // The capture comes before the present, since SDL does not promise what the back buffer holds
    // afterwards.
    if (capturesFrames_) lastFrame_ = readCurrentOutput();
    SDL_RenderPresent(renderer_);
    ++stats_.frames;
}

Image SdlRenderer::readCurrentOutput() {
    Image image;
    image.width = outputPixelsWide();
    image.height = outputPixelsHigh();
    if (image.width <= 0 || image.height <= 0) return {};
    // The cast comes first so that the product is computed in size_t and not in int.
    image.rgba.resize(static_cast<std::size_t>(image.width) * image.height * 4);
    // RGBA32 means the byte order r, g, b, a in memory on every platform, as the image expects.
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, image.rgba.data(), image.width * 4) != 0) {
        logSdl("SDL_RenderReadPixels");
        return {};
    }
    // What the player sees is opaque, whatever the blending left in the output's alpha.
    for (std::size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
    return image;
}

// A window that captures frames returns the copy endFrame took, which is the last frame shown. In
// the other cases the pixels are read from the output as it stands now, and that needs an empty
// target stack.
Image SdlRenderer::readPixels() {
    if (capturesFrames_ && hasWindow_) return lastFrame_;
    if (!targets_.empty()) {
        logLine("SdlRenderer: readPixels while a render target is pushed reads nothing");
        return {};
    }
    return readCurrentOutput();
}

// --- textures -------------------------------------------------------------------------------------

std::unique_ptr<TextureHandle> SdlRenderer::createTexture(int width, int height, const std::uint8_t* rgba) {
    if (width <= 0 || height <= 0) return nullptr;
    SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, width, height);
    if (!texture) {
        logSdl("SDL_CreateTexture");
        return nullptr;
    }
    std::vector<Uint32> pixels(static_cast<std::size_t>(width) * height, 0);
    bool opaque = rgba != nullptr;
    if (rgba) {
        for (std::size_t i = 0; i < pixels.size(); ++i) {
            Uint32 r = rgba[i * 4], g = rgba[i * 4 + 1], b = rgba[i * 4 + 2];
            const Uint32 a = rgba[i * 4 + 3];
            opaque = opaque && a == 255;
            if (customBlend_) {
                r = (r * a + 127) / 255, g = (g * a + 127) / 255, b = (b * a + 127) / 255;
            }
            pixels[i] = a << 24 | r << 16 | g << 8 | b;
        }
    }
    SDL_UpdateTexture(texture, nullptr, pixels.data(), width * 4);
    if (!software_) SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return std::make_unique<SdlTexture>(this, texture, width, height, false, opaque);
}

std::unique_ptr<TextureHandle> SdlRenderer::createRenderTarget(int width, int height) {
    if (width <= 0 || height <= 0) return nullptr;
    SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!texture) {
        logSdl("SDL_CreateTexture (render target)");
        return nullptr;
    }
    if (!software_) SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return std::make_unique<SdlTexture>(this, texture, width, height, true, false);
}

void SdlRenderer::pushRenderTarget(TextureHandle* handle, Color4F clearColor) {
    SdlTexture* target = handle ? ownTexture(handle) : nullptr;
    if (!target || !target->target_) {
        logLine("SdlRenderer: pushRenderTarget needs a render target of this renderer; ignored");
        return;
    }
    // The stack holds plain pointers and does not keep the target alive; forget removes one that
    // is destroyed while pushed. Pushing the same target again clears it, so earlier contents do
    // not carry over.
    targets_.push_back(target);
    applyCurrentTarget();
    const float alpha = std::clamp(clearColor.a, 0.0f, 1.0f);
    // White at alpha 0.5 is cleared to 128 in all four channels when premultiplied, and to 255,
    // 255, 255, 128 otherwise.
    const float k = customBlend_ ? alpha : 1.0f;  // premultiplied targets hold premultiplied colours
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, toByte(clearColor.r * k), toByte(clearColor.g * k), toByte(clearColor.b * k),
                           toByte(alpha));
    SDL_RenderClear(renderer_);
    ++stats_.renderTargetPushes;
}

void SdlRenderer::popRenderTarget() {
    if (targets_.empty()) {
        logLine("SdlRenderer: popRenderTarget without a pushed target ignored");
        return;
    }
    // Only a push clears, so the target or output below still holds what was drawn before.
    targets_.pop_back();
    applyCurrentTarget();
}

// --- drawing --------------------------------------------------------------------------------------

void SdlRenderer::drawTriangles(const TextureHandle* handle, const Vertex* vertices, std::size_t count,
                                BlendFunc blend) {
    count -= count % 3;
    if (count == 0) return;
    SdlTexture* texture = nullptr;
    if (handle) {
        texture = ownTexture(handle);
        if (!texture) return;
    }
    const SDL_BlendMode mode = customBlend_ ? composed(blend) : nearestBuiltIn(blend);
    const bool unpremultiply = !customBlend_ && blend.src == BlendFunc::kOne;
    scratch_.resize(count);
    // Vertices of one quad share a colour: un-premultiplying costs three divisions, done once a run.
    Color4B lastColor = vertices[0].color;
    SDL_Color lastOut = unpremultiplied(lastColor);
    VertexColours colours;
    for (std::size_t i = 0; i < count; ++i) {
        const Vertex& in = vertices[i];
        SDL_Vertex& out = scratch_[i];
        out.position = {mapping_.offsetX + in.position.x * mapping_.scaleX,
                        mapping_.offsetY + (design_.height - in.position.y) * mapping_.scaleY};
        if (!unpremultiply) {
            out.color = SDL_Color{in.color.r, in.color.g, in.color.b, in.color.a};
        } else {
            if (!(in.color == lastColor)) {
                lastColor = in.color;
                lastOut = unpremultiplied(in.color);
            }
            out.color = lastOut;
        }
        out.tex_coord = {std::clamp(in.u, 0.0f, 1.0f), std::clamp(in.v, 0.0f, 1.0f)};
        colours.add(out.color);
    }
    ++stats_.drawCalls;
    stats_.triangles += count / 3;
    if (software_ && colours.allClear && leavesUnderneathWhenClear(mode)) return;
    listBlend_ = {mode, software_ ? cheapestSameMode(mode, texture, colours) : mode};
    if (listBlend_.drawn != mode) quadCounts_.unblended += count / 6;
    if (!texture) SDL_SetRenderDrawBlendMode(renderer_, listBlend_.drawn);
    drawQuads(texture, count);
}

// Triangles begin .. end of the scratch list, with the texture's colour left to the vertices.
void SdlRenderer::drawGeometry(SdlTexture* texture, std::size_t begin, std::size_t end) {
    drawGeometry(texture, scratch_.data() + begin, end - begin, nullptr);
}

void SdlRenderer::drawGeometry(SdlTexture* texture, const SDL_Vertex* vertices, std::size_t count, const int* order) {
    if (count == 0) return;
    if (texture) {
        texture->useBlendMode(listBlend_.drawn);
        texture->useMods({255, 255, 255, 255});
    }
    if (SDL_RenderGeometry(renderer_, texture ? texture->texture_ : nullptr, vertices, static_cast<int>(count), order,
                           order ? static_cast<int>(count) : 0) != 0 &&
        !geometryErrorLogged_) {
        logSdl("SDL_RenderGeometry");
        geometryErrorLogged_ = true;
    }
}

// Triangles begin .. end of the scratch list cut to what shows: a quad whole where one mapping
// covers it, so that every corner of its cut falls on whole texels, else each triangle by itself.
void SdlRenderer::drawClipped(SdlTexture* texture, std::size_t begin, std::size_t end) {
    const sdlclip::Bounds shown = sdlclip::grown(visible_, kCutMargin, kCutMargin);
    const int textureWide = texture ? texture->wide_ : 0, textureHigh = texture ? texture->high_ : 0;
    clipped_.clear();
    const auto quad = end - begin == 6 ? sdlquad::evenQuadCorners(&scratch_[begin]) : std::nullopt;
    if (quad) {
        sdlclip::appendCut(quad->data(), quad->size(), shown, textureWide, textureHigh, clipped_);
    } else {
        for (std::size_t triangle = begin; triangle + 3 <= end; triangle += 3) {
            sdlclip::appendCut(&scratch_[triangle], 3, shown, textureWide, textureHigh, clipped_);
        }
    }
    for (int next = static_cast<int>(clippedOrder_.size()); next < static_cast<int>(clipped_.size()); ++next) {
        clippedOrder_.push_back(next);
    }
    drawGeometry(texture, clipped_.data(), clipped_.size(), clippedOrder_.data());
    ++quadCounts_.clipped;
}

// GPU backends take the whole list as triangles. On the software renderer, quads reaching farther
// past what shows than the visible area's own width or height are cut to it first (see
// sdl_clip.h); nearer ones go to SDL whole, which keeps their pixels as before and costs no more
// than a few outputs' worth. Each whole quad then goes its cheapest way; runs of quads (and a
// tail) that only triangles can draw go to SDL_RenderGeometry together, in the list's order.
void SdlRenderer::drawQuads(SdlTexture* texture, std::size_t count) {
    using sdlquad::QuadPath;
    if (!software_) {
        drawGeometry(texture, 0, count);
        return;
    }
    const int textureWide = texture ? texture->wide_ : 0, textureHigh = texture ? texture->high_ : 0;
    const sdlclip::Bounds reach =
        sdlclip::grown(visible_, static_cast<float>(visible_.w), static_cast<float>(visible_.h));
    std::size_t undrawn = 0;
    for (std::size_t quad = 0; quad < count; quad += 6) {
        const std::size_t end = std::min(quad + 6, count);
        if (!sdlclip::liesWithin(&scratch_[quad], end - quad, reach)) {
            drawGeometry(texture, undrawn, quad);
            undrawn = end;
            drawClipped(texture, quad, end);
            continue;
        }
        if (!copiesQuads_ || end - quad < 6) continue;
        const sdlquad::QuadPlan plan = sdlquad::planQuad(&scratch_[quad], textureWide, textureHigh);
        if (plan.path == QuadPath::Triangles) {
            ++quadCounts_.triangles;
            continue;
        }
        drawGeometry(texture, undrawn, quad);
        undrawn = quad + 6;
        drawPlannedQuad(texture, plan);
    }
    drawGeometry(texture, undrawn, count);
}

void SdlRenderer::drawPlannedQuad(SdlTexture* texture, const sdlquad::QuadPlan& plan) {
    using sdlquad::QuadPath;
    const SDL_Color c = plan.color;
    switch (plan.path) {
        case QuadPath::Triangles: break;
        case QuadPath::Nothing: ++quadCounts_.empty; break;
        case QuadPath::Fill:
            SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
            SDL_RenderFillRectF(renderer_, &plan.destination);
            ++quadCounts_.fills;
            break;
        case QuadPath::Copy:
        case QuadPath::RotatedCopy:
            texture->useMods(c);
            if (plan.path == QuadPath::Copy && plan.flip == SDL_FLIP_NONE) {
                texture->useBlendMode(listBlend_.drawn);
                if (!drawCutCopy(texture, plan)) {
                    SDL_RenderCopyF(renderer_, texture->texture_, &plan.source, &plan.destination);
                }
            } else {
                // SDL turns and flips through masks of its own, which are not left to an unblended copy.
                texture->useBlendMode(listBlend_.asked);
                SDL_RenderCopyExF(renderer_, texture->texture_, &plan.source, &plan.destination, plan.angle, nullptr,
                                  plan.flip);
            }
            ++(plan.path == QuadPath::Copy ? quadCounts_.copies : quadCounts_.rotatedCopies);
            break;
    }
}

// SDL scales a copy reaching past the surface it draws on whole, into a picture of its own, and
// then copies what shows of that. Unblended, the parts that show are drawn directly instead (see
// sdl_copy_cut.h): the same pixels. Blended, that last copy mixes by other formulas than a scaled
// one, so it is left to SDL. False where SDL draws the copy itself.
bool SdlRenderer::drawCutCopy(SdlTexture* texture, const sdlquad::QuadPlan& plan) {
    if (listBlend_.drawn != SDL_BLENDMODE_NONE) return false;
    // SDL truncates the corner and the size each.
    const SDL_Rect whole{static_cast<int>(plan.destination.x), static_cast<int>(plan.destination.y),
                         static_cast<int>(plan.destination.w), static_cast<int>(plan.destination.h)};
    const bool scaled = whole.w != plan.source.w || whole.h != plan.source.h;
    const SDL_Rect surface = targets_.empty() ? SDL_Rect{0, 0, outputPixelsWide(), outputPixelsHigh()} : visible_;
    SDL_Rect inside{};
    if (!scaled || (SDL_IntersectRect(&whole, &surface, &inside) && SDL_RectEquals(&inside, &whole))) return false;
    const sdlcut::Spans across =
        sdlcut::spansShowing({plan.source.x, plan.source.w, whole.x, whole.w}, visible_.x, visible_.x + visible_.w);
    const sdlcut::Spans down =
        sdlcut::spansShowing({plan.source.y, plan.source.h, whole.y, whole.h}, visible_.y, visible_.y + visible_.h);
    if (across.count == 0 || down.count == 0) return false;
    for (std::size_t column = 0; column < across.count; ++column) {
        for (std::size_t row = 0; row < down.count; ++row) {
            const sdlcut::Span& x = across.span[column];
            const sdlcut::Span& y = down.span[row];
            const SDL_Rect from{x.texel, y.texel, x.texels, y.texels}, to{x.pixel, y.pixel, x.pixels, y.pixels};
            SDL_RenderCopy(renderer_, texture->texture_, &from, &to);
        }
    }
    ++quadCounts_.cutCopies;
    return true;
}

void SdlRenderer::drawLines(const Point* points, std::size_t count, Color4B color, float width, bool closed) {
    if (count < 2) return;
    // Two points are not closed, as the way back would draw the same segment a second time.
    const bool wrap = closed && count > 2;
    std::vector<SDL_FPoint> mapped;
    mapped.reserve(count + 1);
    for (std::size_t i = 0; i < count; ++i) {
        mapped.push_back({mapping_.offsetX + points[i].x * mapping_.scaleX,
                          mapping_.offsetY + (design_.height - points[i].y) * mapping_.scaleY});
    }
    if (wrap) mapped.push_back(mapped.front());
    // Only the horizontal scale counts for the width, also on a target whose axes are scaled
    // differently.
    const float pixelWidth = width * mapping_.scaleX;
    // Line colours are taken as straight alpha, whichever blend mode textures use.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    // Up to 1.5 pixels SDL's own thin lines are used; anything wider is built from quads.
    if (pixelWidth <= 1.5f) {
        SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
        SDL_RenderDrawLinesF(renderer_, mapped.data(), static_cast<int>(mapped.size()));
    } else {
        // Wide lines as one quad per segment, each run on by half the width so corners close.
        scratch_.clear();
        const SDL_Color c{color.r, color.g, color.b, color.a};
        for (std::size_t i = 0; i + 1 < mapped.size(); ++i) {
            const float dx = mapped[i + 1].x - mapped[i].x, dy = mapped[i + 1].y - mapped[i].y;
            const float length = std::hypot(dx, dy);
            // Repeated points give a segment without direction; skipping it avoids a division by
            // zero.
            if (length <= 0) continue;
            const float half = pixelWidth * 0.5f;
            // The vector e runs along the segment and n across it, both half the width long. From
            // (10, 10) to (20, 10) at width 4, e is (2, 0) and n is (0, 2), so the quad covers x
            // 8..22 and y 8..12.
            const float ex = dx / length * half, ey = dy / length * half;
            const SDL_FPoint a{mapped[i].x - ex, mapped[i].y - ey}, b{mapped[i + 1].x + ex, mapped[i + 1].y + ey};
            const float nx = -ey, ny = ex;
            const SDL_Vertex q[4] = {{{a.x + nx, a.y + ny}, c, {0, 0}}, {{b.x + nx, b.y + ny}, c, {0, 0}},
                                     {{a.x - nx, a.y - ny}, c, {0, 0}}, {{b.x - nx, b.y - ny}, c, {0, 0}}};
            // Two triangles that share the diagonal from q[1] to q[2].
            scratch_.insert(scratch_.end(), {q[0], q[1], q[2], q[2], q[1], q[3]});
        }
        // Stays empty when all points coincide, and then there is nothing to draw.
        if (!scratch_.empty()) {
            SDL_RenderGeometry(renderer_, nullptr, scratch_.data(), static_cast<int>(scratch_.size()), nullptr, 0);
        }
    }
    ++stats_.drawCalls;
    // Closing adds one segment: four points count as 4 when closed and 3 when open. Segments of
    // zero length are counted too.
    stats_.lineSegments += wrap ? count : count - 1;
}

}  // namespace engine
