/*
 * Builds sprites and sprite batches on small generated pictures, draws them into a recording
 * renderer and compares the vertices, textures and draw calls it received. Quads are followed from
 * a region of the sheet through anchor, scale, flips and rotation to world positions and texture
 * coordinates. Further tests cover which nodes a batch accepts, what happens to sprites that leave
 * or outlive it, and the order and timing of animation frames. Lifetimes matter throughout:
 * created objects start out in the autorelease pool, so tests that go on using one after its
 * parent lets go hold it in a RefPtr.
 */
#include <gtest/gtest.h>

#include "engine/actions/actions.h"
#include "engine/core/design_frame.h"
#include "engine/nodes/animation.h"
#include "engine/nodes/sprite.h"
#include "engine/nodes/sprite_batch.h"
#include "engine/scene/scene.h"
#include "render_fixture.h"
#include "tests/support/log_capture.h"

namespace engine::testing {
namespace {

class SpriteTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        // At 100 by 50 pixels the expected texture coordinates are easy to work out: u is x / 100
        // and v is y / 50.
        writePicture("sheet.png", solidImage(100, 50, {255, 255, 255, 255}));
        writePicture("other.png", solidImage(10, 10, {255, 255, 255, 255}));
        sheet_ = TextureCache::getInstance()->addImage("sheet.png");
        ASSERT_NE(sheet_, nullptr);
    }

    // Draws `node` as a scene's only child and returns what the renderer got.
    const std::vector<RecordedDraw>& drawAlone(Node* node) {
        // The identity transform makes the recorded positions world positions. The returned
        // reference is to the renderer's own list, so drawing again changes what a caller sees.
        Scene* scene = Scene::create();
        scene->addChild(node);
        scene->visit(renderer_, AffineTransform::identity());
        return renderer_.draws;
    }

    // `vv` is the expected texture coordinate, named apart from the vertex `v`.
    static void expectCorner(const Vertex& v, Point position, float u, float vv) {
        EXPECT_NEAR(v.position.x, position.x, 1e-4f);
        EXPECT_NEAR(v.position.y, position.y, 1e-4f);
        EXPECT_NEAR(v.u, u, 1e-5f);
        EXPECT_NEAR(v.v, vv, 1e-5f);
    }

    Texture2D* sheet_ = nullptr;
    RecordingRenderer renderer_;
};

TEST_F(SpriteTest, QuadIsPlacedByAnchorPositionAndScaleInWorldSpace) {
    // The 40 by 10 region doubles to 80 by 20 around its centre at (200, 100), which gives x from
    // 160 to 240 and y from 90 to 110. In the sheet it spans u from 10/100 to 50/100 and v from
    // 20/50 to 30/50.
    Sprite* sprite = Sprite::create("sheet.png", {{10, 20}, {40, 10}});
    ASSERT_NE(sprite, nullptr);
    sprite->setPosition(200, 100);
    sprite->setScale(2);
    const auto& draws = drawAlone(sprite);
    ASSERT_EQ(draws.size(), 1u);
    const auto& v = draws[0].vertices;
    ASSERT_EQ(v.size(), 6u);
    EXPECT_EQ(draws[0].texture, sheet_->handleFor(renderer_));
    EXPECT_EQ(draws[0].blend, BlendFunc::premultiplied());
    // Triangles (bl, br, tl) and (tl, br, tr); v = 0 is the picture's top row.
    expectCorner(v[0], {160, 90}, 0.1f, 0.6f);
    expectCorner(v[1], {240, 90}, 0.5f, 0.6f);
    expectCorner(v[2], {160, 110}, 0.1f, 0.4f);
    expectCorner(v[5], {240, 110}, 0.5f, 0.4f);
    // Scale does not enter the content size.
    EXPECT_EQ(sprite->getContentSize(), (Size{40, 10}));
}

