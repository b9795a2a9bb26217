/*
 * Plays frames through the director and checks that cached pictures are decoded and turned into
 * renderer handles without having to be drawn first. Pictures are written as files and cached
 * undecoded; workers decode them, and the frames hand the finished pixels to the renderer.
 * `drawing` keeps each set of pixels it receives, which shows both order and duplicates. Decoding
 * time varies, so tests play frames until the handles exist and do not count on an exact number.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "engine/nodes/sprite.h"
#include "engine/scene/picture_preparer.h"
#include "render_fixture.h"
#include "tests/support/log_capture.h"

namespace engine::testing {
namespace {

// A director drawing through `drawing`, a running scene and a preparer started on it.
class PicturePreparerTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        director->setRenderer(&drawing);
        director->runWithScene(Scene::create());
        director->drawScene(kFrameSecondsFloat);
        PicturePreparer::start();
    }
    void TearDown() override {
        director->reset();  // lets the preparer go while the renderer still lives
        RenderTest::TearDown();
    }

    Texture2D* addPicture(const std::string& name, const Image& image) {
        writePicture(name, image);
        return TextureCache::getInstance()->addImage(name);
    }
    // Frames until every one of `textures` has a handle for the renderer, at most `limit`; the
    // number played. The decodes run on workers, so the count depends on how fast they are.
    int framesUntilPrepared(const std::vector<Texture2D*>& textures, int limit = 100000) {
        int frames = 0;
        // The limit keeps a picture that never gets ready from hanging the test. Reaching it is
        // not reported, so callers check the handles afterwards.
        while (frames < limit && !allPrepared(textures)) {
            director->drawScene(kFrameSecondsFloat);
            ++frames;
            // Gives the decoding workers a chance to run, as this loop never sleeps.
            std::this_thread::yield();
        }
        return frames;
    }
    bool allPrepared(const std::vector<Texture2D*>& textures) const {
        for (const Texture2D* texture : textures) {
            if (!texture->hasHandleFor(drawing)) return false;
        }
        return true;
    }
    // Red and green follow the position and blue tells pictures apart, so swapped or shifted
    // pixels show. The byte casts would wrap from x = 29 or y = 24 on, beyond the sizes used here.
    static Image pattern(int wide, int high, std::uint8_t blue) {
        return makeImage(wide, high, [blue](int x, int y) {
            return Color4B{static_cast<std::uint8_t>(x * 9), static_cast<std::uint8_t>(y * 11), blue, 255};
        });
    }

    PixelTakingRenderer drawing;
    Director* director = Director::getInstance();
};

TEST_F(PicturePreparerTest, EveryCachedPictureIsHandedOverWithItsPixelsOldestFirstOnePerFrame) {
    const std::vector<Image> images = {pattern(8, 4, 1), pattern(3, 9, 2), pattern(5, 5, 3)};
    std::vector<Texture2D*> textures;
    for (std::size_t i = 0; i < images.size(); ++i) {
        textures.push_back(addPicture("p" + std::to_string(i) + ".png", images[i]));
    }
    // One picture per frame makes three frames the least; slow workers only add to it.
    EXPECT_GE(framesUntilPrepared(textures), static_cast<int>(images.size()));
    ASSERT_TRUE(allPrepared(textures));
    EXPECT_EQ(drawing.received, (std::vector<std::vector<std::uint8_t>>{images[0].rgba, images[1].rgba, images[2].rgba}));
    for (const Texture2D* texture : textures) EXPECT_FALSE(texture->isAwaitingDecode());

    // Drawn now, nothing is decoded or handed over again.
    director->getRunningScene()->addChild(Sprite::createWithTexture(textures[1]));
    director->drawScene(kFrameSecondsFloat);
    EXPECT_EQ(drawing.received.size(), images.size());
    EXPECT_EQ(drawing.draws.size(), 1u);
}

TEST_F(PicturePreparerTest, PicturesCachedLaterArePreparedToo) {
    Texture2D* first = addPicture("first.png", pattern(4, 4, 7));
    // Waiting for the first picture leaves the preparer with nothing to do, so the later one shows
    // that it still picks up new work.
    ASSERT_TRUE(framesUntilPrepared({first}) > 0 && first->hasHandleFor(drawing));
    Texture2D* later = addPicture("later.png", pattern(6, 2, 8));
    framesUntilPrepared({later});
    EXPECT_TRUE(later->hasHandleFor(drawing));
    ASSERT_EQ(drawing.received.size(), 2u);
    EXPECT_EQ(drawing.received[1], pattern(6, 2, 8).rgba);
}

TEST_F(PicturePreparerTest, APictureDrawnBeforeItsTurnIsDrawnWithItsOwnPixelsAndNotAgain) {
    Texture2D* waiting = addPicture("waiting.png", pattern(9, 9, 4));
    Texture2D* drawnAtOnce = addPicture("at_once.png", pattern(2, 3, 5));
    // The sprite needs its texture in the very next frame, although `waiting` was cached earlier.
    // Two sets received in all means that the preparer did not hand it over a second time.
    director->getRunningScene()->addChild(Sprite::createWithTexture(drawnAtOnce));
    framesUntilPrepared({waiting, drawnAtOnce});
    ASSERT_TRUE(allPrepared({waiting, drawnAtOnce}));
    EXPECT_EQ(drawing.received.size(), 2u);
    EXPECT_NE(std::find(drawing.received.begin(), drawing.received.end(), pattern(2, 3, 5).rgba), drawing.received.end());
}

TEST_F(PicturePreparerTest, APictureThatDoesNotDecodeIsLoggedOnceAndHoldsUpNothing) {
    scratch_.write("broken.png", pngWithTooLittleImageData());
    Texture2D* damaged = TextureCache::getInstance()->addImage("broken.png");
    ASSERT_NE(damaged, nullptr);
    Texture2D* sound = addPicture("sound.png", pattern(3, 3, 9));
    // Caching has already succeeded, because the damage shows only in decoding. The broken picture
    // was cached first, so `sound` getting its handle proves that the failure blocks nothing.
    zdtest::LogCapture log;
    framesUntilPrepared({sound});
    EXPECT_TRUE(sound->hasHandleFor(drawing));
    EXPECT_FALSE(damaged->hasHandleFor(drawing));
    // Extra frames would bring out a repeated attempt as a second log line.
    runFrames(3);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].rfind("Texture: cannot decode broken.png: ", 0), 0u) << log.lines[0];
}

TEST_F(PicturePreparerTest, ARendererKeepingSizesOnlyGetsEveryHandleInOneFrame) {
    NullRenderer sizesOnly;
    director->setRenderer(&sizesOnly);
    std::vector<Texture2D*> textures;
    for (const char* name : {"s1.png", "s2.png", "s3.png"}) textures.push_back(addPicture(name, pattern(2, 2, 1)));
    director->drawScene(kFrameSecondsFloat);
    for (const Texture2D* texture : textures) {
        EXPECT_TRUE(texture->hasHandleFor(sizesOnly));
        EXPECT_TRUE(texture->isAwaitingDecode()) << "nothing is decoded for sizes";
    }
    // `sizesOnly` dies with this function, before TearDown resets the director, so the
    // longer-lived renderer must be put back first.
    director->setRenderer(&drawing);
}

}  // namespace
}  // namespace engine::testing
