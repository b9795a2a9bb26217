// The app leaving the screen on the real game, headless (`key background` / `key foreground`, as a
// minimised window or another app coming up): a run in flight comes back behind its pause window
// and stays where it was until the player continues it; a menu screen comes back as it was.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "played_route.h"

namespace {

using routetest::PlayedRoute;
using Tree = std::vector<std::string>;

// A screen asked for by name is up and done with its entrance by then.
constexpr double kScreenUp = 7.0;

bool pauseWindowShown(const Tree& tree) { return PlayedRoute::find(tree, {"PausedGameLayer"}).has_value(); }

// The course's first sprite sheet, which scrolls with the airplane: the same line while the run
// stands still.
std::string courseScroll(const Tree& tree) {
    for (const std::string& line : tree) {
        if (line.find("SpriteBatch") != std::string::npos) return line;
    }
    return "";
}

TEST(BackgroundRun, ARunBackFromTheBackgroundWaitsBehindItsPauseWindow) {
    PlayedRoute route;
    const Tree flying = route.treeAt(kScreenUp, {"--scene", "GamePlay"});
    ASSERT_TRUE(PlayedRoute::find(flying, {"selector=ZDGameLayer::pauseGame:"})) << "no run in flight";
    route.key(kScreenUp, "background");
    route.key(kScreenUp + 1.0, "foreground");

    const Tree back = route.treeAt(kScreenUp + 2.0, {"--scene", "GamePlay"});
    EXPECT_TRUE(pauseWindowShown(back)) << "the run came back without its pause window";
    const Tree waiting = route.treeAt(kScreenUp + 5.0, {"--scene", "GamePlay"});
    EXPECT_TRUE(pauseWindowShown(waiting));
    ASSERT_FALSE(courseScroll(waiting).empty());
    EXPECT_EQ(courseScroll(waiting), courseScroll(back)) << "the run moved behind its pause window";
    EXPECT_EQ(courseScroll(back), courseScroll(flying)) << "the run moved while in the background";

    const auto continueButton = PlayedRoute::find(waiting, {"selector=PausedGameLayer::touchContinueButton:"});
    ASSERT_TRUE(continueButton);
    route.tap(kScreenUp + 5.0, *continueButton);
    const Tree flyingOn = route.treeAt(kScreenUp + 9.5, {"--scene", "GamePlay"});
    EXPECT_FALSE(pauseWindowShown(flyingOn));
    EXPECT_NE(courseScroll(flyingOn), courseScroll(waiting)) << "the run did not go on after continue";
}

TEST(BackgroundRun, ARunPausedBeforeItLeftStaysPausedOnce) {
    PlayedRoute route;
    route.key(kScreenUp, "p");
    const Tree paused = route.treeAt(kScreenUp + 1.0, {"--scene", "GamePlay"});
    ASSERT_TRUE(pauseWindowShown(paused));
    route.key(kScreenUp + 1.0, "background");
    route.key(kScreenUp + 2.0, "foreground");
    const Tree back = route.treeAt(kScreenUp + 4.0, {"--scene", "GamePlay"});
    EXPECT_TRUE(pauseWindowShown(back));
    EXPECT_EQ(courseScroll(back), courseScroll(paused));
    // One press of continue is enough: no second window waits behind the first.
    const auto continueButton = PlayedRoute::find(back, {"selector=PausedGameLayer::touchContinueButton:"});
    ASSERT_TRUE(continueButton);
    route.tap(kScreenUp + 4.0, *continueButton);
    const Tree flyingOn = route.treeAt(kScreenUp + 8.5, {"--scene", "GamePlay"});
    EXPECT_FALSE(pauseWindowShown(flyingOn));
    EXPECT_NE(courseScroll(flyingOn), courseScroll(back));
}

TEST(BackgroundRun, AMenuScreenComesBackAsItWas) {
    PlayedRoute route;
    const Tree store = route.treeAt(kScreenUp, {"--scene", "Store"});
    route.key(kScreenUp, "background");
    route.key(kScreenUp + 1.0, "foreground");
    const Tree back = route.treeAt(kScreenUp + 2.0, {"--scene", "Store"});
    EXPECT_EQ(PlayedRoute::screenOf(back), PlayedRoute::screenOf(store));
    EXPECT_FALSE(pauseWindowShown(back));
}

}  // namespace
