// The desktop keys on the real game, headless: Escape leaves a menu screen by its back button,
// Escape and P pause a run as its pause button does and continue it as the pause window's
// continue button does, and a screen without either ignores them.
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

TEST(DesktopKeysRun, EscapeAndPToggleThePauseWindow) {
    for (const char* key : {"escape", "p"}) {
        PlayedRoute route;
        const std::vector<std::string> flying = route.treeAt(kScreenUp, {"--scene", "GamePlay"});
        ASSERT_TRUE(PlayedRoute::find(flying, {"selector=ZDGameLayer::pauseGame:"})) << "no run in flight";
        EXPECT_FALSE(pauseWindowShown(flying));
        route.key(kScreenUp, key);
        const std::vector<std::string> paused = route.treeAt(kScreenUp + 1.0, {"--scene", "GamePlay"});
        EXPECT_TRUE(pauseWindowShown(paused)) << key;
        // The key again continues, as the window's continue button does: the window goes and the
        // usual countdown runs before the run flies on with its pause button back.
        route.key(kScreenUp + 1.5, key);
        const std::vector<std::string> counting = route.treeAt(kScreenUp + 2.0, {"--scene", "GamePlay"});
        EXPECT_FALSE(pauseWindowShown(counting)) << key;
        EXPECT_TRUE(PlayedRoute::find(counting, {"BitmapFontLabel text=\"3\""})) << key << ": no countdown";
        EXPECT_FALSE(PlayedRoute::find(counting, {"selector=ZDGameLayer::pauseGame:"})) << key;
        const std::vector<std::string> flyingOn = route.treeAt(kScreenUp + 5.0, {"--scene", "GamePlay"});
        EXPECT_FALSE(pauseWindowShown(flyingOn)) << key;
        EXPECT_TRUE(PlayedRoute::find(flyingOn, {"selector=ZDGameLayer::pauseGame:"})) << key;
    }
}

}  // namespace
