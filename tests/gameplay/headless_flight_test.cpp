// Whole runs of the built game, headless at 60 frames a second from the seeded start-up: a run
// without input, a finger held until the fuel is gone, and the screenshots of a run in flight.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/game_process.h"
#include "tests/support/scratch_dir.h"

namespace {

// The screenshots of a run in flight are kept beside the build's resources, in
// <build>/screenshots/flight_12s.png and flight_14s.png, for people to look at.
const std::filesystem::path kScreenshotDir = std::filesystem::path(ZD_RESOURCES_DIR).parent_path() / "screenshots";

class HeadlessFlightTest : public ::testing::Test {
protected:
    std::filesystem::path file(const char* name) const { return folder / name; }
    std::string output() const { return zdtest::readFile(file("output.txt")); }

    // A seeded run that opens a new run of the game once the home screen is up.
    int fly(double seconds, std::vector<std::string> more) const {
        std::vector<std::string> args = {"--headless", "--seed",  "1", "--data-dir", file("data").string(),
                                         "--scene",    "GamePlay", "--seconds", std::to_string(seconds)};
        args.insert(args.end(), more.begin(), more.end());
        return zdtest::runGame(args, file("output.txt"));
    }
    std::string script(const char* name, const std::string& lines) const {
        std::ofstream(file(name)) << lines;
        return file(name).string();
    }
    // Centre height of the airplane (the sprite tagged 3) in a dumped tree, in view points.
    static float airplaneHeight(const std::string& tree) {
        const std::size_t at = tree.find("LHSprite tag=3 rect=");
        if (at == std::string::npos) return -1;
        std::istringstream rect(tree.substr(at + 20));
        float x = 0, y = 0, w = 0, h = 0;
        char comma = 0;
        rect >> x >> comma >> y >> comma >> w >> comma >> h;
        return y + h / 2;
    }
    static bool dialogShows(const std::string& tree) {
        const std::size_t at = tree.find("PausedGameLayer rect=");
        return at != std::string::npos && tree.substr(at, tree.find('\n', at) - at).find("hidden") == std::string::npos;
    }

    zdtest::ScratchDir folder;
};

TEST_F(HeadlessFlightTest, WithoutInputTheAirplaneHoldsItsRowThenLandsAndTheGameEnds) {
    const int status = fly(40, {"--dump-tree-at", "11", file("intro.txt").string()});
    ASSERT_EQ(status, 0) << output();
    const std::string log = output();
    EXPECT_NEAR(airplaneHeight(zdtest::readFile(file("intro.txt"))), 180, 6) << "row 2 during the intro";
    const std::size_t ground = log.find("AIRPLANE->GROUND -> Begin contact");
    const std::size_t finished = log.find("Finished Level");
    ASSERT_NE(ground, std::string::npos) << log;
    ASSERT_NE(finished, std::string::npos) << log;
    EXPECT_LT(ground, finished);
    EXPECT_EQ(log.find("Finished Level", finished + 1), std::string::npos);
    EXPECT_EQ(log.find("AIRPLANE->FIXED"), std::string::npos);
}

TEST_F(HeadlessFlightTest, AFingerHeldFromSecondElevenClimbsToTheTopAndTheFuelEndsTheFlight) {
    // The first airplane carries 1000 units of fuel and burns 1 a frame: 1000 frames from 11 s,
    // so it dies at 27.67 s and the game-over window opens 3 s later, at 30.67 s.
    const std::string input = script("hold.txt", "11 down 240 160\n");
    const int status = fly(31, {"--input", input, "--dump-tree-at", "30.55", file("before.txt").string(),
                                "--dump-tree-at", "30.8", file("after.txt").string()});
    ASSERT_EQ(status, 0) << output();
    const std::string log = output();
    EXPECT_NE(log.find("AIRPLANE->TOP_SCREEN -> Begin contact"), std::string::npos) << log;
    EXPECT_EQ(log.find("AIRPLANE->GROUND"), std::string::npos) << "the fuel, not the ground, ends it";
    EXPECT_EQ(log.find("AIRPLANE->FIXED"), std::string::npos);
    EXPECT_FALSE(dialogShows(zdtest::readFile(file("before.txt"))));
    EXPECT_TRUE(dialogShows(zdtest::readFile(file("after.txt"))));
}

TEST_F(HeadlessFlightTest, ScreenshotsOfARunInFlight) {
    // Short taps from the end of the intro keep the airplane in the middle of the sky.
    std::string taps = "11.00 down 240 160\n11.05 up 240 160\n";
    for (int i = 0; i < 6; ++i) {
        const double t = 11.8 + 0.8 * i;
        taps += std::to_string(t) + " down 240 160\n" + std::to_string(t + 0.034) + " up 240 160\n";
    }
    std::filesystem::create_directories(kScreenshotDir);
    const auto at12 = kScreenshotDir / "flight_12s.png", at14 = kScreenshotDir / "flight_14s.png";
    const int status = fly(14.2, {"--input", script("taps.txt", taps), "--screenshot-at", "12", at12.string(),
                                  "--screenshot-at", "14", at14.string(), "--dump-tree-at", "14",
                                  file("flight.txt").string()});
    ASSERT_EQ(status, 0) << output();
    const std::string first = zdtest::readFile(at12), second = zdtest::readFile(at14);
    ASSERT_GT(first.size(), 1000u) << output();
    ASSERT_GT(second.size(), 1000u);
    EXPECT_NE(first, second);  // the landscape has moved on
    EXPECT_EQ(output().find("AIRPLANE->GROUND"), std::string::npos);
    EXPECT_EQ(output().find("AIRPLANE->TOP_SCREEN"), std::string::npos) << "mid-sky, with the hills in view";
    EXPECT_GT(airplaneHeight(zdtest::readFile(file("flight.txt"))), 60) << "still in the air at 14 s";
}

}  // namespace
