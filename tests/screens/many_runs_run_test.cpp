// Fifty runs in one process, each flown to its game-over window and continued into the next, the
// way a player who never stops plays: the game keeps going, and with the sanitizers' leak check
// on (the test build's), the process ends with nothing leaked.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

#include "played_route.h"
#include "tests/support/scoped_environment.h"

namespace {

using routetest::PlayedRoute;
using routetest::Point;

constexpr int kRuns = 50;
// A run nudged by the taps below is over in about 15 s (more taps keep the airplane up).
constexpr double kSecondsPerRun = 18;
constexpr double kTapEvery = 5;

TEST(ManyRunsRun, FiftyRunsContinuedOneAfterAnotherLeakNothing) {
    zdtest::setEnvironment("ASAN_OPTIONS", "detect_leaks=1");
    PlayedRoute route;
    // Where the game-over window puts its continue button.
    const std::optional<Point> next = [&] {
        for (double t = 15; t <= 60; t += 5) {
            const auto tree = route.treeAt(t, {"--scene", "GamePlay"});
            if (auto at = PlayedRoute::find(tree, {"selector=PausedGameLayer::touchContinueButton:"})) return at;
        }
        return std::optional<Point>{};
    }();
    ASSERT_TRUE(next) << "no game-over window in the first run";

    // The button touched every moment: in flight that is a short climb, on the window the next run.
    const double seconds = kRuns * kSecondsPerRun;
    const std::filesystem::path output = route.dataDir().parent_path() / "many-runs.txt";
    const std::filesystem::path input = route.dataDir().parent_path() / "many-runs-input.txt";
    {
        // The route's own player replays on a copy; this one plays once on the folder itself.
        std::ofstream script(input);
        for (double t = 5; t < seconds; t += kTapEvery) {
            script << t << " down " << next->x << ' ' << next->y << '\n' << t + 0.1 << " up " << next->x << ' ' << next->y << '\n';
        }
    }
    const int status = zdtest::runGame({"--headless", "--seed", "1", "--scene", "GamePlay", "--seconds",
                                        std::to_string(seconds), "--data-dir", route.dataDir().string(), "--input",
                                        input.string()},
                                       output);
    const std::string log = zdtest::readFile(output);
    EXPECT_EQ(status, 0) << log.substr(log.size() > 4000 ? log.size() - 4000 : 0);
    EXPECT_EQ(log.find("LeakSanitizer"), std::string::npos);
    int finished = 0;
    for (std::size_t at = log.find("Finished Level"); at != std::string::npos; at = log.find("Finished Level", at + 1)) {
        ++finished;
    }
    EXPECT_GE(finished, kRuns);
}

}  // namespace
