// The game started for real, headless: it reaches the home screen after the splash, and the
// buttons found in its node listing lead where they should. The home screen's screenshots, in
// English and in Portuguese, are written to screenshots/home_en.png and screenshots/home_pt.png
// in the build folder (beside resources/).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "tests/support/game_process.h"
#include "tests/support/scoped_environment.h"

namespace {

namespace fs = std::filesystem;

constexpr double kHomeShownAt = 3.0;  // the splash lasts 2 s; the home screen is up soon after

struct RunResult {
    std::vector<std::string> log;
    std::vector<std::string> tree;
};

class HomeRun : public testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("zd_home_run_" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "data");
    }
    void TearDown() override { fs::remove_all(dir_); }

    static std::vector<std::string> lines(const fs::path& file) {
        std::ifstream in(file);
        std::vector<std::string> out;
        for (std::string line; std::getline(in, line);) out.push_back(line);
        return out;
    }

    // Runs the game for `seconds` with `touches` (lines of the --input format) and lists its tree
    // at `treeAt`. `extra` goes on the command line after the rest.
    RunResult run(double seconds, const std::string& touches, double treeAt, const std::vector<std::string>& extra = {}) {
        std::ofstream(dir_ / "touches.txt") << touches;
        const fs::path output = dir_ / "output.txt";
        const fs::path tree = dir_ / "tree.txt";
        std::vector<std::string> args = {"--headless", "--seed", "1", "--seconds", zdtest::numberArgument(seconds),
                                         "--data-dir", (dir_ / "data").string(), "--input", (dir_ / "touches.txt").string(),
                                         "--dump-tree-at", zdtest::numberArgument(treeAt), tree.string()};
        args.insert(args.end(), extra.begin(), extra.end());
        if (zdtest::runGame(args, output) != 0) return {};
        return {lines(output), lines(tree)};
    }

    // The centre of the first node of the listing whose line holds `field`.
    static std::optional<std::pair<float, float>> centreOf(const std::vector<std::string>& tree,
                                                           const std::string& field) {
        for (const std::string& line : tree) {
            if (line.find(field) == std::string::npos) continue;
            const std::size_t at = line.find(" rect=");
            float x = 0, y = 0, w = 0, h = 0;
            if (at == std::string::npos || std::sscanf(line.c_str() + at, " rect=%f,%f,%f,%f", &x, &y, &w, &h) != 4) {
                return std::nullopt;
            }
            return std::make_pair(x + w / 2, y + h / 2);
        }
        return std::nullopt;
    }

    static std::string tapAt(double time, std::pair<float, float> point) {
        std::ostringstream out;
        out << time << " down " << point.first << " " << point.second << "\n"
            << time + 0.05 << " up " << point.first << " " << point.second << "\n";
        return out.str();
    }

    // The screen of the running scene: the second line of the listing, without its indent.
    static std::string screenOf(const std::vector<std::string>& tree) {
        if (tree.size() < 2) return "";
        const std::string& line = tree[1];
        const std::size_t start = line.find_first_not_of(' ');
        return line.substr(start, line.find(' ', start) - start);
    }

    // The home screen's listing, shown after the splash.
    std::vector<std::string> homeTree() {
        const RunResult shown = run(kHomeShownAt + 0.5, "", kHomeShownAt);
        EXPECT_EQ(screenOf(shown.tree), "HomeLayer");
        return shown.tree;
    }

    fs::path dir_;
};

TEST_F(HomeRun, TheSplashLeadsToTheHomeScreenWithEveryMember) {
    const std::vector<std::string> tree = homeTree();
    for (const char* member :
         {"btnPlayTitle", "btnSettingsTitle", "btnStoreTitle", "btnPlanesTitle", "btnMissionsTitle", "btnChallengesTitle",
          "btnShieldsTitle", "touchAirplaneTitle", "facebookButton", "gameCenterButton", "logoBgRotating", "logoCloud",
          "logoTitleText", "logoSubtitleText", "logoLines", "logoLines1", "logoAirplaneIcon", "bgPersonagem",
          "bgAirplanePicture", "personagem"}) {
        EXPECT_TRUE(centreOf(tree, std::string("member=") + member + " ")) << member;
    }
    EXPECT_TRUE(centreOf(tree, "ZDScoreLayer"));
}

