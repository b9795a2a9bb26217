// The missions screen reached as a player reaches it, headless: the home screen's missions button
// found in the node listing, the three missions shown, and the back button home. Its screenshots,
// in English and in Portuguese, are written to screenshots/missions_en.png and
// screenshots/missions_pt.png in the build folder (beside resources/).
#include <gtest/gtest.h>

#include "played_route.h"
#include "tests/support/scoped_environment.h"

namespace {

using routetest::PlayedRoute;

constexpr double kHomeShownAt = 3.0;

// The touches from the home screen to the missions screen; the time the screen is up.
double openMissions(PlayedRoute& route) {
    const std::vector<std::string> home = route.treeAt(kHomeShownAt);
    EXPECT_EQ(PlayedRoute::screenOf(home), "HomeLayer");
    const auto button = PlayedRoute::find(home, {"selector=HomeLayer::touchMissionsButton:"});
    EXPECT_TRUE(button) << "no missions button on the home screen";
    if (button) route.tap(kHomeShownAt, *button);
    return kHomeShownAt + 1.5;
}

TEST(MissionsRun, FromHomeToTheMissionsAndBack) {
    PlayedRoute route;
    const double shown = openMissions(route);
    const std::vector<std::string> missions = route.treeAt(shown);
    ASSERT_EQ(PlayedRoute::screenOf(missions), "MissionsLayer");
    for (const char* member : {"logoBgRotating", "bgSceneTitle", "sceneTitle", "missionsLevelTitle", "btnBackTitle",
                               "btnBack", "btnSound"}) {
        EXPECT_TRUE(PlayedRoute::find(missions, {std::string("member=") + member + " "})) << member;
    }
    EXPECT_TRUE(PlayedRoute::find(missions, {"member=missionsLevelTitle", "text=\"LEVEL 1\""}));
    // The first launch drew three missions, none done yet.
    EXPECT_EQ(PlayedRoute::count(missions, "GameMenuItem"), 3);
    EXPECT_EQ(PlayedRoute::count(missions, "text=\"0/"), 3);

    const auto back = PlayedRoute::find(missions, {"selector=MissionsLayer::touchBackButton:"});
    ASSERT_TRUE(back);
    route.tap(shown, *back);
    EXPECT_EQ(PlayedRoute::screenOf(route.treeAt(shown + 1.5)), "HomeLayer");
}

TEST(MissionsRun, ScreenshotsInBothLanguages) {
    const struct {
        const char* locale;
        const char* file;
        const char* title;
        const char* level;
    } languages[] = {{"en_US.UTF-8", "missions_en.png", "MISSIONS", "LEVEL 1"},
                     {"pt_BR.UTF-8", "missions_pt.png", "MISSÕES", "NÍVEL 1"}};
    for (const auto& language : languages) {
        zdtest::ScopedEnvironment locale("LC_ALL", language.locale);
        PlayedRoute route;
        const double shown = openMissions(route) + 0.5;
        const std::filesystem::path picture = routetest::screenshotFolder() / language.file;
        std::filesystem::remove(picture);
        char at[32];
        std::snprintf(at, sizeof at, "%.2f", shown);
        const std::vector<std::string> tree = route.treeAt(shown, {"--screenshot-at", at, picture.string()});
        EXPECT_TRUE(PlayedRoute::find(tree, {"member=sceneTitle", std::string("text=\"") + language.title + "\""}))
            << language.locale;
        EXPECT_TRUE(PlayedRoute::find(tree, {"member=missionsLevelTitle", std::string("text=\"") + language.level + "\""}))
            << language.locale;
        EXPECT_TRUE(std::filesystem::exists(picture)) << picture;
    }
}

}  // namespace