TEST_F(SpriteTest, FlipsSwapTextureCoordinatesNotPositions) {
    struct Case { bool flipX, flipY; float left, right, bottom, top; };
    const Case cases[] = {
        {false, false, 0.0f, 0.5f, 1.0f, 0.0f},
        {true, false, 0.5f, 0.0f, 1.0f, 0.0f},
        {false, true, 0.0f, 0.5f, 0.0f, 1.0f},
        {true, true, 0.5f, 0.0f, 0.0f, 1.0f},
    };
    for (const Case& c : cases) {
        // Half the sheet's width and all its height, so unflipped u runs from 0 to 0.5 and v from
        // 0 to 1.
        Sprite* sprite = Sprite::createWithTexture(sheet_, {{0, 0}, {50, 50}});
        sprite->setAnchorPoint({0, 0});
        sprite->setFlipX(c.flipX);
        sprite->setFlipY(c.flipY);
        Vertex q[4];
        // Fills the corners in the order bottom left, bottom right, top left, top right. Checking
        // the first and last covers both values of each coordinate.
        sprite->quadCorners(q);
        SCOPED_TRACE(::testing::Message() << "flipX " << c.flipX << " flipY " << c.flipY);
        expectCorner(q[0], {0, 0}, c.left, c.bottom);
        expectCorner(q[3], {50, 50}, c.right, c.top);
    }
}

TEST_F(SpriteTest, ColourIsPremultipliedByOpacity) {
    Sprite* sprite = Sprite::createWithTexture(sheet_);
    sprite->setColor({255, 128, 0});
    sprite->setOpacity(128);
    Vertex q[4];
    sprite->quadCorners(q);
    // Each channel is multiplied by 128/255: 255 gives 128, 128 gives about 64.25 and is stored as
    // 64, and the alpha is the opacity itself.
    EXPECT_EQ(q[0].color, (Color4B{128, 64, 0, 128}));
}

TEST_F(SpriteTest, TrimmedFrameKeepsItsPlaceInTheOriginalAndFlipsMirrorIt) {
    // 20x10 kept of a 40x30 original, centre moved 5 right and 4 up.
    SpriteFrame* frame = SpriteFrame::create(sheet_, {{0, 0}, {20, 10}}, false, {5, 4}, {40, 30});
    Sprite* sprite = Sprite::createWithSpriteFrame(frame);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), (Size{40, 30}));
    // Half the trimmed-away space plus the shift of the centre: (40 - 20) / 2 + 5 = 15 and (30 -
    // 10) / 2 + 4 = 14.
    EXPECT_EQ(sprite->getOffsetPosition(), (Point{15, 14}));
    // A flip turns the sign of the shift on its axis, as the picture is mirrored within the
    // original's full size: 10 - 5 = 5 across, and later 10 - 4 = 6 up.
    sprite->setFlipX(true);
    EXPECT_EQ(sprite->getOffsetPosition(), (Point{5, 14}));
    sprite->setFlipY(true);
    EXPECT_EQ(sprite->getOffsetPosition(), (Point{5, 6}));
}

TEST_F(SpriteTest, RotatedFrameReadsTheRegionTurnedClockwise) {
    // Shown 30 wide and 10 high; stored as 10 wide and 30 high at (50, 0).
    SpriteFrame* frame = SpriteFrame::create(sheet_, {{50, 0}, {30, 10}}, true, {}, {30, 10});
    Sprite* sprite = Sprite::createWithSpriteFrame(frame);
    sprite->setAnchorPoint({0, 0});
    Vertex q[4];
    sprite->quadCorners(q);
    // The frame's rectangle gives the size as shown, 30 by 10, but in the sheet it covers 10 by
    // 30: u from 50/100 to 60/100 and v from 0 to 30/50. Moving along the shown width therefore
    // changes v, not u.
    expectCorner(q[0], {0, 0}, 0.5f, 0.0f);    // shown bottom left: stored top left
    expectCorner(q[1], {30, 0}, 0.5f, 0.6f);   // shown bottom right: stored bottom left
    expectCorner(q[2], {0, 10}, 0.6f, 0.0f);   // shown top left: stored top right
    expectCorner(q[3], {30, 10}, 0.6f, 0.6f);  // shown top right: stored bottom right
}

