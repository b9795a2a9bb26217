// A whole seeded run of the built game that flies up and down through the course: it collects
// coins, and the same seed and touches collect the same coins again.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/game_process.h"
#include "tests/support/scratch_dir.h"

namespace {

class HeadlessCourseTest : public ::testing::Test {
protected:
    // From the end of the intro: a short press climbs a row or two, the long glide after it sinks
    // again, so the airplane keeps crossing the coin rows.
    void SetUp() override {
        std::ofstream input(folder / "up_and_down.txt");
        for (double t = 11; t < 60; t += 3.9) input << t << " down 240 160\n" << t + 0.4 << " up 240 160\n";
    }

    // The HUD coin counter at second 59 of a seeded minute.
    int coinsAfterAMinute(const std::string& run) const {
        const std::filesystem::path tree = folder / (run + "_tree.txt");
        const int status = zdtest::runGame({"--headless", "--seed", "1", "--data-dir", (folder / (run + "_data")).string(),
                                            "--scene", "GamePlay", "--seconds", "60", "--input",
                                            (folder / "up_and_down.txt").string(), "--dump-tree-at", "59", tree.string()},
                                           folder / (run + "_output.txt"));
        EXPECT_EQ(status, 0) << zdtest::readFile(folder / (run + "_output.txt"));
        return counterValue(zdtest::readFile(tree), "score");
    }

    // The number shown by the HUD counter with that member name; -1 when the listing has none.
    static int counterValue(const std::string& tree, const std::string& member) {
        const std::size_t counter = tree.find("ZDScoreLayer member=" + member + " ");
        if (counter == std::string::npos) return -1;
        const std::size_t text = tree.find("text=\"", counter);
        if (text == std::string::npos) return -1;
        return std::stoi(tree.substr(text + 6));
    }

    zdtest::ScratchDir folder;
};

TEST_F(HeadlessCourseTest, FlyingUpAndDownCollectsTheSameCoinsEveryTime) {
    const int first = coinsAfterAMinute("first");
    EXPECT_GT(first, 0);
    EXPECT_EQ(coinsAfterAMinute("second"), first);
}

}  // namespace
