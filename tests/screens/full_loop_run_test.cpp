// A new player's whole session on the real game, headless, every touch where a node listing of
// the run so far shows its button: a run to its game-over window, on to the mystery boxes or home,
// the store, the airplane selection, the settings, the missions and a second run; after each step
// the data folder holds what the player earned and chose, and a second launch shows the same.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/shared/game_database.h"
#include "host/shared/sqlite_app_bridge.h"
#include "host/shared/sqlite_goods_inventory.h"
#include "played_route.h"

namespace {

using routetest::PlayedRoute;
using routetest::Point;
using Tree = std::vector<std::string>;

constexpr double kHomeShownAt = 3.0;
// A screen change (a fade or a page turn) and the new screen's entrance are over by then.
constexpr double kSettle = 2.0;
// A run left alone ends well within this; flying only makes it longer by a little.
constexpr double kLongestRun = 90.0;
// The game-over window stays up until touched, so looking every few seconds finds it.
constexpr double kLookStep = 5.0;
// The player's short climbs: a press this long every so often, for the first part of a run.
constexpr double kClimbEvery = 0.7, kClimbHold = 0.3, kClimbingFor = 40.0;

// What the data folder holds, read through the game's own services.
struct Progress {
    int coins = -1;
    int headstarts = -1;
    int bestScore = -1;
    int missionsLevel = -1;
    int controls = -1;
    int language = -1;
    int colour = -1;  // the first airplane's
    std::map<int, int> missionValues;  // mission id → progress

    static Progress of(const std::filesystem::path& folder) {
        Progress p;
        std::unique_ptr<host::SqliteDatabase> db = host::openGameDatabase(folder);
        if (!db) return p;
        auto goods = host::SqliteGoodsInventory::create(*db);
        auto settings = host::SqliteAppBridge::create(*db, [](const std::string&) { return true; });
        if (!goods || !settings) return p;
        p.coins = goods->getCurrencyBalance("currency_coins").value;
        p.headstarts = goods->getGoodBalance("HEADSTART").value;
        p.bestScore = settings->getInt("BEST_SCORE").value_or(-1);
        p.missionsLevel = settings->getInt("MISSIONS_LEVEL").value_or(-1);
        p.controls = settings->getInt("SETTING_CONTROLS_ID").value_or(-1);
        p.language = settings->getInt("SETTING_LANGUAGE_ID").value_or(0);
        p.colour = settings->getInt("AIRPLANE_COLOR_1").value_or(0);
        for (int id = 1; id <= 30; ++id) p.missionValues[id] = settings->getInt("MISSION_VALUE_" + std::to_string(id)).value_or(0);
        return p;
    }
    bool operator==(const Progress&) const = default;
};

class FullLoopRun : public testing::Test {
protected:
    // The listing at `time`, and what the data folder holds then.
    Tree look(double time) {
        Tree tree = route.treeAt(time);
        now = Progress::of(route.lookDataDir());
        return tree;
    }
    // Taps the first shown node holding every one of `parts` in the listing at `time`.
    ::testing::AssertionResult tapFound(double time, const Tree& tree, const std::vector<std::string>& parts) {
        const std::optional<Point> at = PlayedRoute::find(tree, parts);
        if (!at) return ::testing::AssertionFailure() << "nothing shown holds " << parts.front();
        route.tap(time, *at);
        return ::testing::AssertionSuccess();
    }
    // Short climbs from `from` (on the climbing beat that began at `start`), each over before
    // `until`, so the airplane covers some ground. Returns the time of the next climb not taken.
    double climb(double start, double from, double until) {
        double t = from;
        for (; t + kClimbHold < until && t < start + kClimbingFor; t += kClimbEvery) {
            route.hold(t, kClimbHold, {240, 160});
        }
        return t;
    }
    // From the home screen at `time`: a run to its game-over window. Returns the window's time.
    // The climbs are added one look at a time, only while the window is not up: a touch left
    // over for later would land on whatever screen comes after the run.
    double runToGameOver(double time, const Tree& home) {
        EXPECT_TRUE(tapFound(time, home, {"selector=HomeLayer::touchPlayButton:"}));
        // A new player's first touch of play opens the help, whose next button starts the run.
        if (const Tree help = look(time + kSettle); PlayedRoute::screenOf(help) == "HelpLayer") {
            time += kSettle;
            EXPECT_TRUE(tapFound(time, help, {"selector=HelpLayer::touchNextButton:"}));
        }
        const double flying = time + 1.0;
        double nextClimb = flying;
        for (double t = time + 10; t <= time + kLongestRun; t += kLookStep) {
            nextClimb = climb(flying, nextClimb, t);
            Tree tree = look(t);
            if (PlayedRoute::find(tree, {"selector=PausedGameLayer::touchContinueButton:"}).has_value() &&
                !PlayedRoute::find(tree, {"selector=PausedGameLayer::touchRestartButton:"})) {
                gameOver = std::move(tree);
                return t + 1.0;  // the window's entrance is done
            }
        }
        ADD_FAILURE() << "the run never reached its game-over window";
        return time;
    }
    // From any screen with a back button: Escape, and the home screen is up.
    double backHome(double time) {
        route.key(time, "escape");
        const double at = time + kSettle;
        EXPECT_EQ(PlayedRoute::screenOf(look(at)), "HomeLayer");
        return at;
    }
    // From the home screen at `time`: the screen behind `callback`, settled.
    Tree openFromHome(double time, const std::string& callback, const char* screen) {
        EXPECT_TRUE(tapFound(time, look(time), {"selector=HomeLayer::" + callback + ":"}));
        Tree tree = look(time + kSettle);
        EXPECT_EQ(PlayedRoute::screenOf(tree), screen);
        return tree;
    }