TEST_F(SpriteTest, DisplayFrameRoundTripsAndIsFrameDisplayedCompares) {
    Sprite* sprite = Sprite::createWithTexture(sheet_, {{0, 0}, {10, 10}});
    SpriteFrame* second = SpriteFrame::create(sheet_, {{10, 0}, {10, 10}});
    // Taken before the sprite changes, so that it can put the first picture back further down.
    SpriteFrame* first = sprite->displayFrame();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(sprite->isFrameDisplayed(first));
    EXPECT_FALSE(sprite->isFrameDisplayed(second));
    sprite->setDisplayFrame(second);
    EXPECT_TRUE(sprite->isFrameDisplayed(second));
    EXPECT_EQ(sprite->getTextureRect(), second->getRect());
    sprite->setDisplayFrame(first);
    EXPECT_TRUE(sprite->isFrameDisplayed(first));

    Texture2D* other = TextureCache::getInstance()->addImage("other.png");
    // A frame brings its own texture along, so showing one from another picture changes the
    // sprite's texture too.
    sprite->setDisplayFrame(SpriteFrame::create(other, {{0, 0}, {10, 10}}));
    EXPECT_EQ(sprite->getTexture(), other);
}

TEST_F(SpriteTest, MissingPicturesAndFramesGiveNullWithOneLogLine) {
    zdtest::LogCapture log;
    EXPECT_EQ(Sprite::create("nope.png"), nullptr);
    // The counts add up over the test: a missing picture and an unknown frame name log one line
    // each, a null texture none.
    EXPECT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(Sprite::createWithSpriteFrameName("nope"), nullptr);
    EXPECT_EQ(log.lines.size(), 2u);
    EXPECT_EQ(Sprite::createWithTexture(nullptr), nullptr);
    EXPECT_EQ(log.lines.size(), 2u);
}

TEST_F(SpriteTest, EmptyAndInvisibleSpritesDrawNothing) {
    // Without a picture this still gives a sprite, not null; it simply has nothing to draw.
    Sprite* empty = Sprite::create();
    ASSERT_NE(empty, nullptr);
    EXPECT_STREQ(empty->kindName(), "Sprite");
    Sprite* hidden = Sprite::createWithTexture(sheet_);
    hidden->setVisible(false);
    Scene* scene = Scene::create();
    scene->addChild(empty);
    scene->addChild(hidden);
    scene->visit(renderer_, AffineTransform::identity());
    EXPECT_EQ(renderer_.stats().drawCalls, 0u);
}

TEST_F(SpriteTest, BatchDrawsAllItsSpritesInOneCallInZOrder) {
    SpriteBatch* batch = SpriteBatch::createWithTexture(sheet_);
    ASSERT_NE(batch, nullptr);
    EXPECT_STREQ(batch->kindName(), "SpriteBatch");
    batch->setPosition(100, 0);
    for (int i = 0; i < 3; ++i) {
        Sprite* sprite = Sprite::createWithTexture(sheet_, {{0, 0}, {10, 10}});
        sprite->setAnchorPoint({0, 0});
        sprite->setPosition(static_cast<float>(i * 20), 0);
        // Sprites added at x = 0, 20 and 40 get z-orders 2, 1 and 0, so drawing order is the
        // reverse of adding order.
        batch->addChild(sprite, 2 - i);  // the last added is drawn first
    }
    Sprite* child = Sprite::createWithTexture(sheet_, {{0, 0}, {10, 10}});
    child->setAnchorPoint({0, 0});
    child->setPosition(0, 50);
    // The back of the list is the sprite with the highest z-order, the one at x = 0, so its
    // child's quad comes last of all. The cast holds because a batch takes only sprites as
    // children.
    static_cast<Sprite*>(batch->getChildren().back().get())->addChild(child);  // a sprite's child joins the batch too
    EXPECT_EQ(child->getBatchNode(), batch);

    const auto& draws = drawAlone(batch);
    ASSERT_EQ(draws.size(), 1u);
    // One quad is six vertices, so quads begin at 0, 6, 12 and 18. The batch's own position of 100
    // is already added to each vertex.
    ASSERT_EQ(draws[0].vertices.size(), 4u * 6u);
    EXPECT_FLOAT_EQ(draws[0].vertices[0].position.x, 140);  // z-order 0: the third sprite
    EXPECT_FLOAT_EQ(draws[0].vertices[6].position.x, 120);
    EXPECT_FLOAT_EQ(draws[0].vertices[12].position.x, 100);
    EXPECT_FLOAT_EQ(draws[0].vertices[18].position.y, 50);  // after its parent
    EXPECT_EQ(batch->lastDrawnQuadCount(), 4u);
}

