#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "level_fixture.h"
#include "levels/level_check.h"
#include "tests/support/game_process.h"
#include "tests/support/log_capture.h"
#include "tests/support/scratch_dir.h"

using LevelCheck = LevelFixture;

TEST_F(LevelCheck, CountsWhatTheLevelBuilds) {
    // Drops the fixtures directory that SetUp installed, so the checker cannot lean on the search
    // path to find the level or its picture.
    engine::FileAccess::shared().setSearchPaths({});
    zdtest::LogCapture log;
    // Built, with a warning for its joint of an unknown type.
    EXPECT_EQ(levels::checkLevelFile(std::string(ZD_TEST_DATA_DIR) + "/levels/fixtures/basic.plhs"), 1);
    // 8 sprites with bodies, the hill and 4 walls.
    const std::vector<std::string> expected = {"sprites: 11", "bodies: 13", "joints: 9", "animations: 2",
                                               "parallaxes: 1", "beziers: 3", "walls: 4", "gravity: 0 -10"};
    // Fatal, because the next line steps back eight entries from end(); with fewer lines captured
    // that would run past the beginning.
    ASSERT_GE(log.lines.size(), expected.size());
    // Only the last eight lines are compared, since warnings such as the unknown joint type may
    // come before the counts.
    EXPECT_EQ(std::vector<std::string>(log.lines.end() - static_cast<long>(expected.size()), log.lines.end()), expected);
    EXPECT_TRUE(log.hasLine("Unknown joint type in Landhaven file."));
}

// Exit statuses as a linter's: 2 when nothing could be read. A missing file gets only the line
// that says so; a file with nothing in it to build gets the loader's line and no counts.
TEST_F(LevelCheck, NothingReadIsStatusTwo) {
    const std::string fixtures = std::string(ZD_TEST_DATA_DIR) + "/levels/fixtures/";
    {
        zdtest::LogCapture log;
        EXPECT_EQ(levels::checkLevelFile(fixtures + "none.plhs"), 2);
        EXPECT_EQ(log.lines, std::vector<std::string>{"check-level: cannot read " + fixtures + "none.plhs: no such file"});
    }
    {
        zdtest::LogCapture log;
        EXPECT_EQ(levels::checkLevelFile(fixtures), 2);
        EXPECT_EQ(log.lines, std::vector<std::string>{"check-level: cannot read " + fixtures + ": not a file"});
    }

    const zdtest::ScratchDir scratch;
    const std::filesystem::path& dir = scratch.path();
    std::string deep;
    for (int i = 0; i < 300; ++i) deep += "<dict>\n<key>k</key>\n";
    const struct {
        const char* name;
        std::string text;
        const char* line;
    } cases[] = {
        {"empty.plhs", "", "This file was not created with Landhaven or file is damaged."},
        {"random.plhs", "\x13\x99garbage\n\x00<<>>\n", "This file was not created with Landhaven or file is damaged."},
        {"deep.plhs", "<plist>\n" + deep, "nests deeper than"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path file = dir / c.name;
        std::ofstream(file, std::ios::binary) << c.text;
        zdtest::LogCapture log;
        EXPECT_EQ(levels::checkLevelFile(file.string()), 2);
        EXPECT_TRUE(log.contains(c.line)) << (log.lines.empty() ? "" : log.lines.front());
        EXPECT_FALSE(log.contains("sprites:"));
    }
}

// Output and errors, and exit status, of `zandrel ARGUMENTS`.
static std::pair<std::string, int> runZandrel(const std::vector<std::string>& arguments) {
    // Every call gets its own directory. The returned pair is built before this object is
    // destroyed, so the output file is still there when it is read.
    const zdtest::ScratchDir scratch;
    const int status = zdtest::runGame(arguments, scratch / "output.txt");
    return {zdtest::readFile(scratch / "output.txt"), status};
}

TEST_F(LevelCheck, TheGameRunsTheCheckFromItsCommandLine) {
    const auto [output, status] =
        runZandrel({"--check-level", std::string(ZD_TEST_DATA_DIR) + "/levels/fixtures/scrolling.plhs"});
    EXPECT_EQ(status, 0) << output;
    // Counts of zero are printed too, so the block has the same eight lines for any level that was
    // read.
    EXPECT_NE(output.find("sprites: 1\nbodies: 0\njoints: 0\nanimations: 0\nparallaxes: 1\nbeziers: 0\nwalls: 0\ngravity: 0 0\n"),
              std::string::npos)
        << output;
}

// The game builds what a level file holds whether it is signed or not, and up to where it ends
// when it is cut short; the check does the same, prints the counts and warns with the loader's
// line.
TEST_F(LevelCheck, AForeignOrCutShortLevelIsBuiltWithAWarning) {
    const std::string fixtures = std::string(ZD_TEST_DATA_DIR) + "/levels/fixtures/";
    const std::string scrolling = zdtest::readFile(fixtures + "scrolling.plhs");
    std::string otherAuthor = scrolling;
    otherAuthor.replace(otherAuthor.find("Tormesk"), 7, "Somebody");
    // Up to the middle of line 48, inside the sprite's properties opened at line 31.
    std::size_t cutAt = 0;
    for (int line = 0; line < 47; ++line) cutAt = scrolling.find('\n', cutAt) + 1;
    const std::string cut = scrolling.substr(0, cutAt + 8);
    const std::string scrollingCounts = "sprites: 1\nbodies: 0\njoints: 0\nanimations: 0\nparallaxes: 1\nbeziers: 0\n"
                                        "walls: 0\ngravity: 0 0\n";
    const struct {
        const char* name;
        std::string text;
        std::string line;
        std::string counts;
    } cases[] = {
        {"other_author.plhs", otherAuthor, "This file was not created with Landhaven or file is damaged.",
         scrollingCounts},
        {"cut.plhs", cut, "Landhaven: cut.plhs is cut short: it ends at line 48, inside the block opened at line 31",
         "sprites: 0\nbodies: 0\njoints: 0\nanimations: 0\nparallaxes: 0\nbeziers: 0\nwalls: 0\ngravity: 0 0\n"},
    };
    const zdtest::ScratchDir scratch;
    std::filesystem::copy_file(fixtures + "sheet.png", scratch / "sheet.png");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path file = scratch.write(c.name, c.text);
        const auto [output, status] = runZandrel({"--check-level", file.string()});
        EXPECT_EQ(status, 1) << output;
        EXPECT_TRUE(output.starts_with(c.line + "\n")) << output;
        EXPECT_TRUE(output.ends_with(c.counts)) << output;
    }
    // Nothing but the signature, foreign: read, nothing built, and warned of.
    zdtest::LogCapture log;
    EXPECT_EQ(levels::checkLevelFile(fixtures + "foreign.plhs"), 1);
    EXPECT_TRUE(log.hasLine("This file was not created with Landhaven or file is damaged."));
    EXPECT_TRUE(log.hasLine("sprites: 0"));
}

