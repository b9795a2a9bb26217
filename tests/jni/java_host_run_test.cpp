// The game run with its settings and goods kept by the Java part in its own process.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/scratch_dir.h"
#include "tests/support/game_process.h"

namespace {

using zdtest::readFile;

// The settings file with its time-stamp comment left out.
std::string settingsWithoutStamp(const std::filesystem::path& file) {
    // The first line carries the time of writing, which would make two equal files differ. With no
    // line break at all, npos + 1 wraps to 0 and the whole text comes back.
    const std::string text = readFile(file);
    return text.substr(text.find('\n') + 1);
}

// Two launches with the same arguments share one data folder: the first finds no first-launch
// value and seeds the settings, the second reads back false and must leave them as they were.
TEST(JavaHostRun, FirstLaunchIsSeededOnceAndKeptForTheNextStart) {
    zdtest::ScratchDir folder;
    ASSERT_FALSE(folder.path().empty());
    const auto data = folder.path() / "data";
    const auto output = folder.path() / "output.txt";
    const std::vector<std::string> args = {"--headless", "--java-host", "--seed", "1", "--seconds", "3",
                                           "--data-dir", data.string()};

    ASSERT_EQ(zdtest::runGame(args, output), 0) << readFile(output);
    EXPECT_NE(readFile(output).find("FIRST_LAUNCH_VALUE:\n"), std::string::npos) << readFile(output);
    // The second launch's message has a semicolon before the line break, so this search can't
    // match it by mistake.
    EXPECT_NE(readFile(output).find("setupInitialDatabase()\n"), std::string::npos) << readFile(output);
    const auto settings = data / "java_settings.properties";
    const std::string seeded = settingsWithoutStamp(settings);
    EXPECT_NE(seeded.find("string.FIRST_LAUNCH=false\n"), std::string::npos) << seeded;
    EXPECT_NE(seeded.find("int.MISSIONS_LEVEL=1\n"), std::string::npos) << seeded;
    EXPECT_FALSE(std::filesystem::exists(data / "zandrel.db"));

    ASSERT_EQ(zdtest::runGame(args, output), 0) << readFile(output);
    EXPECT_NE(readFile(output).find("FIRST_LAUNCH_VALUE:false\n"), std::string::npos) << readFile(output);
    EXPECT_NE(readFile(output).find("didn't setupInitialDatabase();\n"), std::string::npos) << readFile(output);
    EXPECT_EQ(settingsWithoutStamp(settings), seeded);
}

}  // namespace