TEST_F(SpriteTest, BatchRefusesNodesThatAreNotSpritesOfItsTexture) {
    SpriteBatch* batch = SpriteBatch::createWithTexture(sheet_);
    Sprite* member = Sprite::createWithTexture(sheet_);
    batch->addChild(member);
    zdtest::LogCapture log;
    batch->addChild(Node::create());
    batch->addChild(Sprite::create("other.png"));
    // The texture rule reaches below the batch's direct children: a sprite in the batch must
    // refuse this child as well.
    member->addChild(Sprite::create("other.png"));
    EXPECT_EQ(batch->getChildrenCount(), 1u);
    EXPECT_EQ(member->getChildrenCount(), 0u);
    EXPECT_EQ(log.lines.size(), 3u);
    // Changing a member's texture would break the single draw call, so the change is refused,
    // logged as the fourth line, and the old texture stays.
    member->setTexture(TextureCache::getInstance()->addImage("other.png"));
    EXPECT_EQ(member->getTexture(), sheet_);
    EXPECT_EQ(log.lines.size(), 4u);
}

TEST_F(SpriteTest, SpriteTakenOutOfABatchDrawsOnItsOwnAgain) {
    SpriteBatch* batch = SpriteBatch::createWithTexture(sheet_);
    // Keeps the sprite alive once the batch has let go of it.
    RefPtr<Sprite> sprite = Sprite::createWithTexture(sheet_);
    batch->addChild(sprite);
    sprite->removeFromParent();
    EXPECT_EQ(sprite->getBatchNode(), nullptr);
    const auto& draws = drawAlone(sprite);
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].vertices.size(), 6u);
}

// A sprite that already had other nodes under it can join a batch: the batch draws its sprites and
// passes over the rest.
TEST_F(SpriteTest, BatchPassesOverNodesThatAreNotSpritesBelowItsSprites) {
    SpriteBatch* batch = SpriteBatch::createWithTexture(sheet_);
    Sprite* sprite = Sprite::createWithTexture(sheet_, {{0, 0}, {10, 10}});
    // Added while the sprite has no batch, so nothing refuses it. The batch therefore meets a
    // plain node when it walks its sprites, and must not treat it as one.
    sprite->addChild(Node::create());
    batch->addChild(sprite);
    const auto& draws = drawAlone(batch);
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].vertices.size(), 6u);
}

// The game may hold a sprite longer than the batch it was in.
TEST_F(SpriteTest, SpriteOutlivingItsBatchDrawsOnItsOwn) {
    RefPtr<Sprite> sprite = Sprite::createWithTexture(sheet_);
    RefPtr<Sprite> grandchild = Sprite::createWithTexture(sheet_);
    // Attached before the sprite joins, so joining has to tell the whole subtree about the batch,
    // and the batch's end has to clear it there too.
    sprite->addChild(grandchild);
    {
        RefPtr<SpriteBatch> batch = SpriteBatch::createWithTexture(sheet_);
        batch->addChild(sprite);
        EXPECT_EQ(grandchild->getBatchNode(), batch.get());
        // Empties the pool inside the block, so that the RefPtr is the batch's last owner and the
        // batch dies at the closing brace.
        AutoreleasePool::shared().drain();
    }
    EXPECT_EQ(sprite->getBatchNode(), nullptr);
    EXPECT_EQ(grandchild->getBatchNode(), nullptr);
    sprite->setTexture(TextureCache::getInstance()->addImage("other.png"));  // no batch to ask
    EXPECT_NE(sprite->getTexture(), sheet_);
    // Back on the same texture as its grandchild, yet without a batch each of the two is drawn by
    // a call of its own.
    sprite->setTexture(sheet_);
    const auto& draws = drawAlone(sprite);
    EXPECT_EQ(draws.size(), 2u);
}

