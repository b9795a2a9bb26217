// The menus worked with the keys alone, screen by screen, in the built game: after each key the
// node tree lists one focused button, the one the key should have reached.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/game_process.h"
#include "tests/support/scratch_dir.h"

namespace {

using zdtest::readFile;
using zdtest::runGame;

struct Step {
    double at;             // game seconds
    const char* key;       // as input scripts name it
    const char* focused;   // a part of the focused button's line; "" for no focus at all
};

struct ScreenCase {
    const char* scene;
    std::vector<Step> steps;
    double seconds;
};

// The focused lines of a listing.
std::vector<std::string> focusedLines(const std::string& listing) {
    std::vector<std::string> lines;
    std::istringstream in(listing);
    for (std::string line; std::getline(in, line);) {
        if (line.size() >= 8 && line.compare(line.size() - 8, 8, " focused") == 0) lines.push_back(line);
    }
    return lines;
}

std::string timeText(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", seconds);
    return text;
}

class MenuKeysRun : public ::testing::Test {
protected:
    std::filesystem::path file(const std::string& name) const { return folder.path() / name; }

    // Plays the steps on a new player's screen and checks the listing taken just after each.
    void play(const ScreenCase& c) {
        SCOPED_TRACE(c.scene);
        const std::string data = "data-" + std::to_string(++runs);
        std::vector<std::string> args = {"--headless", "--seed", "1", "--scene", c.scene, "--seconds",
                                         timeText(c.seconds), "--data-dir", file(data).string(),
                                         "--input", file("keys.txt").string()};
        {
            std::ofstream script(file("keys.txt"));
            for (const Step& step : c.steps) {
                script << timeText(step.at) << " key " << step.key << "\n";
                args.insert(args.end(), {"--dump-tree-at", timeText(step.at + 0.05), file(dumpName(step)).string()});
            }
        }
        ASSERT_EQ(runGame(args, file("output.txt")), 0) << readFile(file("output.txt"));
        for (const Step& step : c.steps) {
            SCOPED_TRACE(std::string("after ") + step.key + " at " + timeText(step.at));
            const std::vector<std::string> lines = focusedLines(readFile(file(dumpName(step))));
            if (*step.focused == '\0') {
                EXPECT_TRUE(lines.empty()) << lines.front();
                continue;
            }
            ASSERT_EQ(lines.size(), 1u);
            EXPECT_NE(lines.front().find(step.focused), std::string::npos) << lines.front();
        }
    }
    static std::string dumpName(const Step& step) { return "tree-" + timeText(step.at) + ".txt"; }

    zdtest::ScratchDir folder;
    int runs = 0;  // each run a new player
};

// Each screen opened by name, its entrance over by 5 s, and the pause and game-over windows. The store's rows scroll into sight as the
// focus goes down the list, the open row's Buy button on the way.
TEST_F(MenuKeysRun, EveryMenuScreenTakesTheKeysInItsOrder) {
    const ScreenCase cases[] = {
        {"Home",
         {{5, "down", "selector=HomeLayer::touchPlayButton: rect=185.5,120.8"},
          {5.2, "right", "selector=HomeLayer::touchPlayButton: rect=415,70"},
          {5.4, "tab", "selector=HomeLayer::touchStoreButton:"},
          {5.6, "right", "selector=HomeLayer::touchPlanesButton:"},
          {5.8, "shift-tab", "selector=HomeLayer::touchStoreButton:"},
          {6, "up", "selector=HomeLayer::touchPlayButton: rect=185.5,120.8"},
          {6.2, "up", "selector=HomeLayer::touchHelpButton:"},
          {6.4, "right", "selector=HomeLayer::touchCreditsButton:"},
          {6.6, "right", "selector=HomeLayer::touchHelpButton:"}},
         6.8},
        {"Store",
         {{5, "down", "GameMenuItem selector=selectionChooseCallback tag=1 "},
          {5.2, "down", "selector=buyMenuItem"},
          {5.4, "down", "tag=2 rect=46.5,68.8"},
          {5.6, "down", "tag=3 rect=46.5,65,"},
          {5.8, "tab", "tag=4 rect=46.5,65,"},
          {6, "left", "member=btnSound "},
          {6.2, "left", "member=btnBack "},
          {6.4, "up", "tag=4 "},
          {6.6, "tab", "tag=5 "}},
         6.8},
        {"Settings",
         {{5, "down", "member=btnSetting2 "},
          {5.2, "down", "member=btnSetting3 "},
          {5.4, "down", "member=btnSetting1 "},
          {5.6, "left", "member=btnSound "},
          {5.8, "tab", "member=btnSetting1 "}},
         6},
        {"Missions",
         {{5, "up", "member=btnSound "}, {5.2, "right", "member=btnBack "}, {5.4, "shift-tab", "member=btnSound "}},
         5.6},
        {"SelectPlane",
         {{5, "right", "member=btnColor4 "},
          {5.2, "right", "member=btnColor1 "},
          {5.4, "down", "member=btnBack "},
          {5.6, "tab", "member=btnNextPage "},
          {5.8, "right", "member=btnNext "}},
         6},
        {"Credits",
         {{5, "left", "member=btnSound "}, {5.2, "left", "member=btnBack "}, {5.4, "left", "member=btnSound "}},
         5.6},
        {"Help", {{5, "tab", "member=btnSound "}, {5.2, "tab", "member=btnNext "}, {5.4, "right", "member=btnBack "}},
         5.6},
        // In flight no button takes the keys; P opens the pause window with the ring on continue,
        // and continue closes it for the flight again.
        {"GamePlay",
         {{5, "tab", ""},
          {5.2, "space", ""},
          {6, "p", ""},
          {6.6, "left", "selector=PausedGameLayer::touchRestartButton:"},
          {6.8, "right", "selector=PausedGameLayer::touchContinueButton:"},
          {7, "right", "selector=PausedGameLayer::touchExitButton:"},
          {7.2, "left", "selector=PausedGameLayer::touchContinueButton:"},
          {7.4, "return", ""}},
         7.6},
        // Left alone the airplane crashes; its game-over window offers continue and exit.
        {"GamePlay",
         {{26, "down", "selector=PausedGameLayer::touchContinueButton:"},
          {26.2, "right", "selector=PausedGameLayer::touchExitButton:"},
          {26.4, "right", "selector=PausedGameLayer::touchContinueButton:"}},
         26.6},
    };
    for (const ScreenCase& c : cases) play(c);
}

// The space bar presses the focused button only: with none focused the open first row stays open
// (it used to tap the centre of the screen, which folded it).
TEST_F(MenuKeysRun, SpaceInTheStoreTapsNothing) {
    play({"Store", {{5, "space", ""}}, 5.2});
    const std::string tree = readFile(file("tree-5.00.txt"));
    EXPECT_NE(tree.find("GameMenuItem selector=selectionChooseCallback tag=1 rect=44.6,133,390.9,116.4\n"),
              std::string::npos)
        << tree;
}

}  // namespace
