/*
 * Drives a progress bar through its picture change, its limits, its icon, hiding and showing, and
 * its timed drain to zero. Each test puts a new bar into the running scene, because the drain
 * advances only with the frames the test runs. Time is counted in frames of 1/60 second: 30 frames
 * make one drain step of half a unit, and the drain tests look just before and just after a step.
 */
#include "hud/zd_fuel_bar.h"

#include <gtest/gtest.h>

#include "engine/render/texture_cache.h"
#include "hud_fixture.h"
#include "tests/support/point_near.h"

namespace hudtest {
namespace {

class FuelBarTest : public HudTest {
protected:
    ZDFuelBar* addBar() {
        ZDFuelBar* bar = ZDFuelBar::newProgressBar();
        scene->addChild(bar);
        return bar;
    }

    // Textures are compared by identity, which relies on the cache handing out the same texture
    // each time it is asked for the same picture.
    static bool shows(const ZDFuelBar* bar, const char* picture) {
        return bar->getBar()->getSprite()->getTexture() == engine::TextureCache::getInstance()->addImage(picture);
    }
};

struct PictureCase {
    float value;
    const char* picture;
    float percentage;
};

TEST_F(FuelBarTest, TurnsRedAtFiftyOnePercent) {
    // 51 itself already counts as low, and a value below zero is drawn as an empty bar. Values and
    // percentages agree because a new bar's maximum is 100.
    const PictureCase cases[] = {
        {52, ZDFuelBar::kHighImage, 52},
        {51, ZDFuelBar::kLowImage, 51},
        {0, ZDFuelBar::kLowImage, 0},
        {-10, ZDFuelBar::kLowImage, 0},
    };
    ZDFuelBar* bar = addBar();
    for (const PictureCase& c : cases) {
        bar->setCurrentValue(c.value);
        EXPECT_TRUE(shows(bar, c.picture)) << c.value;
        EXPECT_FLOAT_EQ(bar->getBar()->getPercentage(), c.percentage) << c.value;
    }
}

TEST_F(FuelBarTest, IncreaseStopsAtTheMaximumButNotAtZero) {
    ZDFuelBar* bar = addBar();
    bar->setMaxValue(100);
    bar->setCurrentValue(90);
    bar->increaseBar(30);
    EXPECT_FLOAT_EQ(bar->getCurrentValue(), 100);

    // 200 steps of half a unit take the full 100 down to exactly zero; halves are exact in
    // floating point, so no remainder keeps hasValue() true.
    for (int i = 0; i < 200; ++i) bar->increaseBar(-0.5f);
    EXPECT_FLOAT_EQ(bar->getCurrentValue(), 0);
    EXPECT_FALSE(bar->hasValue());
    bar->increaseBar(30);
    EXPECT_FLOAT_EQ(bar->getCurrentValue(), 30);
    EXPECT_TRUE(bar->hasValue());
}

TEST_F(FuelBarTest, IconSitsLeftOfTheBackground) {
    ZDFuelBar* bar = addBar();
    EXPECT_EQ(bar->getAccessorySprite(), nullptr);
    bar->setAcessoryImage("bg_progress_fuel_indicator.png");
    bar->updateBar();
    ASSERT_NE(bar->getAccessorySprite(), nullptr);
    const float backgroundWidth = bar->getBackgroundSprite()->boundingBox().size.width;
    // The icon is placed from the centre: half the background's width to the left and 9 further,
    // so a background 100 wide puts it at x = -59.
    zdtest::expectNear(bar->getAccessorySprite()->getPosition(), {backgroundWidth * -0.5f - 9, 0});
}

TEST_F(FuelBarTest, HideAndShowCoverEveryPart) {
    ZDFuelBar* bar = addBar();
    bar->setAcessoryImage("bg_progress_fuel_indicator.png");
    bar->hide();
    // A bar rebuilt while hidden stays hidden.
    bar->setCurrentValue(40);
    EXPECT_FALSE(bar->getBar()->isVisible());
    EXPECT_FALSE(bar->getBackgroundSprite()->isVisible());
    EXPECT_FALSE(bar->getAccessorySprite()->isVisible());
    bar->show();
    EXPECT_TRUE(bar->getBar()->isVisible());
    EXPECT_TRUE(bar->getBackgroundSprite()->isVisible());
    EXPECT_TRUE(bar->getAccessorySprite()->isVisible());
}

// The drain runs on the bar's half-second timer: a frame before each half second the value is
// still the last one.
TEST_F(FuelBarTest, DrainsHalfAUnitEachHalfSecondThenHides) {
    ZDFuelBar* bar = addBar();
    // Hidden first, to show that starting a drain brings the bar back by itself.
    bar->hide();
    bar->decreaseBarToZeroOnTimeInterval(16);
    EXPECT_FLOAT_EQ(bar->getMaxValue(), 16);
    EXPECT_FLOAT_EQ(bar->getCurrentValue(), 16);
    EXPECT_TRUE(bar->getBar()->isVisible());

    runFrames(29);
    EXPECT_FLOAT_EQ(bar->getCurrentValue(), 16);
    runFrames(1);
    EXPECT_FLOAT_EQ(bar->getCurrentValue(), 15.5f);
    // 30 + 930 frames are 960, or 16 seconds: 32 steps of 0.5 have used up all 16 units.
    runFrames(930);  // 16 s
    EXPECT_FLOAT_EQ(bar->getCurrentValue(), 0);
    // Reaching zero does not hide the bar; the next step does, at frame 990, and it takes nothing
    // more off the value.
    EXPECT_TRUE(bar->getBar()->isVisible());
    runFrames(29);
    EXPECT_TRUE(bar->getBar()->isVisible());
    runFrames(1);  // 16.5 s
    EXPECT_FALSE(bar->getBar()->isVisible());
    EXPECT_FALSE(bar->isDraining());
    EXPECT_FLOAT_EQ(bar->getCurrentValue(), 0);
}

TEST_F(FuelBarTest, RestartWhileDrainingStartsOverWithOneDrain) {
    ZDFuelBar* bar = addBar();
    bar->decreaseBarToZeroOnTimeInterval(16);
    // The steps fall at frames 30 and 60, so the restart comes 15 frames into the third half
    // second.
    runFrames(75);  // 1.25 s: two steps
    ASSERT_FLOAT_EQ(bar->getCurrentValue(), 15);

    bar->decreaseBarToZeroOnTimeInterval(4);
    EXPECT_FLOAT_EQ(bar->getMaxValue(), 4);
    EXPECT_FLOAT_EQ(bar->getCurrentValue(), 4);
    // A timer kept from the first drain would fire after 15 of these frames; the unchanged value
    // shows that the half second starts afresh.
    runFrames(29);
    EXPECT_FLOAT_EQ(bar->getCurrentValue(), 4);
    runFrames(31);  // 1 s after the restart
    // Two steps in 60 frames take 4 down to 3. A second drain still running would have taken off
    // more.
    EXPECT_FLOAT_EQ(bar->getCurrentValue(), 3);
    // 270 frames since the restart: eight steps empty the bar at 4 seconds and the ninth hides it.
    runFrames(210);  // 4.5 s after the restart
    EXPECT_FALSE(bar->getBar()->isVisible());
    EXPECT_FALSE(bar->isDraining());
}

}  // namespace
}  // namespace hudtest
