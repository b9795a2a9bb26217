/*
 * Checks the HUD's number counter: the text it writes for a value, the whole number it reports,
 * the way zero is treated, and where its icon sits beside the background.
 */
#include "hud/zd_score_layer.h"

#include <gtest/gtest.h>

#include "hud_fixture.h"
#include "tests/support/point_near.h"

namespace hudtest {
namespace {

class ScoreLayerTest : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        counter = ZDScoreLayer::create();
        scene->addChild(counter);
    }

    std::string text() const { return counter->getLabel()->getString(); }

    ZDScoreLayer* counter = nullptr;
};

struct TextCase {
    float value;
    const char* text;
    int truncated;
};

// The text is the float as a stream prints it with its default six significant digits, so 1234567
// becomes 1.23457e+06, while getCurrentValue() cuts the fraction towards zero: -3.75 gives -3.
TEST_F(ScoreLayerTest, ShowsTheNumberAsAStreamWritesIt) {
    const TextCase cases[] = {
        {12, "12", 12},
        {12.5f, "12.5", 12},
        {1234567, "1.23457e+06", 1234567},
        {-3.75f, "-3.75", -3},
    };
    for (const TextCase& c : cases) {
        counter->setScore(c.value);
        EXPECT_EQ(text(), c.text) << c.value;
        EXPECT_EQ(counter->getCurrentValue(), c.truncated) << c.value;
    }
}

// Setting or adding 0 is ignored and leaves 12 on show, so resetScore() is the way back to 0.
TEST_F(ScoreLayerTest, ZeroLeavesTheCounterAndResetShowsZero) {
    EXPECT_EQ(text(), "0");
    counter->setScore(12);
    counter->setScore(0);
    counter->increaseScore(0);
    EXPECT_EQ(text(), "12");
    counter->increaseScore(0.5f);
    EXPECT_EQ(text(), "12.5");
    counter->resetScore();
    EXPECT_EQ(text(), "0");
    EXPECT_EQ(counter->getCurrentValue(), 0);
}

// The reported 40 comes from a stored 40.9; adding 1 works on the stored value and gives 41.9.
TEST_F(ScoreLayerTest, CurrentValueChangesWithoutTheText) {
    counter->setScore(7);
    counter->setCurrentValue(40.9f);
    EXPECT_EQ(counter->getCurrentValue(), 40);
    EXPECT_EQ(text(), "7");
    counter->increaseScore(1);
    EXPECT_EQ(text(), "41.9");
}

// The background (200 by 64 at 0.7) ends at the number's right edge plus 10; the 44-point icon is
// centred on its left edge's neighbourhood, 3.5 points above its middle.
TEST_F(ScoreLayerTest, IconSitsLeftOfTheBackgroundAboveItsMiddle) {
    counter->setAcessoryImage("bg_progress_flight_indicator.png");
    const engine::Sprite* icon = counter->getAccessorySprite();
    ASSERT_NE(icon, nullptr);
    // This works out to (-162, 30.9).
    zdtest::expectNear(icon->getPosition(), {0 - 140 - 22, 5 + 22.4f + 3.5f});
    EXPECT_LT(icon->boundingBox().midX(), counter->getBackgroundSprite()->boundingBox().minX());
}

}  // namespace
}  // namespace hudtest
