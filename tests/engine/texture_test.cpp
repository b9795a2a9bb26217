/*
 * Checks how a picture file becomes a texture, a renderer's handle and finally pixels. A test
 * writes files into a scratch directory and asks the TextureCache for them, which reads the size
 * and refuses damaged files; handleFor then makes the handle, and a renderer that takes pixels
 * causes the decode, either at that moment or ahead of it through startDecoding. Failures are
 * checked as null results plus an exact number of captured log lines. The cache, the Director and
 * the PictureBudget are shared by the whole process, so tests that change the budget's limit must
 * put it back. The last tests exercise the budget and the PNG codec without a texture.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/nodes/sprite.h"
#include "engine/render/image_codec.h"
#include "engine/render/picture_budget.h"
#include "engine/render/texture.h"
#include "engine/scene/scene.h"
#include "render_fixture.h"
#include "tests/support/log_capture.h"

// The JPEG that must be refused needs a JPEG writer; the game itself writes PNG only.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#define STBI_WRITE_NO_STDIO
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace engine::testing {
namespace {

// Adds nothing to RenderTest; it gives these tests their own suite name and PictureBudgetTest a
// base to extend.
class TextureTest : public RenderTest {};

// The size must come from the file alone: no renderer exists here, so hasHandle stays false.
// Asking for the same name again returns the same object, and the count of one shows that no
// second entry was made.
TEST_F(TextureTest, SizesAreKnownWithoutARenderer) {
    writePicture("bar.png", solidImage(37, 11, {10, 20, 30, 255}));
    Texture2D* texture = TextureCache::getInstance()->addImage("bar.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getPixelsWide(), 37);
    EXPECT_EQ(texture->getPixelsHigh(), 11);
    EXPECT_EQ(texture->getContentSize(1), (Size{37, 11}));
    EXPECT_FALSE(texture->hasHandle());
    EXPECT_EQ(TextureCache::getInstance()->addImage("bar.png"), texture);
    EXPECT_EQ(TextureCache::getInstance()->textureCount(), 1u);
}

// Points are pixels divided by the content scale factor: at factor 2 the 64 x 32 picture measures
// 32 x 16 points, while its size in pixels stays as stored.
TEST_F(TextureTest, ContentSizeIsInPoints) {
    writePicture("hd.png", solidImage(64, 32, {}));
    Director::getInstance()->setContentScaleFactor(2);
    Texture2D* texture = TextureCache::getInstance()->addImage("hd.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getContentSize(Director::getInstance()->getContentScaleFactor()), (Size{32, 16}));
    EXPECT_EQ(texture->getContentSizeInPixels(), (Size{64, 32}));
}

TEST_F(TextureTest, PicturesOtherThanPngAreRefusedBeforeDecodingWithOneLogLine) {
    const Image image = solidImage(16, 8, {200, 100, 50, 255});
    std::string photo;
    // The writer may deliver the JPEG in several pieces, so the callback appends. It has to
    // convert to a plain function pointer and so cannot capture; the target string travels through
    // the context argument instead.
    stbi_write_jpg_to_func([](void* out, void* data, int size) { static_cast<std::string*>(out)->append(static_cast<char*>(data), size); },
                           &photo, image.width, image.height, 4, image.rgba.data(), 90);
    // A JPEG header whose Huffman table declares 16 x 255 codes, far more than a table holds.
    const std::string overfullTable = std::string("\xff\xd8\xff\xc4\x00\x13\x00", 7) + std::string(16, '\xff');
    // Both entries must fail for the same reason, the missing PNG signature. The second would give
    // a JPEG decoder trouble, so a message about its table would show that the bytes had got as
    // far as such a decoder.
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {{"photo.jpg", photo}, {"overfull-table.jpg", overfullTable}};
    for (const auto& c : cases) {
        scratch_.write(c.name, c.bytes);
        // Opened anew for each case, so that the comparison below sees the lines of one file and
        // nothing from the case before.
        zdtest::LogCapture log;
        EXPECT_EQ(TextureCache::getInstance()->addImage(c.name), nullptr) << c.name;
        EXPECT_EQ(log.lines, std::vector<std::string>{std::string("Texture: cannot decode ") + c.name + ": not a PNG picture"});
        std::string why;
        // Asked directly, the codec must give the same reason that the texture put after the file
        // name in its log line.
        EXPECT_FALSE(decodeImage(c.bytes, &why)) << c.name;
        EXPECT_EQ(why, "not a PNG picture");
    }
    EXPECT_EQ(TextureCache::getInstance()->textureCount(), 0u);
}

TEST_F(TextureTest, MissingOrBrokenPicturesGiveNullAndOneLogLine) {
    // These bytes begin with the full eight-byte PNG signature, so the file passes for a PNG at
    // first and has to be refused for what follows.
    scratch_.write("broken.png", "\x89PNG\r\n\x1a\n not really");
    scratch_.write("empty.png", "");
    for (const char* name : {"missing.png", "broken.png", "empty.png"}) {
        zdtest::LogCapture log;
        EXPECT_EQ(TextureCache::getInstance()->addImage(name), nullptr) << name;
        // An ASSERT, because the next line reads the first entry and must not do so on an empty
        // list.
        ASSERT_EQ(log.lines.size(), 1u) << name;
        EXPECT_NE(log.lines[0].find(name), std::string::npos) << log.lines[0];
    }
    EXPECT_EQ(TextureCache::getInstance()->textureCount(), 0u);
}

TEST_F(TextureTest, HandlesFollowTheRendererInUse) {
    writePicture("ball.png", solidImage(8, 4, {255, 0, 0, 255}));
    Texture2D* texture = TextureCache::getInstance()->addImage("ball.png");
    ASSERT_NE(texture, nullptr);

    // Declared outside the block but not used after it, since its renderer is gone by then. The
    // second handle is not compared with it either: a new handle could lie at the same address, so
    // the test looks at its size instead.
    const TextureHandle* first = nullptr;
    {
        NullRenderer renderer;
        first = texture->handleFor(renderer);
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->pixelsWide(), 8);
        EXPECT_EQ(texture->handleFor(renderer), first);  // made once per renderer
    }
    // A new renderer (possibly at the old one's address) gets its own handle.
    NullRenderer next;
    const TextureHandle* second = texture->handleFor(next);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->pixelsHigh(), 4);

    // Reloading drops the handle but not the texture: the pointer stays valid, and the next
    // handleFor call makes a new handle for the same renderer.
    TextureCache::getInstance()->reloadAllTextures();
    EXPECT_FALSE(texture->hasHandle());
    EXPECT_NE(texture->handleFor(next), nullptr);
}

TEST_F(TextureTest, PictureGoneBeforeReloadIsLoggedOnceAndNotDrawn) {
    const auto path = scratch_.write("gone.png", encodePng(solidImage(4, 4, {})));
    Texture2D* texture = TextureCache::getInstance()->addImage("gone.png");
    ASSERT_NE(texture, nullptr);
    PixelTakingRenderer renderer;  // one that reads the file's pixels again
    ASSERT_NE(texture->handleFor(renderer), nullptr);
    // The order matters: the first handle is made while the file exists, then the file goes, and
    // dropping the handle forces the next call to look for the pixels again. Without releaseHandle
    // the old handle would simply be returned.
    std::filesystem::remove(path);
    texture->releaseHandle();

    zdtest::LogCapture log;
    EXPECT_EQ(texture->handleFor(renderer), nullptr);
    // The repeated call stands for a later frame: it gives null again, and the two calls together
    // leave a single log line.
    EXPECT_EQ(texture->handleFor(renderer), nullptr);
    EXPECT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(texture->getPixelsWide(), 4);  // the size stays known
}

TEST_F(TextureTest, PngPixelsAreDecodedWhenARendererFirstTakesThem) {
    // Colours and alpha change with position, so swapped rows, columns or channels would show in
    // the comparison, as would colours multiplied by alpha. The last pixel, at (5, 4), is {200,
    // 200, 99, 209}.
    const Image image = makeImage(6, 5, [](int x, int y) {
        return Color4B{static_cast<std::uint8_t>(x * 40), static_cast<std::uint8_t>(y * 50), 99,
                       static_cast<std::uint8_t>(200 + x + y)};
    });
    writePicture("lazy.png", image);
    Texture2D* texture = TextureCache::getInstance()->addImage("lazy.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_TRUE(texture->isAwaitingDecode());

    NullRenderer sizesOnly;
    ASSERT_NE(texture->handleFor(sizesOnly), nullptr);
    EXPECT_TRUE(texture->isAwaitingDecode());  // a renderer keeping sizes only never decodes

    // The texture serves one renderer after another. Switching from the one that keeps sizes to
    // this one makes a new handle, and that is what causes the decode.
    PixelTakingRenderer drawing;
    const TextureHandle* handle = texture->handleFor(drawing);
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(handle->pixelsWide(), 6);
    EXPECT_FALSE(texture->isAwaitingDecode());
    ASSERT_EQ(drawing.received.size(), 1u);
    EXPECT_EQ(drawing.received[0], image.rgba);

    // Once handed over, the pixels have to be read from the file again for a new handle, so the
    // renderer receives a second, equal copy.
    texture->releaseHandle();  // the pixels come back from the file, the same
    ASSERT_NE(texture->handleFor(drawing), nullptr);
    ASSERT_EQ(drawing.received.size(), 2u);
    EXPECT_EQ(drawing.received[1], image.rgba);
}

TEST_F(TextureTest, DamagedPngsAreRefusedWhenReadWithOneLogLine) {
    const std::string png = encodePng(solidImage(8, 8, {1, 2, 3, 255}));
    // pngChunks leaves out the eight signature bytes, which is why the cases below that assemble a
    // file put png.substr(0, 8) in front themselves.
    const std::vector<std::string> chunks = pngChunks(png);
    const std::size_t idat = png.find("IDAT");
    ASSERT_NE(idat, std::string::npos);
    std::string flippedData = png, flippedSize = png;
    // The search found the chunk's four-letter type, so its data begins at idat + 4 and this
    // changes the third data byte. The stored CRC covers type and data and no longer matches.
    flippedData[idat + 6] ^= 0x10;
    // Index 19: eight signature bytes, then four of length and four of type, then the big-endian
    // width in bytes 16 to 19. The flip turns width 8 into 9, a believable size that the CRC alone
    // gives away.
    flippedSize[8 + 8 + 3] ^= 0x01;  // the width's lowest byte
    // One kind of damage per entry. The file without its last chunk is cut exactly between two
    // chunks, so what is left is whole in itself and has to be recognised as truncated by the
    // missing end.
    const struct {
        const char* name;
        std::string bytes;
        const char* why;
    } cases[] = {
        {"half.png", png.substr(0, png.size() / 2), "truncated"},
        {"no-end.png", png.substr(0, png.size() - chunks.back().size()), "truncated"},
        {"flipped-data.png", flippedData, "bad CRC in a IDAT chunk"},
        {"flipped-size.png", flippedSize, "bad CRC in a IHDR chunk"},
        {"no-header.png", png.substr(0, 8) + chunks.back(), "does not start with its header"},
        {"text.png", "just some words", "not a PNG picture"},
    };
    for (const auto& c : cases) {
        scratch_.write(c.name, c.bytes);
        zdtest::LogCapture log;
        EXPECT_EQ(TextureCache::getInstance()->addImage(c.name), nullptr) << c.name;
        ASSERT_EQ(log.lines.size(), 1u) << c.name;
        // The line must name the file and also hold the reason, checked separately below, so
        // wording between the two may vary.
        EXPECT_NE(log.lines[0].find(std::string("Texture: cannot decode ") + c.name + ": "), std::string::npos)
            << log.lines[0];
        EXPECT_NE(log.lines[0].find(c.why), std::string::npos) << log.lines[0];
    }
    EXPECT_EQ(TextureCache::getInstance()->textureCount(), 0u);
}

TEST_F(TextureTest, NamesAndTextFromTheFileReachTheLogQuoted) {
    // A chunk whose type holds a backslash and an escape byte, and whose CRC is wrong.
    const std::string png = encodePng(solidImage(2, 2, {}));
    const std::vector<std::string> chunks = pngChunks(png);
    // The odd chunk has length zero, the four type bytes backslash, escape, [ and J, and a CRC of
    // four zero bytes. It follows the header chunk, because a file that does not start with its
    // header is refused for that reason instead.
    std::string oddChunk = png.substr(0, 8) + chunks[0] + std::string(4, '\0') + "\\\x1b[J" + std::string(4, '\0');
    // The remaining chunks follow unchanged, so the odd one is the one thing wrong with the file.
    for (std::size_t i = 1; i < chunks.size(); ++i) oddChunk += chunks[i];
    // The expected lines show the quoting: a backslash is doubled and the escape byte becomes the
    // four characters \x1b, so text from a file or its name cannot send control sequences to a
    // terminal.
    const struct {
        std::string name;
        std::string bytes;  // empty: no such file
        std::string line;
    } cases[] = {
        {"odd-chunk.png", oddChunk,
         "Texture: cannot decode odd-chunk.png: the PNG file is damaged (bad CRC in a \\\\\\x1b[J chunk)"},
#ifndef _WIN32  // no such file name on Windows
        {"back\\slash\x1b[31m.png", "just some words", "Texture: cannot decode back\\\\slash\\x1b[31m.png: not a PNG picture"},
#endif
        {"gone\\\x1b.png", "", "Texture: image not found: gone\\\\\\x1b.png"},
    };
    for (const auto& c : cases) {
        if (!c.bytes.empty()) scratch_.write(c.name, c.bytes);
        zdtest::LogCapture log;
        // Goes to the texture directly rather than through the cache, so the quoting is shown to
        // happen without the cache's part.
        EXPECT_EQ(Texture2D::createWithFile(c.name), nullptr);
        EXPECT_EQ(log.lines, std::vector<std::string>{c.line});
    }
}

// addImage checks the file's structure but does not unpack its image data, so a file with sound
// chunks and too few pixel bytes gets through. The fault comes out when a renderer first asks for
// pixels.
TEST_F(TextureTest, PngFailingOnlyInItsPixelsIsLoggedOnceAtFirstDrawAndNotDrawn) {
    scratch_.write("short.png", pngWithTooLittleImageData());
    writePicture("fine.png", solidImage(2, 2, {5, 5, 5, 255}));
    Texture2D* texture = TextureCache::getInstance()->addImage("short.png");
    ASSERT_NE(texture, nullptr);  // the file is sound; its size is what the header gives
    EXPECT_EQ(texture->getPixelsWide(), 4);
    EXPECT_EQ(texture->getPixelsHigh(), 4);

    Scene* scene = Scene::create();
    scene->addChild(Sprite::createWithTexture(texture));
    scene->addChild(Sprite::create("fine.png"));
    PixelTakingRenderer drawing;
    zdtest::LogCapture log;
    // Three frames visit both sprites. The bad picture must not stop its sibling from being drawn,
    // nor add a line per frame.
    for (int frame = 0; frame < 3; ++frame) scene->visit(drawing, AffineTransform::identity());
    ASSERT_EQ(log.lines.size(), 1u);
    // rfind with start position 0 can match at the very beginning alone, so this tests the prefix
    // and leaves the decoder's own reason open.
    EXPECT_EQ(log.lines[0].rfind("Texture: cannot decode short.png: ", 0), 0u) << log.lines[0];
    EXPECT_EQ(drawing.draws.size(), 3u);  // the sound picture, every frame
    EXPECT_EQ(texture->handleFor(drawing), nullptr);
    EXPECT_EQ(texture->getPixelsWide(), 4);
}

// A picture decoded on a worker ahead of its first draw gives that draw the pixels it would have
// decoded itself; a decode that fails there is logged once at the draw, as without the worker.
TEST_F(TextureTest, AWorkersDecodeGivesTheFirstDrawThePixelsItWouldDecode) {
    const Image image = makeImage(7, 3, [](int x, int y) {
        return Color4B{static_cast<std::uint8_t>(x * 30), static_cast<std::uint8_t>(y * 70), 5,
                       static_cast<std::uint8_t>(128 + x * y)};
    });
    writePicture("ahead.png", image);
    Texture2D* texture = TextureCache::getInstance()->addImage("ahead.png");
    ASSERT_NE(texture, nullptr);
    // The return value tells whether a worker was started: true here, false while one is at work
    // and false again once the pixels are drawn. A running worker does not end the waiting state;
    // that happens when a draw takes the pixels.
    ASSERT_TRUE(texture->startDecoding());
    EXPECT_FALSE(texture->startDecoding()) << "a second worker for the same picture";
    EXPECT_TRUE(texture->isAwaitingDecode());

    PixelTakingRenderer drawing;
    ASSERT_NE(texture->handleFor(drawing), nullptr);  // waits for the worker when it is not done
    EXPECT_FALSE(texture->isAwaitingDecode());
    EXPECT_FALSE(texture->isDecoding());
    ASSERT_EQ(drawing.received.size(), 1u);
    EXPECT_EQ(drawing.received[0], image.rgba);
    EXPECT_FALSE(texture->startDecoding()) << "nothing is left to decode once drawn";
}

// The worker's failure must surface at the draw. Afterwards the budget is back at zero, so a
// failed decode keeps no share, and no further worker can be started for the same picture.
TEST_F(TextureTest, AWorkersFailedDecodeIsLoggedOnceAtTheFirstDrawAndNotDrawn) {
    scratch_.write("short.png", pngWithTooLittleImageData());
    Texture2D* texture = TextureCache::getInstance()->addImage("short.png");
    ASSERT_NE(texture, nullptr);
    ASSERT_TRUE(texture->startDecoding());
    PixelTakingRenderer drawing;
    zdtest::LogCapture log;
    EXPECT_EQ(texture->handleFor(drawing), nullptr);
    EXPECT_EQ(texture->handleFor(drawing), nullptr);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].rfind("Texture: cannot decode short.png: ", 0), 0u) << log.lines[0];
    EXPECT_EQ(PictureBudget::shared().bytesInUse(), 0u);
    EXPECT_FALSE(texture->startDecoding());
}

TEST_F(TextureTest, TexturesAddedAfterASerialComeOldestFirst) {
    TextureCache& cache = *TextureCache::getInstance();
    // Measured rather than taken as zero, since the cache's serial may already have moved on
    // before this test.
    const std::uint64_t before = cache.lastSerial();
    std::vector<Texture2D*> added;
    // The names are deliberately out of alphabetical order, so a list sorted by name would not
    // pass for one in order of adding.
    for (const char* name : {"c.png", "a.png", "b.png"}) {
        writePicture(name, solidImage(1, 1, {}));
        added.push_back(cache.addImage(name));
    }
    EXPECT_EQ(cache.addImage("a.png"), added[1]);  // found again, not added again
    EXPECT_EQ(cache.texturesAddedAfter(before), added);
    // The given serial itself is excluded. Three additions end at before + 3, so asking after
    // before + 2 returns b.png alone, and asking after the last serial returns nothing.
    EXPECT_EQ(cache.texturesAddedAfter(cache.lastSerial() - 1), std::vector<Texture2D*>{added[2]});
    EXPECT_TRUE(cache.texturesAddedAfter(cache.lastSerial()).empty());
}

TEST_F(TextureTest, PicturesMadeInCodeKeepTheirPixels) {
    Texture2D* texture = Texture2D::createWithImage(solidImage(2, 3, {1, 2, 3, 4}));
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getName(), "");
    // Each pass brings a new renderer, and the texture has to serve it although it has no name and
    // no file to return to.
    for (int i = 0; i < 2; ++i) {
        NullRenderer renderer;
        EXPECT_NE(texture->handleFor(renderer), nullptr);
    }
    // A 2 x 2 picture needs 2 * 2 * 4 = 16 bytes; with three, the image does not match its own
    // size and no texture is made.
    EXPECT_EQ(Texture2D::createWithImage(Image{2, 2, {1, 2, 3}}), nullptr);
}

TEST_F(TextureTest, RemovingUnusedTexturesKeepsTheOnesInUse) {
    writePicture("a.png", solidImage(1, 1, {}));
    writePicture("b.png", solidImage(1, 1, {}));
    RefPtr<Texture2D> kept = TextureCache::getInstance()->addImage("a.png");
    TextureCache::getInstance()->addImage("b.png");
    // The pool lets go of its references first; one still held on b.png would count as a use and
    // keep it in the cache.
    AutoreleasePool::shared().drain();
    TextureCache::getInstance()->removeUnusedTextures();
    EXPECT_EQ(TextureCache::getInstance()->textureCount(), 1u);
    EXPECT_EQ(TextureCache::getInstance()->textureForKey("a.png"), kept.get());
    EXPECT_EQ(TextureCache::getInstance()->textureForKey("b.png"), nullptr);
}

// Room for four 256 x 256 pictures, so that a test can fill it without allocating much.
class PictureBudgetTest : public TextureTest {
protected:
    // 1,048,576 bytes, which is exactly four times the 256 * 256 * 4 = 262,144 bytes of one
    // picture, so a fifth has no room at all.
    static constexpr std::size_t kSmallBudget = std::size_t{1} << 20;
    static constexpr int kSide = 256;
    void SetUp() override {
        TextureTest::SetUp();
        PictureBudget::shared().setLimit(kSmallBudget);
    }
    // The limit belongs to the whole process, so it must be restored here or later tests would run
    // with the small one.
    void TearDown() override {
        TextureTest::TearDown();
        PictureBudget::shared().setLimit(kPictureBudgetBytes);
    }
};

// A worker's decode holds the picture's share from its start until the pixels have gone to a
// handle and been let go, also when a renderer switch drops the handle meanwhile.
TEST_F(PictureBudgetTest, AWorkersDecodeHoldsItsShareUntilThePixelsAreLetGo) {
    writePicture("worker.png", solidImage(kSide, kSide, {4, 5, 6, 255}));
    Texture2D* texture = TextureCache::getInstance()->addImage("worker.png");
    ASSERT_NE(texture, nullptr);
    constexpr std::size_t kShare = std::size_t{kSide} * kSide * 4;
    ASSERT_TRUE(texture->startDecoding());
    EXPECT_EQ(PictureBudget::shared().bytesInUse(), kShare);
    texture->releaseHandle();  // as a renderer switch does, before any handle was made
    EXPECT_EQ(PictureBudget::shared().bytesInUse(), kShare);

    PixelTakingRenderer drawing;
    ASSERT_NE(texture->handleFor(drawing), nullptr);
    // The share moves from the worker's decode to the handle and is not counted twice; dropping
    // that handle is what finally returns it.
    EXPECT_EQ(PictureBudget::shared().bytesInUse(), kShare);
    texture->releaseHandle();
    EXPECT_EQ(PictureBudget::shared().bytesInUse(), 0u);
}

TEST_F(PictureBudgetTest, NoWorkerStartsForAPictureThatWouldPassTheBudget) {
    // 512 x 513 pixels take 1,050,624 bytes, 2,048 more than the limit; with one row fewer the
    // picture would fit exactly. The refusal is logged, takes no share and leaves the picture
    // waiting for its decode.
    writePicture("huge.png", solidImage(2 * kSide, 2 * kSide + 1, {}));
    Texture2D* texture = TextureCache::getInstance()->addImage("huge.png");
    ASSERT_NE(texture, nullptr);
    zdtest::LogCapture log;
    EXPECT_FALSE(texture->startDecoding());
    EXPECT_EQ(log.lines.size(), 1u);
    EXPECT_TRUE(texture->isAwaitingDecode());
    EXPECT_EQ(PictureBudget::shared().bytesInUse(), 0u);
}

TEST_F(PictureBudgetTest, APictureThatWouldPassTheBudgetWaitsUntilAnotherLetsItsPixelsGo) {
    // Held by a RefPtr because the pool is drained halfway through, which would otherwise destroy
    // the scene. The sprite pointers below own nothing: the first must not be used after its
    // removal and that drain.
    RefPtr<Scene> scene = Scene::create();
    std::vector<Sprite*> sprites;
    for (const char* name : {"a.png", "b.png", "c.png", "d.png", "e.png"}) {
        writePicture(name, solidImage(kSide, kSide, {1, 2, 3, 255}));
        sprites.push_back(Sprite::create(name));
        scene->addChild(sprites.back());
    }
    NullRenderer sizesOnly;  // decodes nothing, so takes nothing
    scene->visit(sizesOnly, AffineTransform::identity());
    EXPECT_EQ(PictureBudget::shared().bytesInUse(), 0u);

    PixelTakingRenderer drawing;
    zdtest::LogCapture log;
    // The first frame fills the budget with a to d and refuses e. The second frame draws the same
    // four from their handles, so four pictures are received but eight draws recorded, and the
    // refusal of e is not logged again.
    for (int frame = 0; frame < 2; ++frame) scene->visit(drawing, AffineTransform::identity());
    EXPECT_EQ(drawing.received.size(), 4u);
    EXPECT_EQ(drawing.draws.size(), 2 * 4u);
    EXPECT_EQ(log.lines, std::vector<std::string>{
                             "Texture: e.png is not drawn: its 256 x 256 pixels would pass the 1 MB all pictures may hold"});
    EXPECT_EQ(PictureBudget::shared().bytesInUse(), kSmallBudget);

    // The first picture's texture goes with its sprite, and gives its share back.
    scene->removeChild(sprites[0]);
    // The drain has to come before the clean-up of the cache: a reference left in the pool would
    // keep the texture in use, and its share with it.
    AutoreleasePool::shared().drain();
    TextureCache::getInstance()->removeUnusedTextures();
    EXPECT_EQ(PictureBudget::shared().bytesInUse(), kSmallBudget - kSide * kSide * 4);
    drawing.draws.clear();
    // With a.png gone, e.png fits: b, c, d and e are drawn, and e is the single new picture
    // received, which makes five in total.
    scene->visit(drawing, AffineTransform::identity());
    EXPECT_EQ(drawing.draws.size(), 4u);
    ASSERT_EQ(drawing.received.size(), 5u);
    EXPECT_EQ(drawing.received.back(), solidImage(kSide, kSide, {1, 2, 3, 255}).rgba);
    EXPECT_EQ(log.lines.size(), 1u);

    // A dropped handle gives the share back too; the pixels come back from the file within it.
    Texture2D* texture = TextureCache::getInstance()->textureForKey("b.png");
    ASSERT_NE(texture, nullptr);
    texture->releaseHandle();
    EXPECT_EQ(PictureBudget::shared().bytesInUse(), kSmallBudget - kSide * kSide * 4);
    EXPECT_NE(texture->handleFor(drawing), nullptr);
    EXPECT_EQ(PictureBudget::shared().bytesInUse(), kSmallBudget);
}

TEST(PictureBudget, SharesAreRefusedPastTheLimitAndGivenBackWhenDropped) {
    PictureBudget& budget = PictureBudget::shared();
    // Shares may be held elsewhere when this runs, so the limit and the expected sums are counted
    // from the present use.
    const std::size_t before = budget.bytesInUse();
    budget.setLimit(before + 100);
    {
        PictureBudget::Share sixty = budget.take(60);
        EXPECT_TRUE(sixty.holds());
        // 60 + 41 = 101 passes the limit of 100 by one. The next request would make an unsigned
        // sum wrap round to a small number, so the check has to hold there too, and a request for
        // nothing yields no share.
        EXPECT_FALSE(budget.take(41).holds());
        EXPECT_FALSE(budget.take(SIZE_MAX).holds());
        EXPECT_FALSE(budget.take(0).holds());
        PictureBudget::Share forty = budget.take(40);
        EXPECT_TRUE(forty.holds());
        EXPECT_EQ(budget.bytesInUse(), before + 100);
        // A move leaves the source without a share, so the forty bytes have one owner and are
        // given back once.
        PictureBudget::Share moved = std::move(forty);
        EXPECT_FALSE(forty.holds());
        EXPECT_EQ(moved.bytes(), 40u);
        sixty = std::move(moved);  // gives the sixty back
        EXPECT_EQ(budget.bytesInUse(), before + 40);
        sixty.reset();
        EXPECT_EQ(budget.bytesInUse(), before);
        // The full hundred is free again. This share is a temporary and is dropped at the end of
        // the statement, which is why the use is back at its start below.
        EXPECT_TRUE(budget.take(100).holds());
    }
    EXPECT_EQ(budget.bytesInUse(), before);
    budget.setLimit(kPictureBudgetBytes);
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
    // Worked out from the formula above: 4 * 50 = 200, 2 * 80 = 160, 7 and 255 - 4 = 251. It also
    // pins pixel() to column first, row second.
    EXPECT_EQ(decoded->pixel(4, 2), (Color4B{200, 160, 7, 251}));
    EXPECT_EQ(encodePng(Image{}), "");
}

TEST(ImageCodecTest, PicturesLargerThanTheSideLimitAreRefused) {
    struct Case {
        int width, height;
        bool decoded;
    };
    // A side of exactly the limit is accepted; one pixel more is refused, tried once as width and
    // once as height. The other side is 1, which keeps the test pictures small.
    for (const Case c : {Case{kMaxImageSide, 1, true}, Case{kMaxImageSide + 1, 1, false},
                         Case{1, kMaxImageSide + 1, false}}) {
        const std::string png = encodePng(makeImage(c.width, c.height, [](int, int) { return Color4B{1, 2, 3, 4}; }));
        std::string why;
        const std::optional<Image> decoded = decodeImage(png, &why);
        EXPECT_EQ(decoded.has_value(), c.decoded) << c.width << " x " << c.height;
        // The header reader must agree with the decoder, so a picture accepted by its size is not
        // refused for that size later on.
        EXPECT_EQ(readImageHeader(png).has_value(), c.decoded) << c.width << " x " << c.height;
        if (!c.decoded) {
            EXPECT_NE(why.find("larger than 8192"), std::string::npos) << why;
        }
    }
}

}  // namespace
}  // namespace engine::testing