TEST_F(LevelCheck, TheCommandSaysOnlyThatAMissingFileIsMissing) {
    const auto [output, status] = runZandrel({"--check-level", "/nonexistent/zandrel/level.plhs"});
    EXPECT_EQ(status, 2);
    // Compares the whole output, so any extra line from the game's start or from the loader would
    // fail the test.
    EXPECT_EQ(output, "check-level: cannot read /nonexistent/zandrel/level.plhs: no such file\n");
}

TEST_F(LevelCheck, PicturesAreFoundInTheGamesResourcesToo) {
    const zdtest::ScratchDir scratch;
    const std::filesystem::path& dir = scratch.path();
    // The level and its picture go into separate directories, so the picture can be found only
    // through the directory given with --assets.
    std::filesystem::create_directories(dir / "level");
    std::filesystem::create_directories(dir / "resources");
    const std::string fixtures = std::string(ZD_TEST_DATA_DIR) + "/levels/fixtures/";
    std::filesystem::copy_file(fixtures + "basic.plhs", dir / "level" / "basic.plhs");
    std::filesystem::copy_file(fixtures + "sheet.png", dir / "resources" / "sheet.png");
    const std::vector<std::string> check = {"--check-level", (dir / "level" / "basic.plhs").string(), "--assets"};
    // Copies the common arguments on each call, so the second run does not carry the first run's
    // directory.
    auto withAssets = [&check](const std::filesystem::path& assets) {
        std::vector<std::string> arguments = check;
        arguments.push_back(assets.string());
        return arguments;
    };

    const auto [found, foundStatus] = runZandrel(withAssets(dir / "resources"));
    EXPECT_EQ(foundStatus, 1) << found;  // the level's joint of an unknown type is its one warning
    // The counts name no pictures, so any mention of sheet.png would be a message about failing to
    // find it.
    EXPECT_EQ(found.find("sheet.png"), std::string::npos) << found;
    EXPECT_NE(found.find("sprites: 11\n"), std::string::npos) << found;

    // The same level again, now with an assets directory that holds no picture; the texture cache
    // has to report it by name.
    const auto [missing, missingStatus] = runZandrel(withAssets(dir / "level"));
    EXPECT_NE(missing.find("TextureCache: image not found: sheet.png"), std::string::npos) << missing;
}