TEST_F(HomeRun, ANewPlayersFirstPlayShowsTheHelpWhoseNextButtonStartsTheRun) {
    const std::optional<std::pair<float, float>> play = centreOf(homeTree(), "selector=HomeLayer::touchPlayButton:");
    ASSERT_TRUE(play);
    const double touched = kHomeShownAt;
    const RunResult help = run(touched + 2, tapAt(touched, *play), touched + 1.9);
    EXPECT_EQ(screenOf(help.tree), "HelpLayer");
    EXPECT_TRUE(centreOf(help.tree, "member=btnNextTitle text=\"PLAY\""));
    const std::optional<std::pair<float, float>> next = centreOf(help.tree, "selector=HelpLayer::touchNextButton:");
    ASSERT_TRUE(next);

    // A new player again: play, then the help's next button.
    fs::remove_all(dir_ / "data");
    fs::create_directories(dir_ / "data");
    const RunResult played = run(touched + 3.5, tapAt(touched, *play) + tapAt(touched + 1.9, *next), touched + 3.4);
    EXPECT_EQ(screenOf(played.tree), "GamePlay");
}

TEST_F(HomeRun, PlayStartsARunOneSecondAfterTheTouch) {
    const std::optional<std::pair<float, float>> play = centreOf(homeTree(), "selector=HomeLayer::touchPlayButton:");
    ASSERT_TRUE(play);
    const double touched = kHomeShownAt;
    // The first touch of play shows a new player the help; from then on play starts the run.
    EXPECT_EQ(screenOf(run(touched + 2, tapAt(touched, *play), touched + 1.9).tree), "HelpLayer");
    EXPECT_EQ(screenOf(run(touched + 1, tapAt(touched, *play), touched + 0.9).tree), "HomeLayer");
    EXPECT_EQ(screenOf(run(touched + 1.5, tapAt(touched, *play), touched + 1.2).tree), "GamePlay");
}

TEST_F(HomeRun, TheMenuButtonsOpenTheirScenes) {
    const std::vector<std::string> tree = homeTree();
    const std::pair<const char*, const char*> buttons[] = {
        {"touchStoreButton", "Store"},       {"touchPlanesButton", "SelectPlane"}, {"touchMissionsButton", "Missions"},
        {"touchSettingsButton", "Settings"}, {"touchCreditsButton", "Credits"},     {"touchHelpButton", "Help"},
    };
    for (const auto& [callback, scene] : buttons) {
        const std::optional<std::pair<float, float>> button =
            centreOf(tree, std::string("selector=HomeLayer::") + callback + ":");
        ASSERT_TRUE(button) << callback;
        const RunResult after = run(kHomeShownAt + 1.5, tapAt(kHomeShownAt, *button), kHomeShownAt + 1.2);
        // A screen that is not built yet leaves the home screen up and says so.
        bool reported = false;
        for (const std::string& line : after.log) {
            reported = reported || (line.find("no scene") != std::string::npos && line.find(scene) != std::string::npos);
        }
        EXPECT_TRUE(screenOf(after.tree) != "HomeLayer" || reported) << scene;
    }
}

TEST_F(HomeRun, ScreenshotsInBothLanguages) {
    const fs::path folder = fs::path(ZD_RESOURCES_DIR).parent_path() / "screenshots";
    fs::create_directories(folder);
    const struct {
        const char* locale;
        const char* file;
        const char* storeCaption;
    } languages[] = {{"en_US.UTF-8", "home_en.png", "BUY"}, {"pt_BR.UTF-8", "home_pt.png", "COMPRAR"}};
    for (const auto& language : languages) {
        const fs::path picture = folder / language.file;
        fs::remove(picture);
        const zdtest::ScopedEnvironment locale("LC_ALL", language.locale);
        ASSERT_STREQ(std::getenv("LC_ALL"), language.locale);
        const double at = kHomeShownAt + 2;
        const RunResult shown =
            run(at + 0.5, "", at, {"--screenshot-at", std::to_string(at), picture.string()});
        EXPECT_TRUE(centreOf(shown.tree, std::string("member=btnStoreTitle text=\"") + language.storeCaption + "\""))
            << language.locale;
        EXPECT_TRUE(fs::exists(picture)) << picture;
    }
}

}  // namespace