TEST_F(SpriteTest, AnimateShowsFramesInTurnAndRestoresTheOriginal) {
    std::vector<SpriteFrame*> frames;
    for (int i = 0; i < 4; ++i) frames.push_back(SpriteFrame::create(sheet_, {{i * 10.0f, 0}, {10, 10}}));
    Animation* animation = Animation::createWithSpriteFrames(frames, 0.1f, 2);
    animation->setRestoreOriginalFrame(true);
    // Its y of 40 appears in no animation frame, so the last check can tell a restored original
    // from a leftover frame.
    Sprite* sprite = Sprite::createWithTexture(sheet_, {{0, 40}, {10, 10}});
    Animate* animate = Animate::create(animation);
    ASSERT_NE(animate, nullptr);
    // Four frames of 0.1 s, played twice.
    EXPECT_NEAR(animate->getDuration(), 0.8f, 1e-6f);

    animate->startWithTarget(sprite);
    std::vector<float> shownX;
    // 0.8 s at 60 ticks a second is 48 ticks, so the action has to be finished by the end of the
    // loop.
    for (int tick = 0; tick < 48 && !animate->isDone(); ++tick) {
        animate->step(engine::kFrameSecondsFloat);
        // Notes an x only when it changes. Every frame has a different x, so the step from 30 back
        // to 0 marks the second pass.
        if (shownX.empty() || shownX.back() != sprite->getTextureRect().origin.x) shownX.push_back(sprite->getTextureRect().origin.x);
    }
    EXPECT_TRUE(animate->isDone());
    EXPECT_EQ(shownX, (std::vector<float>{0, 10, 20, 30, 0, 10, 20, 30}));
    // The original picture comes back on stop(), which has to be called even though the action is
    // already done.
    animate->stop();
    EXPECT_EQ(sprite->getTextureRect(), (Rect{{0, 40}, {10, 10}}));
    EXPECT_EQ(Animate::create(nullptr), nullptr);
}

// However many passes an animation plays, looping it forever shows its frames in turn, pass after
// pass, each for its own time.
TEST_F(SpriteTest, ALoopedAnimationShowsEveryFrameOfEveryPassInTurn) {
    std::vector<SpriteFrame*> frames;
    for (int i = 0; i < 4; ++i) frames.push_back(SpriteFrame::create(sheet_, {{i * 10.0f, 0}, {10, 10}}));
    // The count matters because RepeatForever starts the action again after all its passes: with 2
    // loops, every second return to the first frame is a restart and the others are not. Both must
    // look alike.
    for (const unsigned loops : {1u, 2u, 3u}) {
        Sprite* sprite = Sprite::createWithTexture(sheet_, {{0, 40}, {10, 10}});
        RepeatForever* forever =
            RepeatForever::create(Animate::create(Animation::createWithSpriteFrames(frames, 0.1f, loops)));
        forever->startWithTarget(sprite);
        constexpr int kTicksAFrame = 6;  // 0.1 s at 60 frames a second
        std::vector<float> shownX;
        // Grows together with `shownX`: entry i counts the ticks for which that frame stayed up.
        std::vector<int> ticksShown;
        // The first step lands a tick into the first frame; the run stops short of a fourth time round.
        for (int tick = 1; tick < 3 * 4 * kTicksAFrame * static_cast<int>(loops); ++tick) {
            forever->step(kFrameSecondsFloat);
            const float x = sprite->getTextureRect().origin.x;
            if (shownX.empty() || shownX.back() != x) {
                shownX.push_back(x);
                ticksShown.push_back(0);
            }
            // A frame dropped or held too long where one pass meets the next shows up here as a
            // wrong count, even if the order is right.
            ++ticksShown.back();
        }
        std::vector<float> expected;
        for (unsigned pass = 0; pass < 3 * loops; ++pass) expected.insert(expected.end(), {0, 10, 20, 30});
        std::vector<int> expectedTicks(expected.size(), kTicksAFrame);
        // With 1 loop the run is 71 ticks: 5 for the first frame and 6 for each of the other 11.
        expectedTicks.front() = kTicksAFrame - 1;
        EXPECT_EQ(shownX, expected) << loops << " loops";
        EXPECT_EQ(ticksShown, expectedTicks) << loops << " loops";
    }
}

}  // namespace
}  // namespace engine::testing
