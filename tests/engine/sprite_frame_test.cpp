/*
 * Checks how sprite sheets and animations get into the shared caches and come out by name. A plist
 * goes through SpriteFrameCache, which loads the sheet's picture through TextureCache and stores
 * one frame per usable entry; sprites and lookups then read from that store. The caches are
 * singletons, so the tests reach the same instance through getInstance at every step. Failures are
 * measured by return values together with the number of captured log lines.
 */
#include <gtest/gtest.h>

#include "engine/nodes/sprite.h"
#include "render_fixture.h"
#include "tests/support/log_capture.h"

namespace engine::testing {
namespace {

// Three entries for three paths: plane.png gives every field, coin.png leaves out offset and
// sourceSize so that defaults apply, and broken.png has no frame rectangle and must be dropped.
constexpr const char* kSheet = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0">
<dict>
  <key>frames</key>
  <dict>
    <key>plane.png</key>
    <dict>
      <key>frame</key><string>{{2, 4}, {30, 20}}</string>
      <key>offset</key><string>{1, -2}</string>
      <key>rotated</key><false/>
      <key>sourceSize</key><string>{34, 26}</string>
    </dict>
    <key>coin.png</key>
    <dict>
      <key>frame</key><string>{{40, 0}, {16, 8}}</string>
      <key>rotated</key><true/>
    </dict>
    <key>broken.png</key>
    <dict>
      <key>offset</key><string>{0, 0}</string>
    </dict>
  </dict>
  <key>metadata</key>
  <dict>
    <key>textureFileName</key><string>atlas.png</string>
  </dict>
</dict>
</plist>
)";

class SpriteFrameTest : public RenderTest {
protected:
    // The picture sits beside the plist because textureFileName is taken relative to the sheet's
    // folder: "atlas.png" in sheets/game.plist becomes the key "sheets/atlas.png".
    void SetUp() override {
        RenderTest::SetUp();
        writePicture("sheets/atlas.png", solidImage(64, 32, {255, 255, 255, 255}));
        scratch_.write("sheets/game.plist", kSheet);
    }
};

TEST_F(SpriteFrameTest, SheetFramesCarryRectOffsetRotationAndSourceSize) {
    zdtest::LogCapture log;
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    // One unusable entry does not fail the sheet: the call still returns true, and two of the
    // three frames are stored.
    ASSERT_TRUE(cache->addSpriteFramesWithFile("sheets/game.plist"));
    ASSERT_EQ(log.lines.size(), 1u);  // the entry without a "frame"
    EXPECT_NE(log.lines[0].find("broken.png"), std::string::npos);
    EXPECT_EQ(cache->frameCount(), 2u);

    SpriteFrame* plane = cache->spriteFrameByName("plane.png");
    ASSERT_NE(plane, nullptr);
    EXPECT_EQ(plane->getTexture(), TextureCache::getInstance()->textureForKey("sheets/atlas.png"));
    EXPECT_EQ(plane->getRect(), (Rect{{2, 4}, {30, 20}}));
    EXPECT_EQ(plane->getOffset(), (Point{1, -2}));
    EXPECT_FALSE(plane->isRotated());
    EXPECT_EQ(plane->getOriginalSize(), (Size{34, 26}));

    SpriteFrame* coin = cache->spriteFrameByName("coin.png");
    ASSERT_NE(coin, nullptr);
    // For a rotated entry the 16 by 8 size is the shown one, so the default original size is not
    // swapped.
    EXPECT_TRUE(coin->isRotated());
    EXPECT_EQ(coin->getOriginalSize(), (Size{16, 8}));  // no sourceSize: the frame's own
    EXPECT_EQ(coin->getOffset(), (Point{0, 0}));

    Sprite* sprite = Sprite::createWithSpriteFrameName("plane.png");
    ASSERT_NE(sprite, nullptr);
    // The sprite takes the untrimmed 34 by 26 size, not the 30 by 20 region kept in the picture,
    // so layout does not depend on trimming.
    EXPECT_EQ(sprite->getContentSize(), (Size{34, 26}));
    EXPECT_TRUE(sprite->isFrameDisplayed(plane));
}

TEST_F(SpriteFrameTest, UnknownNamesAndUnreadableSheetsAreLoggedOnce) {
    // Well-formed, but its picture does not exist, so the sheet as a whole is refused.
    scratch_.write("sheets/no_texture.plist",
                   "<plist><dict><key>frames</key><dict/><key>metadata</key><dict>"
                   "<key>textureFileName</key><string>missing.png</string></dict></dict></plist>");
    scratch_.write("sheets/garbage.plist", "<plist><dict><key>frames");
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    // A new capture for each sheet keeps the counts apart: one line for a file that is absent and
    // one for XML that breaks off.
    for (const char* sheet : {"sheets/none.plist", "sheets/garbage.plist"}) {
        zdtest::LogCapture log;
        EXPECT_FALSE(cache->addSpriteFramesWithFile(sheet)) << sheet;
        EXPECT_EQ(log.lines.size(), 1u) << sheet;
    }
    {
        zdtest::LogCapture log;
        EXPECT_FALSE(cache->addSpriteFramesWithFile("sheets/no_texture.plist"));
        // How many lines this case gives is left open, since both the picture and the sheet may be
        // reported.
        EXPECT_FALSE(log.lines.empty());
    }
    zdtest::LogCapture log;
    EXPECT_EQ(cache->spriteFrameByName("ghost"), nullptr);
    EXPECT_EQ(cache->findSpriteFrame("ghost"), nullptr);
    // The two lookups of the same unknown name add one line between them.
    EXPECT_EQ(log.lines.size(), 1u);
}

TEST_F(SpriteFrameTest, FramesAddedByHandReplaceAndCanBeRemoved) {
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    ASSERT_TRUE(cache->addSpriteFramesWithFile("sheets/game.plist"));
    Texture2D* texture = TextureCache::getInstance()->addImage("sheets/atlas.png");
    SpriteFrame* mine = SpriteFrame::create(texture, {{0, 0}, {1, 1}});
    // Reusing a name replaces the sheet's frame without an error, and removing the name afterwards
    // does not bring the sheet's frame back.
    cache->addSpriteFrame(mine, "plane.png");
    EXPECT_EQ(cache->findSpriteFrame("plane.png"), mine);
    cache->removeSpriteFrameByName("plane.png");
    EXPECT_EQ(cache->findSpriteFrame("plane.png"), nullptr);
    cache->removeAll();
    EXPECT_EQ(cache->frameCount(), 0u);
    // If the cache remembered the sheet as loaded after removeAll, this call could succeed without
    // restoring the frames, which is why the lookup follows.
    ASSERT_TRUE(cache->addSpriteFramesWithFile("sheets/game.plist"));  // read again after removeAll
    EXPECT_NE(cache->findSpriteFrame("plane.png"), nullptr);
}

TEST_F(SpriteFrameTest, SheetWithoutTextureNameUsesItsOwnNameAsPng) {
    writePicture("sheets/bare.png", solidImage(8, 8, {}));
    scratch_.write("sheets/bare.plist",
                   "<plist><dict><key>frames</key><dict><key>dot</key><dict><key>frame</key>"
                   "<string>{{0,0},{4,4}}</string></dict></dict></dict></plist>");
    // With no metadata at all, the picture's path comes from the sheet's own: sheets/bare.plist
    // leads to sheets/bare.png.
    ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("sheets/bare.plist"));
    SpriteFrame* dot = SpriteFrameCache::getInstance()->findSpriteFrame("dot");
    ASSERT_NE(dot, nullptr);
    EXPECT_EQ(dot->getTexture()->getName(), "sheets/bare.png");
}

TEST_F(SpriteFrameTest, AnimationCacheFindsAnimationsByName) {
    Animation* animation = Animation::create();
    writePicture("f1.png", solidImage(2, 2, {}));
    EXPECT_TRUE(animation->addSpriteFrameWithFileName("f1.png"));
    AnimationCache::getInstance()->addAnimation(animation, "spin");
    EXPECT_EQ(AnimationCache::getInstance()->animationByName("spin"), animation);
    // Starts after the successful steps, so the two lines counted below belong to the missing
    // picture and the unknown animation name.
    zdtest::LogCapture log;
    EXPECT_FALSE(animation->addSpriteFrameWithFileName("f2.png"));
    // A failed add leaves the animation as it was, with f1.png as its one frame.
    EXPECT_EQ(animation->frameCount(), 1u);
    EXPECT_EQ(AnimationCache::getInstance()->animationByName("dead"), nullptr);
    EXPECT_EQ(log.lines.size(), 2u);
}

}  // namespace
}  // namespace engine::testing
