// The desktop keys on the real game, headless: Escape leaves a menu screen by its back button,
// Escape and P pause a run as its pause button does, and a screen without either ignores them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "played_route.h"

namespace {

using routetest::PlayedRoute;

// A screen asked for by name is up and done with its entrance by then.
constexpr double kScreenUp = 7.0;

bool pauseWindowShown(const std::vector<std::string>& tree) {
    return PlayedRoute::find(tree, {"PausedGameLayer"}).has_value();
}

TEST(DesktopKeysRun, EscapeGoesBackFromEveryMenuScreenWithABackButton) {
    for (const char* screen : {"Store", "Missions", "SelectPlane", "Settings"}) {
        PlayedRoute route;
        const std::vector<std::string> before = route.treeAt(kScreenUp, {"--scene", screen});
        ASSERT_TRUE(PlayedRoute::find(before, {"touchBackButton"})) << screen << " shows no back button";
        route.key(kScreenUp, "escape");
        EXPECT_EQ(PlayedRoute::screenOf(route.treeAt(kScreenUp + 2.5, {"--scene", screen})), "HomeLayer") << screen;
    }
}

TEST(DesktopKeysRun, EscapeOnTheHomeScreenStaysThere) {
    PlayedRoute route;
    route.key(4.0, "escape");
    EXPECT_EQ(PlayedRoute::screenOf(route.treeAt(5.5)), "HomeLayer");
}

TEST(DesktopKeysRun, EscapeAndPPauseARunOnce) {
    for (const char* key : {"escape", "p"}) {
        PlayedRoute route;
        const std::vector<std::string> flying = route.treeAt(kScreenUp, {"--scene", "GamePlay"});
        ASSERT_TRUE(PlayedRoute::find(flying, {"selector=ZDGameLayer::pauseGame:"})) << "no run in flight";
        EXPECT_FALSE(pauseWindowShown(flying));
        route.key(kScreenUp, key);
        const std::vector<std::string> paused = route.treeAt(kScreenUp + 1.0, {"--scene", "GamePlay"});
        EXPECT_TRUE(pauseWindowShown(paused)) << key;
        // The key again finds no pause button to press: the window stays as it is.
        route.key(kScreenUp + 1.5, key);
        const std::vector<std::string> again = route.treeAt(kScreenUp + 2.5, {"--scene", "GamePlay"});
        EXPECT_TRUE(pauseWindowShown(again)) << key;
        EXPECT_EQ(PlayedRoute::screenOf(again), PlayedRoute::screenOf(paused)) << key;
    }
}

}  // namespace
