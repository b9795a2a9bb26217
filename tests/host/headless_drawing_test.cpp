// A headless run draws only the frames it saves; the others walk the scene undrawn. Its pictures
// must come out as they do when every frame is drawn.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/support/game_process.h"
#include "tests/support/scratch_dir.h"

namespace {

using zdtest::readFile;
using zdtest::runGame;

// Two and a half seconds into a flight: the scenery layers have moved on every frame, walked or drawn.
constexpr int kFrames = 150;

class HeadlessDrawingTest : public ::testing::Test {
protected:
    std::string file(const std::string& name) const { return (folder.path() / name).string(); }

    // A seeded flight with screenshots at the given frames; false (with the output) if it failed.
    ::testing::AssertionResult fly(const std::vector<int>& shotFrames, const std::string& prefix) const {
        std::vector<std::string> args = {"--headless", "--seed", "3", "--scene", "GamePlay", "--frames",
                                         std::to_string(kFrames), "--data-dir", file(prefix + "-data")};
        for (int frame : shotFrames) {
            char at[32];
            std::snprintf(at, sizeof at, "%.6f", frame / 60.0);
            args.insert(args.end(), {"--screenshot-at", at, file(prefix + std::to_string(frame) + ".png")});
        }
        const std::string output = file(prefix + "-output.txt");
        if (runGame(args, output) != 0) return ::testing::AssertionFailure() << readFile(output);
        return ::testing::AssertionSuccess();
    }

    zdtest::ScratchDir folder;
};

TEST_F(HeadlessDrawingTest, PicturesAreTheSameWhetherManyFramesAreDrawnOrOnlyTwo) {
    ASSERT_FALSE(folder.path().empty());
    std::vector<int> many;
    for (int frame = 5; frame <= kFrames; frame += 5) many.push_back(frame);
    ASSERT_TRUE(fly(many, "many"));
    ASSERT_TRUE(fly({60, kFrames}, "two"));
    for (int frame : {60, kFrames}) {
        SCOPED_TRACE(frame);
        const std::string drawnOften = readFile(file("many" + std::to_string(frame) + ".png"));
        ASSERT_FALSE(drawnOften.empty());
        EXPECT_TRUE(drawnOften == readFile(file("two" + std::to_string(frame) + ".png")));
    }
}

}  // namespace
