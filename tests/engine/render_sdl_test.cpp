/*
 * Draws small scenes with the software renderer into offscreen outputs, and once into a hidden
 * window, then checks chosen pixels and the renderer's counters. The fixture writes the pictures,
 * lays them out in a sample scene and runs that scene through the shared Director for one frame,
 * after which the renderer's pixels are read back. The director keeps the renderer it was given,
 * so tests that outlive a renderer detach it first. Scene points count up from the bottom and
 * image rows down from the top, which is why expected rows are written as 320 - y.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <utility>

#include "engine/core/design_frame.h"
#include "engine/nodes/draw_primitives.h"
#include "engine/nodes/sprite.h"
#include "engine/render/image_codec.h"
#include "engine/scene/scene.h"
#include "engine/sdl/sdl_renderer.h"
#include "render_fixture.h"
#include "tests/support/scoped_environment.h"

namespace engine::testing {
namespace {

constexpr Color4B kRed{255, 0, 0, 255};
constexpr Color4B kGreen{0, 255, 0, 255};
constexpr Color4F kBlueClear{0, 0, 1, 1};

// Compares red, green and blue only, each within `tolerance` steps. The channels are cast to int
// for the message because bytes would be printed as characters.
void expectColor(const Image& image, int x, int y, Color4B expected, int tolerance = 2) {
    const Color4B got = image.pixel(x, y);
    const auto near = [tolerance](int a, int b) { return std::abs(a - b) <= tolerance; };
    EXPECT_TRUE(near(got.r, expected.r) && near(got.g, expected.g) && near(got.b, expected.b))
        << "at (" << x << ", " << y << ") got " << int(got.r) << "," << int(got.g) << "," << int(got.b)
        << " expected " << int(expected.r) << "," << int(expected.g) << "," << int(expected.b);
}

class SdlRenderTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        writePicture("red.png", solidImage(40, 40, kRed));
        writePicture("white.png", solidImage(20, 20, {255, 255, 255, 255}));
        writePicture("halves.png", makeImage(20, 10, [](int x, int) { return x < 10 ? kRed : kGreen; }));
        // None of the pictures is blue, so a pixel showing this colour was left uncovered.
        Director::getInstance()->setClearColor(kBlueClear);
    }

    // Runs one director frame of `scene` through `renderer` and reads it back.
    static Image drawFrame(Renderer& renderer, Scene* scene) {
        Director::getInstance()->setRenderer(&renderer);
        // Only the first scene can be started; once one is running, a later call has to replace
        // it.
        if (Director::getInstance()->getRunningScene()) {
            Director::getInstance()->replaceScene(scene);
        } else {
            Director::getInstance()->runWithScene(scene);
        }
        Director::getInstance()->drawScene(engine::kFrameSecondsFloat);
        return renderer.readPixels();
    }

    static Sprite* spriteAt(const char* file, float x, float y) {
        Sprite* sprite = Sprite::create(file);
        // A picture that fails to load gives null, which is passed on to the caller; sampleScene
        // relies on its files having been written by SetUp.
        if (sprite) sprite->setPosition(x, y);
        return sprite;
    }

    static Scene* sampleScene() {
        Scene* scene = Scene::create();
        scene->addChild(spriteAt("red.png", 100, 100));          // covers x 80..120, y 80..120
        Sprite* glass = spriteAt("white.png", 300, 200);         // half transparent over the clear colour
        glass->setOpacity(128);
        scene->addChild(glass);
        Sprite* flipped = spriteAt("halves.png", 400, 50);       // red left, green right; flipped
        flipped->setFlipX(true);
        scene->addChild(flipped);
        return scene;
    }
};

TEST_F(SdlRenderTest, OffscreenFrameShowsSpritesOverTheClearColour) {
    auto renderer = SdlRenderer::createOffscreen(480, 320);
    ASSERT_TRUE(renderer);
    EXPECT_TRUE(renderer->isSoftware());
    const Image image = drawFrame(*renderer, sampleScene());
    ASSERT_EQ(image.width, 480);
    ASSERT_EQ(image.height, 320);
    expectColor(image, 100, 320 - 100, kRed);
    expectColor(image, 81, 320 - 81, kRed);
    expectColor(image, 78, 320 - 100, {0, 0, 255, 255});  // just left of the sprite
    expectColor(image, 10, 10, {0, 0, 255, 255});
    // White at opacity 128 over blue: red and green rise from 0 to about 128, while blue is 255 in
    // both and stays.
    expectColor(image, 300, 320 - 200, {128, 128, 255, 255}, 3);  // 50 % white over blue
    expectColor(image, 395, 320 - 50, kGreen);                  // flipped: green on the left
    expectColor(image, 405, 320 - 50, kRed);
    EXPECT_EQ(renderer->stats().frames, 1u);
    // Three sprites at two triangles each.
    EXPECT_EQ(renderer->stats().triangles, 6u);
}

TEST_F(SdlRenderTest, DesignFrameIsScaledByAWholeFactorAndLetterboxed) {
    auto renderer = SdlRenderer::createOffscreen(1000, 700);
    ASSERT_TRUE(renderer);
    renderer->setScaleMode(ScaleMode::Pixel);
    const Image image = drawFrame(*renderer, sampleScene());
    // 1000 / 480 is 2.08 and 700 / 320 is 2.19, so 2 is the largest whole factor that fits. The
    // frame then takes 960 by 640, which leaves bars of 20 at the sides and 30 at top and bottom.
    EXPECT_EQ(renderer->designScale(), 2);
    EXPECT_EQ(renderer->designOriginX(), 20);
    EXPECT_EQ(renderer->designOriginY(), 30);
    expectColor(image, 5, 350, {0, 0, 0, 255});    // left bar
    expectColor(image, 500, 10, {0, 0, 0, 255});   // top bar
    expectColor(image, 21, 31, {0, 0, 255, 255});  // inside the design frame
    expectColor(image, 20 + 2 * 100, 30 + 2 * (320 - 100), kRed);
    // The sprite ends at 120, so 119 here and 121 below check its right side from within and
    // without, each a single design point away.
    expectColor(image, 20 + 2 * 119, 30 + 2 * (320 - 119), kRed);
    expectColor(image, 20 + 2 * 121, 30 + 2 * (320 - 100), {0, 0, 255, 255});
}

TEST_F(SdlRenderTest, SmoothScalingFillsTheOutputAtTheFramesShape) {
    auto renderer = SdlRenderer::createOffscreen(1000, 700);
    ASSERT_TRUE(renderer);
    const Image image = drawFrame(*renderer, sampleScene());
    const float scale = 1000.0f / 480;  // the width decides: 1000 by 667 of 700
    EXPECT_FLOAT_EQ(renderer->designScale(), scale);
    EXPECT_EQ(renderer->designOriginX(), 0);
    // The frame is 320 * 1000 / 480 = 666.7 pixels high, which leaves 33.3 for two bars; half of
    // that, 16.7, is expected cut to the whole pixel 16.
    EXPECT_EQ(renderer->designOriginY(), 16);
    expectColor(image, 500, 5, {0, 0, 0, 255});      // top bar
    expectColor(image, 500, 695, {0, 0, 0, 255});    // bottom bar
    expectColor(image, 2, 20, {0, 0, 255, 255});     // the frame reaches the left edge
    expectColor(image, 997, 680, {0, 0, 255, 255});  // and the right one
    // A design point (origin bottom left) as an output pixel.
    const auto at = [&](float x, float y) {
        // For example, (100, 100) becomes column 208 and row 16 + 220 * 2.083 = 474.
        return std::pair{static_cast<int>(x * scale), static_cast<int>(16 + (320 - y) * scale)};
    };
    const auto [redX, redY] = at(100, 100);
    expectColor(image, redX, redY, kRed);
    // 123 is three points, about six pixels, past the sprite's right side at 120.
    const auto [pastX, pastY] = at(123, 100);
    expectColor(image, pastX, pastY, {0, 0, 255, 255});
}

TEST_F(SdlRenderTest, RenderTargetCapturesDrawingThatCanBeDrawnAgain) {
    auto renderer = SdlRenderer::createOffscreen(480, 320);
    ASSERT_TRUE(renderer);
    Texture2D* red = TextureCache::getInstance()->addImage("red.png");
    ASSERT_NE(red, nullptr);
    auto target = renderer->createRenderTarget(480, 320);
    ASSERT_TRUE(target);

    // The frame is driven by hand, without the director, because the target has to be pushed and
    // popped between beginFrame and endFrame.
    renderer->beginFrame(kBlueClear);
    // Cleared to fully transparent, so the parts the sprite leaves untouched let the frame show
    // through when the capture is drawn.
    renderer->pushRenderTarget(target.get(), {0, 0, 0, 0});
    Sprite* sprite = Sprite::createWithTexture(red);
    sprite->setPosition(240, 160);
    sprite->visit(*renderer, AffineTransform::identity());
    renderer->popRenderTarget();
    // Draw the captured picture over the whole frame, moved 100 points right.
    const Vertex quad[6] = {{{100, 0}, 0, 1, {}},   {{580, 0}, 1, 1, {}},   {{100, 320}, 0, 0, {}},
                            {{100, 320}, 0, 0, {}}, {{580, 0}, 1, 1, {}},   {{580, 320}, 1, 0, {}}};
    // Drawing onto a clear target leaves colours already multiplied by their alpha, so the capture
    // is put down with the premultiplied blend; straight alpha would multiply them a second time.
    drawTrianglesInNode(*renderer, AffineTransform::identity(), target.get(), quad, 6, BlendFunc::premultiplied(), false);
    renderer->endFrame();

    const Image image = renderer->readPixels();
    expectColor(image, 340, 160, kRed);               // the sprite, moved
    // Column 240 of the frame shows column 140 of the capture, which is empty. Red here would mean
    // the sprite had gone to the frame instead of the target.
    expectColor(image, 240, 160, {0, 0, 255, 255});   // where it was drawn: only the capture shows
    expectColor(image, 400, 40, {0, 0, 255, 255});    // the capture's transparent part
    EXPECT_EQ(renderer->stats().renderTargetPushes, 1u);
}

TEST_F(SdlRenderTest, ScreenshotPngReadsBackWithTheSamePixels) {
    auto renderer = SdlRenderer::createOffscreen(480, 320);
    ASSERT_TRUE(renderer);
    const Image image = drawFrame(*renderer, sampleScene());
    const std::string path = (scratch_ / "shot.png").string();
    ASSERT_TRUE(writePng(path, image));

    // Binary mode matters because PNG data may contain bytes that text mode would alter on some
    // platforms.
    std::ifstream file(path, std::ios::binary);
    std::stringstream bytes;
    bytes << file.rdbuf();
    const std::optional<Image> decoded = decodeImage(bytes.str());
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->width, 480);
    EXPECT_EQ(decoded->height, 320);
    // PNG is lossless, so the bytes have to match exactly; no tolerance is needed.
    EXPECT_EQ(decoded->rgba, image.rgba);
    expectColor(*decoded, 100, 220, kRed);
    // The folder does not exist, so writing must report failure by its result.
    EXPECT_FALSE(writePng((scratch_ / "no/such/folder/shot.png").string(), image));
}

TEST_F(SdlRenderTest, TexturesSurviveARendererSwitch) {
    Scene* scene = sampleScene();
    // This extra reference keeps the scene and its sprites in use across both renderers; the
    // release at the end balances it.
    scene->retain();
    {
        auto first = SdlRenderer::createOffscreen(480, 320);
        ASSERT_TRUE(first);
        drawFrame(*first, scene);
        // Detached while the renderer still exists, so the director does not hold a pointer to a
        // destroyed object after the block.
        Director::getInstance()->setRenderer(nullptr);
    }  // the textures' handles now belong to a destroyed renderer
    auto second = SdlRenderer::createOffscreen(480, 320);
    ASSERT_TRUE(second);
    Director::getInstance()->setRenderer(second.get());
    // The scene is still running from the first renderer, so drawing again is enough: its textures
    // must get handles in the new renderer by themselves.
    Director::getInstance()->drawScene(engine::kFrameSecondsFloat);
    expectColor(second->readPixels(), 100, 220, kRed);
    Director::getInstance()->setRenderer(nullptr);
    // The renderer goes before the texture cache is emptied on purpose, so that releasing a handle
    // after its renderer's end is covered too.
    second.reset();
    TextureCache::getInstance()->removeAllTextures();  // handles released after their renderer
    scene->release();
}

TEST_F(SdlRenderTest, WindowOnTheOffscreenVideoDriver) {
    // SDL reads the driver name when video starts, so this has to come before SDL_InitSubSystem.
    zdtest::setEnvironment("SDL_VIDEODRIVER", "offscreen");
    // The window's own surface stays in memory too: no GPU driver is loaded behind it.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no offscreen video driver: " << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("render test", 0, 0, 480, 320, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    {
        auto renderer = SdlRenderer::createForWindow(window, true);
        ASSERT_TRUE(renderer);
        // Switched on ahead of the frame, because drawFrame reads the pixels only after the frame
        // has been finished.
        renderer->setCapturesFrames(true);
        const Image image = drawFrame(*renderer, sampleScene());
        ASSERT_EQ(image.width, 480);
        expectColor(image, 100, 220, kRed);
        // Director and cache let go of the renderer and its textures inside the block, while the
        // renderer is alive; the window is destroyed only after the block has ended the renderer
        // that draws to it.
        Director::getInstance()->setRenderer(nullptr);
        TextureCache::getInstance()->removeAllTextures();
    }
    SDL_DestroyWindow(window);
    // Only a full quit releases what video start-up allocated (its D-Bus connection among others).
    SDL_Quit();
}

}  // namespace
}  // namespace engine::testing