    // The coins the game-over window counts ("1x 12": the multiplier, then the coins).
    static int coinsCollected(const Tree& tree) {
        for (const std::string& line : tree) {
            const std::size_t text = line.find("member=coinsValue text=\"");
            if (text == std::string::npos) continue;
            const std::size_t times = line.find("x ", text);
            return times == std::string::npos ? -1 : std::stoi(line.substr(times + 2));
        }
        return -1;
    }
    // The mission rows' progress labels ("N/M"), in order; they read the same in both languages.
    static std::vector<std::string> progressLabels(const Tree& tree) {
        std::vector<std::string> labels;
        for (const std::string& line : tree) {
            const std::size_t text = line.find("text=\"");
            if (text == std::string::npos || line.find(" hidden") != std::string::npos) continue;
            const std::string value = line.substr(text + 6, line.find('"', text + 6) - text - 6);
            const std::size_t slash = value.find('/');
            if (slash != std::string::npos && slash > 0 &&
                value.find_first_not_of("0123456789/") == std::string::npos) {
                labels.push_back(value);
            }
        }
        return labels;
    }

    PlayedRoute route;
    Progress now;
    Tree gameOver;
};

TEST_F(FullLoopRun, ANewPlayersSessionIsKeptStepByStepAndOnTheNextLaunch) {
    // First launch: a fresh player.
    double t = kHomeShownAt + 0.5;
    Tree home = look(t);
    ASSERT_EQ(PlayedRoute::screenOf(home), "HomeLayer");
    const Progress fresh = now;
    EXPECT_EQ(fresh.coins, 0);
    EXPECT_EQ(fresh.bestScore, 0);
    EXPECT_EQ(fresh.missionsLevel, 1);
    EXPECT_EQ(fresh.controls, 1);

    // The first run, to its game-over window: the best score and the missions' progress are kept.
    t = runToGameOver(t, home);
    const Progress afterRun = now;
    EXPECT_GT(afterRun.bestScore, 0);
    EXPECT_EQ(afterRun.coins, coinsCollected(gameOver)) << "the coins of the run were not all kept";
    EXPECT_NE(afterRun.missionValues, fresh.missionValues) << "the run moved no mission on";

    // Continue: the boxes collected open on their own screen, else a new run starts; either way the
    // way leads home.
    ASSERT_TRUE(tapFound(t, gameOver, {"selector=PausedGameLayer::touchContinueButton:"}));
    t += kSettle;
    Tree next = look(t);
    if (PlayedRoute::screenOf(next) == "MysteryLayer") {
        t = backHome(t + 9);  // every box opened and shown
    } else {
        route.key(t, "p");
        const Tree paused = look(t + 1.0);
        ASSERT_TRUE(tapFound(t + 1.0, paused, {"selector=PausedGameLayer::touchExitButton:"}));
        t += 1.0 + kSettle;
        ASSERT_EQ(PlayedRoute::screenOf(look(t)), "HomeLayer");
    }
    EXPECT_EQ(now.bestScore, afterRun.bestScore);

    // The store: a beginner's run earns a few coins and the cheapest goods cost hundreds, so the
    // purse is filled as a bought coin pack would.
    {
        auto db = host::openGameDatabase(route.dataDir());
        ASSERT_NE(db, nullptr);
        ASSERT_EQ(host::SqliteGoodsInventory::create(*db)->addCurrencyAmount("currency_coins", 1000),
                  host::GoodsStatus::Ok);
    }
    t += 0.5;
    Tree store = openFromHome(t, "touchStoreButton", "StoreLayer");
    const int coinsBefore = now.coins;
    ASSERT_TRUE(tapFound(t + kSettle, store, {"GameMenuItem", "tag=2 "}));  // the head start row opens
    t += kSettle + 1.5;
    std::optional<Point> buy;
    bool inRow = false;
    for (const std::string& line : look(t)) {
        if (line.find("GameMenuItem") != std::string::npos) inRow = line.find("tag=2 ") != std::string::npos;
        if (inRow && !buy) buy = PlayedRoute::find({line}, {"selector=buyMenuItem"});
    }
    ASSERT_TRUE(buy) << "the opened row shows no buy button";
    route.tap(t, *buy);
    t = backHome(t + 1.0);
    EXPECT_EQ(now.headstarts, 1);
    EXPECT_LT(now.coins, coinsBefore);

    // The airplane selection: the player's airplane in its second colour.
    const int colourBefore = now.colour;
    Tree planes = openFromHome(t + 0.5, "touchPlanesButton", "SelectPlaneLayer");
    t += 0.5 + kSettle;
    ASSERT_TRUE(tapFound(t, planes, {"selector=SelectPlaneLayer::touchColor2Button:"}));
    t = backHome(t + 1.0);
    EXPECT_NE(colourBefore, 2);
    EXPECT_EQ(now.colour, 2);

    // The settings: the other language and the next control layout.
    Tree settings = openFromHome(t + 0.5, "touchSettingsButton", "SettingsLayer");
    t += 0.5 + kSettle;
    ASSERT_TRUE(tapFound(t, settings, {"selector=SettingsLayer::touchSetting2Button:"}));
    ASSERT_TRUE(tapFound(t + 0.5, settings, {"selector=SettingsLayer::touchSetting3Button:"}));
    t = backHome(t + 1.5);
    EXPECT_EQ(now.language, 2);  // Portuguese, from English
    EXPECT_EQ(now.controls, 2);
    EXPECT_TRUE(PlayedRoute::find(look(t), {"member=btnStoreTitle", "text=\"COMPRAR\""}))
        << "the home screen is not in Portuguese";

    // The missions show the progress the data folder holds.
    const Progress beforeMissions = now;
    Tree missions = openFromHome(t + 0.5, "touchMissionsButton", "MissionsLayer");
    t += 0.5 + kSettle;
    int progressShown = 0;
    for (const auto& [id, value] : beforeMissions.missionValues) {
        if (value > 0) progressShown += PlayedRoute::count(missions, "text=\"" + std::to_string(value) + "/");
    }
    EXPECT_GT(progressShown, 0) << "no mission row shows the progress of the first run";
    t = backHome(t);

    // Play again: the second run keeps the best of both and adds to the missions.
    t = runToGameOver(t + 0.5, look(t + 0.5));
    const Progress afterSecondRun = now;
    EXPECT_GE(afterSecondRun.bestScore, afterRun.bestScore);
    EXPECT_EQ(afterSecondRun.headstarts, 1);
    EXPECT_EQ(afterSecondRun.controls, 2);
    EXPECT_EQ(afterSecondRun.colour, 2);
    ASSERT_TRUE(tapFound(t, gameOver, {"selector=PausedGameLayer::touchExitButton:"}));
    t += kSettle;
    Tree homeAgain = look(t);
    ASSERT_EQ(PlayedRoute::screenOf(homeAgain), "HomeLayer");
    const std::vector<std::string> progressKept =
        progressLabels(openFromHome(t + 0.5, "touchMissionsButton", "MissionsLayer"));
    t += 0.5 + kSettle;
    EXPECT_EQ(progressKept.size(), 3u);

    // The whole session played on the data folder itself leaves what the looks saw; a second
    // launch on it starts no new player and shows the same missions.
    ASSERT_TRUE(route.playTo(t + 0.5));
    const Progress kept = Progress::of(route.dataDir());
    EXPECT_EQ(kept, now);
    EXPECT_EQ(kept.bestScore, afterSecondRun.bestScore);
    const std::filesystem::path tree = route.dataDir().parent_path() / "relaunch-tree.txt";
    ASSERT_EQ(zdtest::runGame({"--headless", "--seed", "2", "--seconds", "7.1", "--data-dir", route.dataDir().string(),
                               "--scene", "Missions", "--dump-tree-at", "7", tree.string()},
                              route.dataDir().parent_path() / "relaunch-output.txt"),
              0);
    std::vector<std::string> missionsAgain;
    {
        std::ifstream in(tree);
        for (std::string line; std::getline(in, line);) missionsAgain.push_back(line);
    }
    EXPECT_EQ(PlayedRoute::screenOf(missionsAgain), "MissionsLayer");
    EXPECT_EQ(progressLabels(missionsAgain), progressKept);
    EXPECT_EQ(Progress::of(route.dataDir()), kept) << "a second launch changed the saved progress";
}

}  // namespace
