#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/image_codec.h"
#include "engine/render/texture.h"
#include "render_fixture.h"
#include "tests/support/log_capture.h"

#include <stb/stb_image_write.h>  // implementation lives in the engine library

namespace engine::testing {
namespace {

class TextureTest : public RenderTest {};

TEST_F(TextureTest, SizesAreKnownWithoutARenderer) {
    writePicture("bar.png", solidImage(37, 11, {10, 20, 30, 255}));
    Texture2D* texture = TextureCache::getInstance()->addImage("bar.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getPixelsWide(), 37);
    EXPECT_EQ(texture->getPixelsHigh(), 11);
    EXPECT_EQ(texture->getContentSize(), (Size{37, 11}));
    EXPECT_FALSE(texture->hasHandle());
    EXPECT_EQ(TextureCache::getInstance()->addImage("bar.png"), texture);
    EXPECT_EQ(TextureCache::getInstance()->textureCount(), 1u);
}

TEST_F(TextureTest, ContentSizeIsInPoints) {
    writePicture("hd.png", solidImage(64, 32, {}));
    Director::getInstance()->setContentScaleFactor(2);
    Texture2D* texture = TextureCache::getInstance()->addImage("hd.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getContentSize(), (Size{32, 16}));
    EXPECT_EQ(texture->getContentSizeInPixels(), (Size{64, 32}));
}

TEST_F(TextureTest, JpegPicturesLoad) {
    const Image image = solidImage(16, 8, {200, 100, 50, 255});
    std::string bytes;
    stbi_write_jpg_to_func([](void* out, void* data, int size) { static_cast<std::string*>(out)->append(static_cast<char*>(data), size); },
                           &bytes, image.width, image.height, 4, image.rgba.data(), 90);
    scratch_.write("photo.jpg", bytes);
    Texture2D* texture = TextureCache::getInstance()->addImage("photo.jpg");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getPixelsWide(), 16);
    EXPECT_EQ(texture->getPixelsHigh(), 8);
}

TEST_F(TextureTest, MissingOrBrokenPicturesGiveNullAndOneLogLine) {
    scratch_.write("broken.png", "\x89PNG\r\n\x1a\n not really");
    scratch_.write("empty.png", "");
    for (const char* name : {"missing.png", "broken.png", "empty.png"}) {
        zdtest::LogCapture log;
        EXPECT_EQ(TextureCache::getInstance()->addImage(name), nullptr) << name;
        ASSERT_EQ(log.lines.size(), 1u) << name;
        EXPECT_NE(log.lines[0].find(name), std::string::npos) << log.lines[0];
    }
    EXPECT_EQ(TextureCache::getInstance()->textureCount(), 0u);
}

TEST_F(TextureTest, HandlesFollowTheRendererInUse) {
    writePicture("ball.png", solidImage(8, 4, {255, 0, 0, 255}));
    Texture2D* texture = TextureCache::getInstance()->addImage("ball.png");
    ASSERT_NE(texture, nullptr);

    const TextureHandle* first = nullptr;
    {
        NullRenderer renderer;
        first = texture->handleFor(renderer);
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->pixelsWide(), 8);
        EXPECT_EQ(texture->handleFor(renderer), first);  // made once per renderer
    }
    // A new renderer (possibly at the old one's address) gets its own handle, read again from file.
    NullRenderer next;
    const TextureHandle* second = texture->handleFor(next);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->pixelsHigh(), 4);

    TextureCache::getInstance()->reloadAllTextures();
    EXPECT_FALSE(texture->hasHandle());
    EXPECT_NE(texture->handleFor(next), nullptr);
}

TEST_F(TextureTest, PictureGoneBeforeReloadIsLoggedOnceAndNotDrawn) {
    const auto path = scratch_.write("gone.png", encodePng(solidImage(4, 4, {})));
    Texture2D* texture = TextureCache::getInstance()->addImage("gone.png");
    ASSERT_NE(texture, nullptr);
    NullRenderer renderer;
    ASSERT_NE(texture->handleFor(renderer), nullptr);
    std::filesystem::remove(path);
    texture->releaseHandle();

    zdtest::LogCapture log;
    EXPECT_EQ(texture->handleFor(renderer), nullptr);
    EXPECT_EQ(texture->handleFor(renderer), nullptr);
    EXPECT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(texture->getPixelsWide(), 4);  // the size stays known
}

TEST_F(TextureTest, PicturesMadeInCodeKeepTheirPixels) {
    Texture2D* texture = Texture2D::createWithImage(solidImage(2, 3, {1, 2, 3, 4}));
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getName(), "");
    for (int i = 0; i < 2; ++i) {
        NullRenderer renderer;
        EXPECT_NE(texture->handleFor(renderer), nullptr);
    }
    EXPECT_EQ(Texture2D::createWithImage(Image{2, 2, {1, 2, 3}}), nullptr);
}

TEST_F(TextureTest, RemovingUnusedTexturesKeepsTheOnesInUse) {
    writePicture("a.png", solidImage(1, 1, {}));
    writePicture("b.png", solidImage(1, 1, {}));
    RefPtr<Texture2D> kept = TextureCache::getInstance()->addImage("a.png");
    TextureCache::getInstance()->addImage("b.png");
    AutoreleasePool::shared().drain();
    TextureCache::getInstance()->removeUnusedTextures();
    EXPECT_EQ(TextureCache::getInstance()->textureCount(), 1u);
    EXPECT_EQ(TextureCache::getInstance()->textureForKey("a.png"), kept.get());
    EXPECT_EQ(TextureCache::getInstance()->textureForKey("b.png"), nullptr);
}

TEST(ImageCodecTest, PngRoundTripKeepsPixels) {
    const Image image = makeImage(5, 3, [](int x, int y) {
        return Color4B{static_cast<std::uint8_t>(x * 50), static_cast<std::uint8_t>(y * 80), 7,
                       static_cast<std::uint8_t>(255 - x)};
    });
    const std::optional<Image> decoded = decodeImage(encodePng(image));
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->width, 5);
    EXPECT_EQ(decoded->height, 3);
    EXPECT_EQ(decoded->rgba, image.rgba);
    EXPECT_EQ(decoded->pixel(4, 2), (Color4B{200, 160, 7, 251}));
    EXPECT_EQ(encodePng(Image{}), "");
}

TEST(ImageCodecTest, PicturesLargerThanTheSideLimitAreRefused) {
    struct Case {
        int width, height;
        bool decoded;
    };
    for (const Case c : {Case{kMaxImageSide, 1, true}, Case{kMaxImageSide + 1, 1, false},
                         Case{1, kMaxImageSide + 1, false}}) {
        const std::string png = encodePng(makeImage(c.width, c.height, [](int, int) { return Color4B{1, 2, 3, 4}; }));
        std::string why;
        const std::optional<Image> decoded = decodeImage(png, &why);
        EXPECT_EQ(decoded.has_value(), c.decoded) << c.width << " x " << c.height;
        if (!c.decoded) {
            EXPECT_NE(why.find("larger than 8192"), std::string::npos) << why;
        }
    }
}

}  // namespace
}  // namespace engine::testing
