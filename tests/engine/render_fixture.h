#pragma once
// Drawing tests: pictures written into a scratch folder that is a search path, a renderer that
// records what it is asked to draw, and caches emptied after every test.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "director_fixture.h"
#include "engine/nodes/animation.h"
#include "engine/nodes/sprite_frame_cache.h"
#include "engine/render/null_renderer.h"
#include "engine/render/png_writer.h"
#include "engine/render/texture_cache.h"
#include "engine/services/file_access.h"
#include "tests/support/scratch_dir.h"

namespace engine::testing {

struct RecordedDraw {
    const TextureHandle* texture = nullptr;
    std::vector<Vertex> vertices;
    BlendFunc blend;
};

class RecordingRenderer : public NullRenderer {
public:
    void drawTriangles(const TextureHandle* texture, const Vertex* vertices, std::size_t count,
                       BlendFunc blend) override {
        // The base call keeps the frame statistics counting as they would without recording.
        NullRenderer::drawTriangles(texture, vertices, count, blend);
        // The vertices are copied because the caller's array need not outlive the call. The
        // texture stays a borrowed pointer.
        draws.push_back({texture, std::vector<Vertex>(vertices, vertices + count), blend});
    }
    void drawLines(const Point* points, std::size_t count, Color4B color, float width, bool closed) override {
        NullRenderer::drawLines(points, count, color, width, closed);
        lines.emplace_back(points, points + count);
    }
    std::vector<RecordedDraw> draws;
    std::vector<std::vector<Point>> lines;
};

// Keeps a copy of the pixels each texture is made from, as a backend that draws them does.
class PixelTakingRenderer : public RecordingRenderer {
public:
    bool takesPixels() const override { return true; }
    std::unique_ptr<TextureHandle> createTexture(int width, int height, const std::uint8_t* rgba) override {
        if (rgba) received.emplace_back(rgba, rgba + static_cast<std::size_t>(width) * height * 4);
        return RecordingRenderer::createTexture(width, height, rgba);
    }
    std::vector<std::vector<std::uint8_t>> received;
};

inline Image makeImage(int wide, int high, const std::function<Color4B(int x, int y)>& pixel) {
    Image image{wide, high, {}};
    for (int y = 0; y < high; ++y) {
        for (int x = 0; x < wide; ++x) {
            const Color4B c = pixel(x, y);
            // Appends four bytes a pixel, row by row, so pixel (x, y) starts at (y * wide + x) *
            // 4. In a picture 20 wide, pixel (3, 1) starts at byte 92.
            image.rgba.insert(image.rgba.end(), {c.r, c.g, c.b, c.a});
        }
    }
    return image;
}

inline Image solidImage(int wide, int high, Color4B color) {
    return makeImage(wide, high, [color](int, int) { return color; });
}

// The chunks of a PNG file, each whole (length, type, data, CRC), after the signature.
inline std::vector<std::string> pngChunks(const std::string& png) {
    std::vector<std::string> chunks;
    for (std::size_t at = 8; at + 12 <= png.size();) {
        const auto* p = reinterpret_cast<const unsigned char*>(png.data() + at);
        const std::size_t length = (std::size_t{p[0]} << 24) | (p[1] << 16) | (p[2] << 8) | p[3];
        chunks.push_back(png.substr(at, 12 + length));
        at += 12 + length;
    }
    return chunks;
}

// A PNG whose every chunk is sound but whose image data is too short for the size its header
// gives: only decoding the pixels finds out.
inline std::string pngWithTooLittleImageData() {
    const std::string tall = encodePng(solidImage(4, 4, {9, 9, 9, 255}));
    const std::vector<std::string> flat = pngChunks(encodePng(solidImage(4, 1, {9, 9, 9, 255})));
    std::string spliced = tall.substr(0, 8) + pngChunks(tall)[0];  // the signature and the 4 x 4 header
    for (std::size_t i = 1; i < flat.size(); ++i) spliced += flat[i];
    return spliced;
}

class RenderTest : public DirectorTest {
protected:
    void SetUp() override {
        // Saved before the scratch folder is added, so that TearDown can put back the exact list.
        savedSearchPaths_ = FileAccess::shared().searchPaths();
        FileAccess::shared().addSearchPath(scratch_.path().string(), true);
    }
    void TearDown() override {
        AnimationCache::getInstance()->removeAll();
        SpriteFrameCache::getInstance()->removeAll();
        TextureCache::getInstance()->removeAllTextures();
        // The scratch folder is a member and outlives TearDown, so the shared path list stops
        // naming it before the fixture is destroyed.
        FileAccess::shared().setSearchPaths(savedSearchPaths_);
        DirectorTest::TearDown();
    }

    // Writes a PNG into the scratch folder under `name`.
    void writePicture(const std::string& name, const Image& image) {
        scratch_.write(name, encodePng(image));
    }

    zdtest::ScratchDir scratch_;

private:
    std::vector<std::string> savedSearchPaths_;
};

}  // namespace engine::testing
