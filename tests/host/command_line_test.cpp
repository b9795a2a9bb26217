/*
 * Checks how command-line arguments become host::Options, or an error that says what is wrong. The
 * tests pass argument lists without a program name through one small helper, then look at the
 * options or at a part of the error text. A parse that fails is reported by ok() and the error
 * string, so tests of good input assert ok() before they read the options. The usage text is
 * checked too, against a list of option names and against the README.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "host/shared/command_line.h"

namespace {

// The assets folder is fixed here, so a test can tell the default from a folder given with
// --assets.
host::ParsedCommandLine parse(std::vector<std::string> args) { return host::parseCommandLine(args, "/default/assets"); }

TEST(CommandLineTest, DefaultsWithoutArguments) {
    const auto parsed = parse({});
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    const host::Options& o = parsed.options;
    EXPECT_FALSE(o.headless);
    EXPECT_FALSE(o.help);
    // An optional: this passes only when it holds no value, which keeps "not given" apart from any
    // number.
    EXPECT_FALSE(o.seconds);
    EXPECT_FALSE(o.frames);
    EXPECT_FALSE(o.scale);
    EXPECT_FALSE(o.seed);
    EXPECT_EQ(o.assetsDir, "/default/assets");
    EXPECT_TRUE(o.dataDir.empty());
    EXPECT_TRUE(o.screenshots.empty());
}

// Mixes the two spellings, "--name value" and "--name=value". For an option with two values the
// equals sign carries the first one, and the file name is still the next argument.
TEST(CommandLineTest, EveryOptionIsStored) {
    const auto parsed = parse({"--headless", "--seconds", "2.5", "--input", "touches.txt", "--screenshot-at", "0.5",
                               "a.png", "--screenshot-at=1", "b.png", "--data-dir", "/tmp/d", "--assets=/res",
                               "--scale", "3", "--seed", "-42"});
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    const host::Options& o = parsed.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.seconds, 2.5);
    EXPECT_EQ(o.inputFile, "touches.txt");
    // A repeated --screenshot-at adds an entry instead of replacing the earlier one.
    ASSERT_EQ(o.screenshots.size(), 2u);
    EXPECT_EQ(o.screenshots[0].atSeconds, 0.5);
    EXPECT_EQ(o.screenshots[0].file, "a.png");
    EXPECT_EQ(o.screenshots[1].atSeconds, 1.0);
    EXPECT_EQ(o.screenshots[1].file, "b.png");
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_EQ(o.assetsDir, "/res");
    EXPECT_EQ(o.scale, 3);
    // A single leading dash does not stop a value from being read as a number, while "--input
    // --headless" is refused below because an option follows where a value is due.
    EXPECT_EQ(o.seed, -42);
}

TEST(CommandLineTest, FramesHelpAndContentChecks) {
    EXPECT_EQ(parse({"--frames", "90"}).options.frames, 90);
    EXPECT_TRUE(parse({"--help"}).options.help);
    EXPECT_TRUE(parse({"--version"}).options.version);
    EXPECT_FALSE(parse({"--help"}).options.version);
    EXPECT_EQ(parse({"--check-level", "zd_background.plhs"}).options.checkLevelFile, "zd_background.plhs");
    EXPECT_EQ(parse({"--check-scene", "HomeLayer.ccb"}).options.checkSceneFile, "HomeLayer.ccb");
}

// Every refusal must name its cause. Cases that give only the option's name as the expected part
// leave the rest of the wording free.
TEST(CommandLineTest, BadArgumentsAreRefusedWithAReason) {
    struct Case {
        std::vector<std::string> args;
        std::string errorPart;
    };
    // Covers unknown names, missing values, numbers out of range or with trailing letters, options
    // that exclude each other, and the form of the message itself. For example, 200 nines and an
    // "x" are quoted as 80 nines and three dots.
    const Case cases[] = {
        {{"--fly"}, "unknown option --fly"},
        {{"-h"}, "unknown option -h"},
        {{"stray"}, "unexpected argument stray"},
        {{"--seconds"}, "--seconds needs S"},
        {{"--seconds", "0"}, "--seconds"},
        {{"--seconds", "-1"}, "--seconds"},
        {{"--seconds", "abc"}, "--seconds"},
        {{"--seconds", "inf"}, "--seconds"},
        {{"--frames", "1.5"}, "--frames"},
        {{"--frames", "0"}, "--frames"},
        {{"--scale", "0"}, "--scale"},
        {{"--scale", "17"}, "--scale"},
        {{"--seed", "12x"}, "--seed"},
        {{"--screenshot-at", "1"}, "--screenshot-at needs TIME FILE"},
        {{"--screenshot-at", "-1", "a.png"}, "--screenshot-at"},
        {{"--input", "--headless"}, "--input needs FILE"},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"--data-dir="}, "--data-dir"},
        {{"--seconds", "1", "--frames", "60"}, "not both"},
        {{"--check-level", "a", "--check-scene", "b"}, "not both"},
        {{"--scene"}, "--scene needs NAME"},
        {{"--scene="}, "--scene: the scene name is empty"},
        {{"--dump-tree-at", "1"}, "--dump-tree-at needs TIME FILE"},
        {{"--dump-tree-at", "soon", "a.txt"}, "--dump-tree-at: 'soon' is not a time in seconds"},
        {{"--dump-tree-at", "1", ""}, "--dump-tree-at: the file name is empty"},
        {{"--record", "--headless"}, "--record needs FILE"},
        // Times whose frame count does not fit in the run's frame counter.
        {{"--seconds", "1e18"}, "--seconds: '1e18' is longer than a run can count"},
        {{"--seconds", "1e308"}, "--seconds: '1e308' is longer than a run can count"},
        {{"--screenshot-at", "1e300", "a.png"}, "--screenshot-at: '1e300' is longer"},
        {{"--dump-tree-at", "2e17", "a.txt"}, "--dump-tree-at: '2e17' is longer"},
        // Outside text in a message has its control bytes escaped and is cut short.
        {{"--fly\x1b[2J"}, "unknown option --fly\\x1b[2J"},
        {{"stray\nline"}, "unexpected argument stray\\nline"},
        {{"--seconds", std::string(200, '9') + "x"}, "'" + std::string(80, '9') + "...' is not"},
    };
    for (const Case& c : cases) {
        const auto parsed = parse(c.args);
        // Names the failing case by its first argument, so each case needs at least one.
        SCOPED_TRACE(c.args.front());
        EXPECT_FALSE(parsed.ok());
        EXPECT_NE(parsed.error.find(c.errorPart), std::string::npos) << parsed.error;
    }
}

TEST(CommandLineTest, TheWindowFillsSmoothlyUnlessAskedForWholeSteps) {
    // Smooth is what a player gets without the option.
    EXPECT_EQ(parse({}).options.scaleMode, engine::ScaleMode::Smooth);
    EXPECT_EQ(parse({"--scale-mode", "pixel"}).options.scaleMode, engine::ScaleMode::Pixel);
    EXPECT_EQ(parse({"--scale-mode=smooth"}).options.scaleMode, engine::ScaleMode::Smooth);
    const auto wrong = parse({"--scale-mode", "nearest"});
    EXPECT_FALSE(wrong.ok());
    EXPECT_NE(wrong.error.find("--scale-mode: 'nearest' is not smooth or pixel"), std::string::npos) << wrong.error;
    // The option is looked for in the usage here, since the list in the usage test below does not
    // hold it.
    EXPECT_NE(host::usageText().find("--scale-mode MODE"), std::string::npos);
}

// The accepted side of the limit: at 60 frames a second 1e15 s is 6e16 frames, which a signed
// 64-bit number holds. The refused 2e17 s would be 1.2e19 frames, beyond its 9.2e18.
TEST(CommandLineTest, TheLongestCountableRunsAreAccepted) {
    const auto parsed = parse({"--seconds", "1e15", "--screenshot-at", "1e15", "a.png"});
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    EXPECT_DOUBLE_EQ(*parsed.options.seconds, 1e15);
}

TEST(CommandLineTest, UsageListsEveryOption) {
    const std::string usage = host::usageText();
    // Written out by hand, so a new option has to be added here to be covered.
    for (const char* name : {"--help", "--version", "--headless", "--seconds", "--frames", "--input",
                             "--screenshot-at", "--data-dir", "--assets", "--scale", "--seed", "--check-level",
                             "--check-scene", "--dump-tree-at", "--scene", "--record"}) {
        EXPECT_NE(usage.find(name), std::string::npos) << name;
    }
}

// The README must repeat the usage text exactly, so a change to one needs the same change in the
// other.
TEST(CommandLineTest, TheReadmeShowsTheUsageAsPrinted) {
    // The README is found one folder above the test data. Binary mode keeps its line ends as they
    // are.
    std::ifstream in(std::string(ZD_TEST_DATA_DIR) + "/../README.md", std::ios::binary);
    const std::string readme(std::istreambuf_iterator<char>(in), {});
    const std::size_t start = readme.find("```\nzandrel [options]\n");
    ASSERT_NE(start, std::string::npos) << "README.md shows no usage";
    // The opening fence and its line end are 4 characters. Searching from start + 4 finds the
    // closing fence, not the opening one again.
    const std::size_t end = readme.find("```\n", start + 4);
    // The README's block begins with the program name, while the printed text has "usage: " before
    // it.
    EXPECT_EQ("usage: " + readme.substr(start + 4, end - start - 4), host::usageText());
}

TEST(CommandLineTest, SceneTreeDumpsAndRecording) {
    const auto parsed = parse({"--scene", "Store", "--dump-tree-at", "2", "b.txt", "--dump-tree-at=0.5", "a.txt",
                               "--record", "session.txt"});
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    const host::Options& o = parsed.options;
    EXPECT_EQ(o.startScene, "Store");
    // Dumps keep the order of the command line, not of their times: 2 s stays ahead of 0.5 s.
    ASSERT_EQ(o.treeDumps.size(), 2u);
    EXPECT_EQ(o.treeDumps[0].atSeconds, 2);
    EXPECT_EQ(o.treeDumps[0].file, "b.txt");
    EXPECT_EQ(o.treeDumps[1].atSeconds, 0.5);
    EXPECT_EQ(o.treeDumps[1].file, "a.txt");
    // Both options take a time and a file but fill separate lists.
    EXPECT_TRUE(o.screenshots.empty());
    EXPECT_EQ(o.recordFile, "session.txt");
}

}  // namespace
