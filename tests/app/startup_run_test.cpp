// The game started for real, headless, on an empty data folder and then again on the same one.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/game_process.h"
#include "tests/support/scratch_dir.h"

namespace {

// Each call of run starts the game as a process of its own. Only the data folder under dir_
// carries state from one run to the next, and each test gets a fresh one.
class StartupRun : public testing::Test {
protected:
    void SetUp() override { std::filesystem::create_directories(dir_ / "data"); }

    // The lines the game printed, or an empty list when it did not run to its end.
    std::vector<std::string> run(const std::vector<std::string>& extraArguments = {}) {
        const std::filesystem::path output = dir_ / "output.txt";
        std::vector<std::string> args = {"--headless", "--seconds", "3", "--data-dir", (dir_ / "data").string()};
        args.insert(args.end(), extraArguments.begin(), extraArguments.end());
        // A failed run yields no lines, so callers check the number of lines before they index or
        // compare them.
        if (zdtest::runGame(args, output) != 0) return {};
        std::istringstream in(zdtest::readFile(output));
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

    static std::vector<std::string> startupLines(const std::vector<std::string>& lines) {
        std::vector<std::string> picked;
        for (const std::string& line : lines) {
            for (const char* prefix : {"FIRST_LAUNCH_VALUE:", "setupInitialDatabase()", "didn't setupInitialDatabase();",
                                       "qtdMissions:", "CURRENT_MISSIONS:", "MISSION "}) {
                // The loop goes on after a match, which adds no line twice because no prefix here
                // is the beginning of another.
                if (line.starts_with(prefix)) picked.push_back(line);
            }
        }
        return picked;
    }

    zdtest::ScratchDir dir_;
};

TEST_F(StartupRun, FirstStartSeedsAndLaterStartsDoNot) {
    const std::vector<std::string> first = startupLines(run({"--seed", "11"}));
    ASSERT_EQ(first.size(), 7u);
    EXPECT_EQ(first[0], "FIRST_LAUNCH_VALUE:");
    EXPECT_EQ(first[1], "setupInitialDatabase()");
    EXPECT_EQ(first[2], "qtdMissions: 9");
    EXPECT_TRUE(first[3].starts_with("CURRENT_MISSIONS:"));
    EXPECT_TRUE(first[4].starts_with("MISSION 1: "));
    EXPECT_TRUE(first[5].starts_with("MISSION 2: "));
    EXPECT_TRUE(first[6].starts_with("MISSION 3: "));

    // The second run finds the data of the first, so it must print these two lines and no mission
    // lines, even without a seed.
    const std::vector<std::string> second = startupLines(run());
    EXPECT_EQ(second, (std::vector<std::string>{"FIRST_LAUNCH_VALUE:false", "didn't setupInitialDatabase();"}));
}

// The start-up runs in the splash's idle frames, a step a frame, rather than all in the frame the
// home screen comes in: the player's data is set up long before the splash's end, and the home
// screen still comes at two seconds.
TEST_F(StartupRun, TheSplashsIdleFramesStartTheGameAndTheHomeScreenComesAtTwoSeconds) {
    const std::filesystem::path atOne = dir_ / "tree-1.txt", beforeHome = dir_ / "tree-1.98.txt",
                                home = dir_ / "tree-2.02.txt";
    const std::vector<std::string> lines = run({"--seed", "11", "--dump-tree-at", "1", atOne.string(), "--dump-tree-at",
                                                "1.98", beforeHome.string(), "--dump-tree-at", "2.02", home.string()});
    const auto firstWith = [&lines](const std::string& part) {
        return std::find_if(lines.begin(), lines.end(),
                            [&part](const std::string& line) { return line.find(part) != std::string::npos; }) -
               lines.begin();
    };
    ASSERT_LT(firstWith("setupInitialDatabase()"), static_cast<long>(lines.size()));
    EXPECT_LT(firstWith("setupInitialDatabase()"), firstWith("tree-1.txt")) << "the data was set up only at the splash's end";
    EXPECT_EQ(zdtest::readFile(beforeHome).find("HomeLayer"), std::string::npos) << "the home screen came early";
    EXPECT_NE(zdtest::readFile(home).find("HomeLayer"), std::string::npos);
}

TEST_F(StartupRun, FixedSeedRepeatsTheFirstDraw) {
    const std::vector<std::string> first = startupLines(run({"--seed", "11"}));
    // Without emptying the folder the next run would count as a later start and draw no missions.
    std::filesystem::remove_all(dir_ / "data");
    std::filesystem::create_directories(dir_ / "data");
    const std::vector<std::string> again = startupLines(run({"--seed", "11"}));
    // Two failed runs would give two empty lists, which are equal; this assertion keeps them from
    // passing.
    ASSERT_GE(first.size(), 4u);
    EXPECT_EQ(first, again);
}

}  // namespace
