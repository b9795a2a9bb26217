// The player's choices on the real game, headless, last from one launch to the next: the
// language and difficulty of the settings, the sound switch, and the airplane chosen in the book
// with its colour. One game makes them through the screens; a new game on the same data folder
// starts with them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/image_codec.h"
#include "host/shared/game_database.h"
#include "host/shared/sqlite_app_bridge.h"
#include "host/shared/sqlite_goods_inventory.h"
#include "model/zd_progress.h"
#include "played_route.h"
#include "tests/support/game_process.h"

namespace {

using routetest::PlayedRoute;
using routetest::Point;
using Tree = std::vector<std::string>;

constexpr double kHomeShownAt = 3.5;
// A screen asked for by name is up and done with its entrance by then.
constexpr double kScreenUp = 7.0;
// A screen change and the new screen's entrance are over by then.
constexpr double kSettle = 2.0;
// The Glider: second in the book, bought with coins, with a third colour.
constexpr int kGliderPage = 2;
constexpr const char* kGliderColourKey = "AIRPLANE_COLOR_6";
constexpr int kChosenColour = 3;

// The line of the first node holding `part`, "" when none.
std::string lineOf(const Tree& tree, const std::string& part) {
    for (const std::string& line : tree) {
        if (line.find(part) != std::string::npos) return line.substr(line.find_first_not_of(' '));
    }
    return "";
}

std::optional<int> storedInt(const std::filesystem::path& folder, const std::string& key) {
    std::unique_ptr<host::SqliteDatabase> db = host::openGameDatabase(folder);
    if (!db) return std::nullopt;
    auto settings = host::SqliteAppBridge::create(*db, [](const std::string&) { return true; });
    return settings ? settings->getInt(key) : std::nullopt;
}

// The colour at the centre of the settings screen's sound button, which shows the switch.
std::optional<std::vector<unsigned char>> soundButtonCentre(const std::filesystem::path& png, const Tree& tree) {
    const std::optional<Point> centre = PlayedRoute::find(tree, {"member=btnSound"});
    std::ifstream in(png, std::ios::binary);
    const std::string bytes(std::istreambuf_iterator<char>(in), {});
    const std::optional<engine::Image> image = engine::decodeImage(bytes);
    if (!centre || !image) return std::nullopt;
    const int x = static_cast<int>(centre->x), y = image->height - static_cast<int>(centre->y);
    const auto at = image->rgba.begin() + (static_cast<std::ptrdiff_t>(y) * image->width + x) * 4;
    return std::vector<unsigned char>(at, at + 3);
}

class ChoicesKeptRun : public testing::Test {
protected:
    // Taps the first shown node holding every one of `parts` in `tree`, at `time`.
    void tapFound(PlayedRoute& route, double time, const Tree& tree, const std::vector<std::string>& parts) {
        const std::optional<Point> at = PlayedRoute::find(tree, parts);
        ASSERT_TRUE(at) << "nothing shown holds " << parts.front();
        route.tap(time, *at);
    }
    Tree openFromHome(PlayedRoute& route, double time, const std::string& callback, const char* screen) {
        tapFound(route, time, route.treeAt(time), {"selector=HomeLayer::" + callback + ":"});
        Tree tree = route.treeAt(time + kSettle);
        EXPECT_EQ(PlayedRoute::screenOf(tree), screen);
        return tree;
    }

