// Every screen of the real game, headless, in English and in Portuguese, as a new player first sees
// it: no text on it may be a translation key (capitals joined by underscores, what an untranslated
// key shows), a layout's placeholder, or one of the typos players met before.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "played_route.h"
#include "tests/support/scoped_environment.h"

namespace {

using routetest::PlayedRoute;

// The screens opened by name (as scripts/gallery shows them), settled after their entrance.
constexpr double kScreenShown = 7.0;
const char* const kScreens[] = {"Home",        "Store",    "SelectPlane", "Missions",  "MysteryBox", "SelectLevel",
                                "Settings",    "Credits",  "Help",        "Challenge", "Dialog",     "GamePlay"};
const char* const kLocales[] = {"en_US.UTF-8", "pt_BR.UTF-8"};

// Parts of texts (as the listing escapes them) that must never show again.
const char* const kKnownFaults[] = {"anyware", "to hard", "!\\n!", "??", "Ingles", "You Have", "No, Thanks"};
// Whole texts a layout file holds only until the screen fills them in.
const char* const kPlaceholders[] = {"TITLE", "Message", "Label", "Text"};

std::vector<std::string> textsOf(const std::vector<std::string>& tree) {
    static const std::regex text(R"( text="((?:[^"\\]|\\.)*)\")");
    std::vector<std::string> out;
    for (const std::string& line : tree) {
        std::smatch match;
        if (std::regex_search(line, match, text)) out.push_back(match[1]);
    }
    return out;
}

// What is wrong with `text`, or "" when nothing is.
std::string faultOf(const std::string& text) {
    static const std::regex key(R"(\b[A-Z][A-Z0-9]*(?:_[A-Z0-9]+)+\b)");
    if (std::regex_search(text, key)) return "looks like a key";
    for (const char* fault : kKnownFaults) {
        if (text.find(fault) != std::string::npos) return std::string("holds \"") + fault + "\"";
    }
    for (const char* placeholder : kPlaceholders) {
        if (text == placeholder) return "is a layout placeholder";
    }
    return "";
}

TEST(ScreenTexts, TheScanFindsWhatAPlayerMustNotRead) {
    const std::pair<const char*, bool> cases[] = {
        {"SETTING1_VALUE_0", true}, {"Touch anyware to open...", true}, {"Congratulations!\\n!", true},
        {"TITLE", true},            {"Normal", false},                  {"MEGA HEADSTART", false},
        {"FUEL", false},            {"Is mission 1 too hard?", false},   {"x 2", false}};
    for (const auto& [text, faulty] : cases) EXPECT_EQ(!faultOf(text).empty(), faulty) << text;
}

TEST(ScreenTexts, EveryScreenInBothLanguagesShowsNoKeyPlaceholderOrKnownTypo) {
    for (const char* locale : kLocales) {
        const zdtest::ScopedEnvironment language("LC_ALL", locale);
        for (const char* screen : kScreens) {
            SCOPED_TRACE(std::string(screen) + " in " + locale);
            PlayedRoute route;
            std::vector<std::string> scene;
            if (std::string(screen) != "Home") scene = {"--scene", screen};
            const std::vector<std::string> tree = route.treeAt(kScreenShown, scene);
            ASSERT_GT(tree.size(), 2u);
            const std::vector<std::string> texts = textsOf(tree);
            EXPECT_FALSE(texts.empty());
            for (const std::string& text : texts) {
                const std::string fault = faultOf(text);
                EXPECT_EQ(fault, "") << "\"" << text << "\"";
            }
        }
    }
}

}  // namespace
