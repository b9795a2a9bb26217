/*
 * Checks which part of a sprite a progress bar shows, by reading its corner vertices, its recorded
 * draw, or its percentage under an action. The shared picture is 100 x 10, so a percentage equals
 * a width.
 */
#include <gtest/gtest.h>

#include "engine/nodes/progress_timer.h"
#include "render_fixture.h"

namespace engine::testing {
namespace {

class ProgressTimerTest : public RenderTest {
protected:
    // Returns null when the sprite cannot be made, so each test asserts before using the bar.
    ProgressTimer* makeBar() {
        writePicture("bar.png", solidImage(100, 10, {0, 255, 0, 255}));
        Sprite* sprite = Sprite::create("bar.png");
        return sprite ? ProgressTimer::create(sprite) : nullptr;
    }
};

TEST_F(ProgressTimerTest, HorizontalBarShowsTheLeftPartOfTheSprite) {
    ProgressTimer* bar = makeBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_STREQ(bar->kindName(), "ProgressTimer");
    EXPECT_EQ(bar->getContentSize(), (Size{100, 10}));
    struct Case { float percent; float right; };
    // 250 is clamped to 100. The texture coordinate follows the edge, 0.3 at 30 percent, so the
    // picture is cut off and not squeezed.
    for (const Case c : {Case{100, 100}, Case{30, 30}, Case{1, 1}, Case{250, 100}}) {
        bar->setPercentage(c.percent);
        Vertex q[4];
        ASSERT_TRUE(bar->shownCorners(q)) << c.percent;
        EXPECT_FLOAT_EQ(q[0].position.x, 0) << c.percent;
        EXPECT_FLOAT_EQ(q[1].position.x, c.right) << c.percent;
        EXPECT_FLOAT_EQ(q[2].position.y, 10) << c.percent;  // full height
        EXPECT_FLOAT_EQ(q[1].u, c.right / 100) << c.percent;
    }
    bar->setPercentage(-5);
    EXPECT_EQ(bar->getPercentage(), 0);
    Vertex q[4];
    // At zero there is nothing to show, and shownCorners says so by returning false.
    EXPECT_FALSE(bar->shownCorners(q));
}

TEST_F(ProgressTimerTest, MidpointAndRateChooseWhereTheBarGrowsFrom) {
    ProgressTimer* bar = makeBar();
    ASSERT_NE(bar, nullptr);
    bar->setPercentage(50);
    bar->setMidpoint({1, 0.5f});  // right to left
    Vertex q[4];
    ASSERT_TRUE(bar->shownCorners(q));
    EXPECT_FLOAT_EQ(q[0].position.x, 50);
    EXPECT_FLOAT_EQ(q[1].position.x, 100);
    bar->setMidpoint({0.5f, 0});
    // A change rate of 0 keeps the full width; 1 lets the height follow the percentage, 10 x 50% =
    // 5.
    bar->setBarChangeRate({0, 1});  // bottom up, full width
    ASSERT_TRUE(bar->shownCorners(q));
    EXPECT_FLOAT_EQ(q[0].position.x, 0);
    EXPECT_FLOAT_EQ(q[1].position.x, 100);
    EXPECT_FLOAT_EQ(q[2].position.y, 5);
}

TEST_F(ProgressTimerTest, DrawsTheShownPartCentredOnItsPosition) {
    ProgressTimer* bar = makeBar();
    ASSERT_NE(bar, nullptr);
    bar->setPercentage(25);
    bar->setPosition(240, 160);
    RecordingRenderer renderer;
    bar->visit(renderer, AffineTransform::identity());
    ASSERT_EQ(renderer.draws.size(), 1u);
    // The whole sprite is centred, not the shown part: the left edge is 240 - 50 = 190 and the
    // right edge 190 + 25 = 215.
    EXPECT_FLOAT_EQ(renderer.draws[0].vertices[0].position.x, 190);
    EXPECT_FLOAT_EQ(renderer.draws[0].vertices[1].position.x, 215);
    EXPECT_FLOAT_EQ(renderer.draws[0].vertices[0].position.y, 155);
}

TEST_F(ProgressTimerTest, ProgressFromToDrivesThePercentage) {
    ProgressTimer* bar = makeBar();
    ASSERT_NE(bar, nullptr);
    ProgressFromTo* action = ProgressFromTo::create(0.1f, 80, 20);
    action->startWithTarget(bar);
    // The action is driven by hand with the fraction of the way, without frames: 80 + (20 - 80) x
    // 0.5 = 50.
    action->update(0.5f);
    EXPECT_FLOAT_EQ(bar->getPercentage(), 50);
    action->update(1);
    EXPECT_FLOAT_EQ(bar->getPercentage(), 20);

    RefPtr<Action> back = action->reverse();
    back->startWithTarget(bar);
    back->update(1);
    EXPECT_FLOAT_EQ(bar->getPercentage(), 80);
    EXPECT_EQ(ProgressTimer::create(nullptr), nullptr);
}

}  // namespace
}  // namespace engine::testing
