// The settings, credits, help and challenge screens in the real game, headless: reached from the
// home screen by touches found in node listings of the run so far (help and challenge by name),
// with a language switch that the home screen shows afterwards. Screenshots of each screen in
// English and Portuguese go to screenshots/ in the build folder (beside resources/):
// settings_en.png, settings_pt.png, home_after_settings_pt.png, credits_en.png, credits_pt.png,
// credits_roll_en.png, help_en.png, help_pt.png, challenge_en.png and challenge_pt.png.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "played_route.h"
#include "screens/web_links.h"
#include "tests/support/scoped_environment.h"

namespace {

using routetest::PlayedRoute;

constexpr double kHomeShownAt = 3.5;    // the splash lasts 2 s; the home screen is up soon after
constexpr double kScreenSettled = 1.5;  // a fade of 0.5 s, then the entrance of 0.6 s

// The listing at `time`, with the frame then saved as screenshots/`file`.
std::vector<std::string> screenshotAt(PlayedRoute& route, double time, const std::string& file,
                                      std::vector<std::string> extra = {}) {
    const std::filesystem::path picture = routetest::screenshotFolder() / file;
    std::filesystem::remove(picture);
    extra.insert(extra.end(), {"--screenshot-at", std::to_string(time), picture.string()});
    std::vector<std::string> tree = route.treeAt(time, extra);
    EXPECT_TRUE(std::filesystem::exists(picture)) << file;
    return tree;
}

bool shows(const std::vector<std::string>& tree, const std::vector<std::string>& parts) {
    return PlayedRoute::find(tree, parts).has_value();
}

// Finds the button calling `selector` at `time` and touches it then.
bool touchButton(PlayedRoute& route, double time, const std::string& selector, std::vector<std::string> extra = {}) {
    const auto button = PlayedRoute::find(route.treeAt(time, extra), {"selector=" + selector + " "});
    if (!button) return false;
    route.tap(time, *button);
    return true;
}

TEST(SettingsRun, TheLanguageSwitchedInTheSettingsShowsOnTheHomeScreen) {
    PlayedRoute route;
    ASSERT_TRUE(touchButton(route, kHomeShownAt, "HomeLayer::touchSettingsButton:")) << "no settings button at home";
    const double settingsUp = kHomeShownAt + kScreenSettled;
    const std::vector<std::string> english = screenshotAt(route, settingsUp, "settings_en.png");
    ASSERT_EQ(PlayedRoute::screenOf(english), "SettingsLayer");
    EXPECT_TRUE(shows(english, {"member=setting2Value", "text=\"English\""}));

    ASSERT_TRUE(touchButton(route, settingsUp, "SettingsLayer::touchSetting2Button:"));
    const std::vector<std::string> portuguese = screenshotAt(route, settingsUp + 0.5, "settings_pt.png");
    EXPECT_TRUE(shows(portuguese, {"member=setting2Value", "text=\"Português\""}));
    EXPECT_TRUE(shows(portuguese, {"member=sceneTitle", "text=\"OPÇÕES\""}));
    EXPECT_TRUE(shows(portuguese, {"member=btnBackTitle", "text=\"VOLTAR\""}));

    ASSERT_TRUE(touchButton(route, settingsUp + 0.6, "SettingsLayer::touchBackButton:"));
    const std::vector<std::string> home =
        screenshotAt(route, settingsUp + 0.6 + kScreenSettled, "home_after_settings_pt.png");
    ASSERT_EQ(PlayedRoute::screenOf(home), "HomeLayer");
    EXPECT_TRUE(shows(home, {"member=btnStoreTitle", "text=\"COMPRAR\""}));
    EXPECT_TRUE(shows(home, {"member=btnMissionsTitle", "text=\"MISSÕES\""}));
}

TEST(SettingsRun, TheCreditsOpenFromHomeAndRollOn) {
    PlayedRoute route;
    ASSERT_TRUE(touchButton(route, kHomeShownAt, "HomeLayer::touchCreditsButton:")) << "no credits button at home";
    const double creditsUp = kHomeShownAt + kScreenSettled;
    const std::vector<std::string> credits = screenshotAt(route, creditsUp, "credits_en.png");
    ASSERT_EQ(PlayedRoute::screenOf(credits), "CreditsLayer");
    // The site's button shows only in a game configured with the site's address.
    EXPECT_EQ(shows(credits, {"member=btnNextTitle", "text=\"SITE\""}), !ZDWebLinks::configured().site.empty());
    EXPECT_TRUE(shows(screenshotAt(route, creditsUp + 22, "credits_roll_en.png"), {"member=titleThanks"}));
    const zdtest::ScopedEnvironment portuguese("LC_ALL", "pt_BR.UTF-8");
    EXPECT_TRUE(shows(screenshotAt(route, creditsUp, "credits_pt.png"), {"member=sceneTitle", "text=\"CRÉDITOS\""}));
}

TEST(SettingsRun, HelpAndChallengeOpenByNameAndLeadToTheCredits) {
    const struct {
        const char* scene;
        const char* screen;
        const char* file;
        const char* portugueseTitle;
    } screens[] = {{"Help", "HelpLayer", "help", "AJUDA"}, {"Challenge", "ChallengeLayer", "challenge", "DESAFIO"}};
    for (const auto& s : screens) {
        SCOPED_TRACE(s.scene);
        PlayedRoute route;
        const std::vector<std::string> byName = {"--scene", s.scene};
        const double up = kHomeShownAt + kScreenSettled;
        ASSERT_EQ(PlayedRoute::screenOf(screenshotAt(route, up, std::string(s.file) + "_en.png", byName)), s.screen);
        {
            const zdtest::ScopedEnvironment portuguese("LC_ALL", "pt_BR.UTF-8");
            EXPECT_TRUE(shows(screenshotAt(route, up, std::string(s.file) + "_pt.png", byName),
                              {"member=sceneTitle", std::string("text=\"") + s.portugueseTitle + "\""}));
        }
        ASSERT_TRUE(touchButton(route, up, std::string(s.screen) + "::touchNextButton:", byName));
        EXPECT_EQ(PlayedRoute::screenOf(route.treeAt(up + kScreenSettled, byName)), "CreditsLayer");
    }
}

}  // namespace