    zdtest::ScratchDir scratch_;
};

TEST_F(ChoicesKeptRun, ANewGameStartsWithTheChoicesOfTheLastOne) {
    PlayedRoute first;
    // The first launch makes the player, whose purse is then filled as a bought coin pack would.
    ASSERT_TRUE(first.playTo(1.0));
    {
        auto db = host::openGameDatabase(first.dataDir());
        ASSERT_NE(db, nullptr);
        ASSERT_EQ(host::SqliteGoodsInventory::create(*db)->addCurrencyAmount("currency_coins", 5000),
                  host::GoodsStatus::Ok);
    }

    // The settings: the next difficulty, the other language, sound off.
    double t = kHomeShownAt;
    const Tree freshSettings = openFromHome(first, t, "touchSettingsButton", "SettingsLayer");
    t += kSettle;
    tapFound(first, t, freshSettings, {"selector=SettingsLayer::touchSetting1Button:"});
    tapFound(first, t + 0.5, freshSettings, {"selector=SettingsLayer::touchSetting2Button:"});
    tapFound(first, t + 1.0, freshSettings, {"selector=SettingsLayer::touchSoundButton:"});
    const std::filesystem::path chosenShot = scratch_.path() / "chosen.png";
    const Tree chosenSettings =
        first.treeAt(t + 2.0, {"--screenshot-at", zdtest::numberArgument(t + 2.0), chosenShot.string()});
    ASSERT_NE(lineOf(chosenSettings, "member=setting1Value"), lineOf(freshSettings, "member=setting1Value"));
    ASSERT_NE(lineOf(chosenSettings, "member=setting2Value"), lineOf(freshSettings, "member=setting2Value"));
    t += 2.0;
    first.key(t, "escape");
    t += kSettle;

    // The book: the next page's airplane bought and chosen in its third colour.
    const Tree book = openFromHome(first, t, "touchPlanesButton", "SelectPlaneLayer");
    t += kSettle;
    tapFound(first, t, book, {"selector=SelectPlaneLayer::touchNextPageButton:"});
    t += 1.5;
    tapFound(first, t, first.treeAt(t), {"selector=SelectPlaneLayer::touchBuyButton:"});
    t += 1.0;
    const std::string colourButton =
        "selector=SelectPlaneLayer::touchColor" + std::to_string(kChosenColour) + "Button:";
    tapFound(first, t, first.treeAt(t), {colourButton});
    t += 1.0;
    const Tree chosenBook = first.treeAt(t);
    first.key(t, "escape");
    t += kSettle;
    ASSERT_TRUE(first.playTo(t));
    ASSERT_EQ(storedInt(first.dataDir(), kGliderColourKey), kChosenColour);

    // A new game on the same data folder.
    PlayedRoute next;
    std::filesystem::copy(first.dataDir(), next.dataDir(), std::filesystem::copy_options::recursive);
    const std::filesystem::path backShot = scratch_.path() / "back.png";
    const Tree settingsBack =
        next.treeAt(kScreenUp, {"--scene", "Settings", "--screenshot-at", "7", backShot.string()});
    ASSERT_EQ(PlayedRoute::screenOf(settingsBack), "SettingsLayer");
    EXPECT_EQ(lineOf(settingsBack, "member=setting1Value"), lineOf(chosenSettings, "member=setting1Value"))
        << "the difficulty was not read back";
    EXPECT_EQ(lineOf(settingsBack, "member=setting2Value"), lineOf(chosenSettings, "member=setting2Value"))
        << "the language was not read back";
    EXPECT_EQ(lineOf(settingsBack, "member=sceneTitle"), lineOf(chosenSettings, "member=sceneTitle"));

    // The sound button shows the switch as the last game left it, not as a fresh game has it.
    const std::filesystem::path freshShot = scratch_.path() / "fresh.png";
    PlayedRoute fresh;
    const Tree freshBack =
        fresh.treeAt(kScreenUp, {"--scene", "Settings", "--screenshot-at", "7", freshShot.string()});
    const auto chosenSound = soundButtonCentre(chosenShot, chosenSettings);
    const auto soundBack = soundButtonCentre(backShot, settingsBack);
    const auto freshSound = soundButtonCentre(freshShot, freshBack);
    ASSERT_TRUE(chosenSound && soundBack && freshSound);
    EXPECT_NE(*chosenSound, *freshSound) << "the sound button did not change when switched";
    EXPECT_EQ(*soundBack, *chosenSound) << "the sound switch was not read back";

    // The book opens at the chosen airplane, which stays chosen in its colour.
    const Tree bookBack = next.treeAt(kScreenUp, {"--scene", "SelectPlane"});
    EXPECT_EQ(lineOf(bookBack, "member=airplaneTitle"), lineOf(chosenBook, "member=airplaneTitle"));
    EXPECT_EQ(storedInt(next.lookDataDir(), ZDProgress::kChosenAirplaneKey), kGliderPage);
    EXPECT_EQ(storedInt(next.lookDataDir(), kGliderColourKey), kChosenColour)
        << "the book showed the airplane in another colour than the one chosen";
}

}  // namespace
