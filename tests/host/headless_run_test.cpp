// Runs the built game executable as a player's script would.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/game_process.h"
#include "tests/support/logged_path.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/shell_quote.h"
#include "tests/support/windows_skips.h"

namespace {

using zdtest::readFile;
using zdtest::runGame;
using zdtest::shellQuoted;

// Reads the four bytes from `at` with the most significant first, the order PNG uses for its
// integers: 00 00 01 E0 gives 1 * 256 + 224 = 480. The caller must make sure that `at + 4` does
// not pass the end of `bytes`.
std::uint32_t bigEndian32(const std::string& bytes, std::size_t at) {
    std::uint32_t v = 0;
    // The cast matters where char is signed: a byte such as 0xE0 would otherwise widen to a
    // negative int, and the OR would set all the higher bits.
    for (std::size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
    return v;
}

// `text` with every occurrence of each `from` replaced by its `to`, in one pass from the left: a
// replacement is never searched again. At one place the first pair listed wins.
std::string substituted(const std::string& text, const std::vector<std::pair<std::string, std::string>>& pairs) {
    // `at` walks over the input only, and `out` is never read back. Each `from` must be non-empty,
    // because an empty one would match without moving `at` and the loop would not end.
    std::string out;
    std::size_t at = 0;
    while (at < text.size()) {
        const auto match = std::find_if(pairs.begin(), pairs.end(), [&](const auto& pair) {
            // compare() clips the range at the end of `text`, so a `from` longer than what is left
            // does not match and cannot read past the end.
            return text.compare(at, pair.first.size(), pair.first) == 0;
        });
        if (match == pairs.end()) {
            out += text[at++];
            continue;
        }
        out += match->second;
        // Moves on by the length of what was matched, not of what was written: "/tmp/" takes 5
        // characters of input however long its replacement is.
        at += match->first.size();
    }
    return out;
}

// GoogleTest builds a new fixture for each test, so every test has its own scratch folder and can
// reuse names such as output.txt and data.
class HeadlessRunTest : public ::testing::Test {
protected:
    std::filesystem::path file(const char* name) const { return folder.path() / name; }
    // Reads the file again at each call, so it shows the latest run. In `<< output()` after an
    // assertion it is read only when that assertion fails.
    std::string output() const { return readFile(file("output.txt")); }

    // Tests assert that its path is not empty before anything else: with an empty path,
    // file("data") would be a plain relative name and the run would write into the working
    // directory.
    zdtest::ScratchDir folder;
};

TEST_F(HeadlessRunTest, ScreenshotIsAPngOfTheDesignFrame) {
    ASSERT_FALSE(folder.path().empty());
    const auto png = file("out.png");
    // Nothing here creates the data folder, so the game has to make it; the check for the database
    // at the end depends on that.
    const int status = runGame({"--headless", "--seconds", "1", "--screenshot-at", "0.5", png.string(),
                                "--data-dir", file("data").string()},
                               file("output.txt"));
    ASSERT_EQ(status, 0) << output();

    const std::string bytes = readFile(png);
    // 24 bytes are the 8 of the signature, 4 of chunk length, 4 of chunk type, 4 of width and 4 of
    // height. This must be an ASSERT, since the reads below go up to byte 23.
    ASSERT_GE(bytes.size(), 24u) << output();
    EXPECT_EQ(bytes.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    EXPECT_EQ(bytes.substr(12, 4), "IHDR");
    EXPECT_EQ(bigEndian32(bytes, 16), 480u);
    EXPECT_EQ(bigEndian32(bytes, 20), 320u);
    EXPECT_TRUE(std::filesystem::exists(file("data") / "zandrel.db"));
}

TEST_F(HeadlessRunTest, ScriptedInputWithBadLinesStillRuns) {
    ASSERT_FALSE(folder.path().empty());
    {
        std::ofstream script(file("touches.txt"));
        // Only the second line has an unknown word. 40 frames at 60 a second last about 0.67 s, so
        // the last event, at 0.5 s, still falls within the run.
        script << "0.1 down 240 160\n0.2 jump\n0.3 up 240 160\n0.4 key background\n0.5 key foreground\n";
    }
    const int status = runGame({"--headless", "--frames", "40", "--input", file("touches.txt").string(),
                                "--data-dir", file("data").string()},
                               file("output.txt"));
    EXPECT_EQ(status, 0) << output();
    EXPECT_NE(output().find("line 2 skipped"), std::string::npos) << output();
    // All 40 frames are counted although the script puts the game in the background from 0.4 s to
    // 0.5 s.
    EXPECT_NE(output().find("ran 40 frames"), std::string::npos) << output();
}

// A script that lifts a finger never put down, over and over, gets one line and its count.
TEST_F(HeadlessRunTest, ALineRepeatedByTheScriptIsPrintedOnceWithItsCount) {
    ASSERT_FALSE(folder.path().empty());
    {
        std::ofstream script(file("touches.txt"));
        // 10 frames last about 0.17 s, so all the lines at 0.1 s come due before the run ends.
        for (int i = 0; i < 1000; ++i) script << "0.1 up 240 160\n";
    }
    const int status = runGame({"--headless", "--frames", "10", "--input", file("touches.txt").string(),
                                "--data-dir", file("data").string()},
                               file("output.txt"));
    EXPECT_EQ(status, 0) << output();
    // One printed line and 999 repeats make up the 1000. The count has to follow its line
    // directly, as the search string spans both.
    EXPECT_NE(output().find("TOUCH: touch 0 is not down; the end is dropped\n... repeated 999 times\n"),
              std::string::npos)
        << output();
}

TEST_F(HeadlessRunTest, AFolderAsInputIsRefusedAndTheRunGoesOn) {
    ASSERT_FALSE(folder.path().empty());
    // The scratch folder itself is the input: a path that exists but holds no script to read. This
    // costs the run its touches, not its exit status.
    const int status = runGame({"--headless", "--frames", "5", "--input", folder.path().string(), "--data-dir",
                                file("data").string()},
                               file("output.txt"));
    EXPECT_EQ(status, 0) << output();
    EXPECT_NE(output().find("is not a file; no scripted input"), std::string::npos) << output();
    EXPECT_NE(output().find("ran 5 frames"), std::string::npos) << output();
}

TEST_F(HeadlessRunTest, ScreenshotAfterTheEndFailsTheRun) {
    ASSERT_FALSE(folder.path().empty());
    // 5 frames end at about 0.08 s, long before the 2 s asked for, so the picture never comes due.
    const int status = runGame({"--headless", "--frames", "5", "--screenshot-at", "2", file("late.png").string(),
                                "--data-dir", file("data").string()},
                               file("output.txt"));
    EXPECT_EQ(status, 1) << output();
    EXPECT_FALSE(std::filesystem::exists(file("late.png")));
}

// A recording that cannot be written fails the run, as a screenshot does; the run itself goes on.
TEST_F(HeadlessRunTest, ARecordingThatCannotBeWrittenFailsTheRun) {
    ASSERT_FALSE(folder.path().empty());
    // The parent folder is missing, which makes the write fail whatever rights the user running
    // the tests has.
    const auto record = folder.path() / "no-such-folder" / "session.txt";
    const int status = runGame({"--headless", "--frames", "5", "--record", record.string(), "--data-dir",
                                file("data").string()},
                               file("output.txt"));
    // Status 1 together with the full frame count below shows that the failure is reported at the
    // exit and does not cut the run short.
    EXPECT_EQ(status, 1) << output();
    EXPECT_NE(output().find("RECORD: cannot write " + zdtest::loggedPath(record)), std::string::npos) << output();
    EXPECT_NE(output().find("ran 5 frames"), std::string::npos) << output();
}

TEST_F(HeadlessRunTest, HelpAndBadOptions) {
    ASSERT_FALSE(folder.path().empty());
    EXPECT_EQ(runGame({"--help"}, file("output.txt")), 0);
    EXPECT_NE(output().find("--screenshot-at"), std::string::npos);
    // Status 2 means the command line was refused, as distinct from 1 for a run that took place
    // but failed. With no third argument to runGame, standard error lands in output.txt too, which
    // is why the message is looked for there.
    EXPECT_EQ(runGame({"--fly-high"}, file("output.txt")), 2);
    EXPECT_NE(output().find("unknown option --fly-high"), std::string::npos);
    EXPECT_NE(output().find("usage:"), std::string::npos);
    // 1e18 seconds at 60 frames each are 6e19 frames, more than even an unsigned 64-bit number
    // holds (about 1.8e19).
    EXPECT_EQ(runGame({"--headless", "--seconds", "1e18"}, file("output.txt")), 2);
    EXPECT_NE(output().find("longer than a run can count"), std::string::npos) << output();
}

// A usage error is for the one who typed the command, on standard error; the help asked for is
// the output.
TEST_F(HeadlessRunTest, UsageErrorsGoToStandardError) {
    ASSERT_FALSE(folder.path().empty());
    // The third argument sends standard error to a file of its own, so each stream can be checked
    // for what it must not contain.
    EXPECT_EQ(runGame({"--fly-high"}, file("output.txt"), file("errors.txt")), 2);
    EXPECT_EQ(output(), "");
    const std::string errors = readFile(file("errors.txt"));
    EXPECT_TRUE(errors.starts_with("zandrel: unknown option --fly-high\nusage: zandrel [options]\n")) << errors;
    EXPECT_EQ(runGame({"--help"}, file("output.txt"), file("errors.txt")), 0);
    EXPECT_TRUE(output().starts_with("usage: zandrel [options]\n")) << output();
    // errors.txt held the usage error of the run before, so an empty file also shows that each run
    // starts it afresh.
    EXPECT_EQ(readFile(file("errors.txt")), "");
}

TEST_F(HeadlessRunTest, DumpsTheTreeAtEachTimeAndOpensAKnownSceneSilently) {
    ASSERT_FALSE(folder.path().empty());
    const auto splash = file("splash.txt");
    const auto later = file("later.txt");
    // The later dump is given first on purpose: the times need not be in rising order, and each
    // file must get the tree of its own time.
    const int status = runGame({"--headless", "--seconds", "4", "--scene", "Dialog", "--dump-tree-at", "3.5",
                                later.string(), "--dump-tree-at", "1", splash.string(), "--data-dir",
                                file("data").string()},
                               file("output.txt"));
    ASSERT_EQ(status, 0) << output();
    // The splash picture fills the frame.
    EXPECT_EQ(readFile(splash), "Scene rect=0,0,480,320\n  Layer rect=0,0,480,320\n    Sprite rect=0,0,480,320\n");
    EXPECT_NE(output().find("TREE: " + zdtest::loggedPath(splash) + " (3 nodes) at 1.000 s"), std::string::npos)
        << output();
    EXPECT_TRUE(readFile(later).starts_with("Scene rect=0,0,480,320\n")) << readFile(later);
    // The message for an unknown scene starts with "--scene:", so its absence shows that the name
    // Dialog was accepted.
    EXPECT_EQ(output().find("--scene:"), std::string::npos) << output();
}

TEST_F(HeadlessRunTest, AnUnknownSceneIsNamedInOneLineAndALateDumpFailsTheRun) {
    ASSERT_FALSE(folder.path().empty());
    // Two separate problems in one run: the scene name is unknown, and the dump at 5 s lies past
    // the end at 3 s. The first must not stop the run before the second can be reported.
    const int status = runGame({"--headless", "--seconds", "3", "--scene", "Nowhere", "--dump-tree-at", "5",
                                file("never.txt").string(), "--data-dir", file("data").string()},
                               file("output.txt"));
    EXPECT_EQ(status, 1) << output();
    EXPECT_NE(output().find("--scene: no scene named \"Nowhere\" to open; staying on the home screen"),
              std::string::npos)
        << output();
    EXPECT_NE(output().find("TREE: " + zdtest::loggedPath(file("never.txt")) + " not saved: the run ended at 3.000 s"),
              std::string::npos)
        << output();
    EXPECT_FALSE(std::filesystem::exists(file("never.txt")));
}

// Names from the command line reach the output quoted: a terminal escape in them stays text.
TEST_F(HeadlessRunTest, NamesFromTheCommandLineArePrintedEscaped) {
    ASSERT_FALSE(folder.path().empty());
    // The missing folder makes the screenshot fail, which is what brings its name, with the escape
    // byte in it, into an error message.
    const std::string shot = (folder.path() / "no-such-folder" / "\x1b[2Jshot.png").string();
    const int status = runGame({"--headless", "--seconds", "3", "--scene", "Nowhere\x1b]0;x\x07", "--screenshot-at",
                                "1", shot, "--data-dir", file("data").string()},
                               file("output.txt"));
    EXPECT_EQ(status, 1) << output();
    // Searches for the raw escape byte anywhere in the output, so a message not named below would
    // be caught as well.
    EXPECT_EQ(output().find('\x1b'), std::string::npos) << output();
    EXPECT_NE(output().find("--scene: no scene named \"Nowhere\\x1b]0;x\\x07\" to open"), std::string::npos)
        << output();
    // The escaped file name is spelled out by hand and only the folder goes through loggedPath, so
    // the check of the escaping does not lean on that helper.
    EXPECT_NE(output().find("PNG: cannot open " + zdtest::loggedPath(folder.path() / "no-such-folder") +
                            zdtest::kLoggedSeparator + "\\x1b[2Jshot.png for writing"),
              std::string::npos)
        << output();
}

// The README's example of finding a button in a listing and tapping it, as the README shows it,
// with this build's game and this test's folder in place of /tmp.
TEST_F(HeadlessRunTest, TheReadmeExampleTapsTheStoreButton) {
    ZD_SKIP_ON_WINDOWS(zdtest::kNoShellOnWindows);
    ASSERT_FALSE(folder.path().empty());
    const std::string readme = readFile(std::string(ZD_TEST_DATA_DIR) + "/../README.md");
    const std::size_t intro = readme.find("This finds the store button");
    // Searching from `intro` passes over any earlier shell block in the README. If the sentence is
    // gone, `intro` is npos and this search fails too.
    const std::size_t open = readme.find("```sh\n", intro);
    // 6 is the length of the opening fence with its newline. Should `open` be npos, the sum wraps
    // round to a small number and may still find a fence, so the assertion below tests all three
    // positions.
    const std::size_t close = readme.find("```\n", open + 6);
    ASSERT_TRUE(intro != std::string::npos && open != std::string::npos && close != std::string::npos);
    // Both in one pass over the README's text, so a build or scratch folder that itself lies under
    // /tmp keeps its own path.
    const std::string example =
        substituted(readme.substr(open + 6, close - open - 6),
                    {{"build/release/zandrel", shellQuoted(ZD_ZANDREL_EXE)},
                     {"/tmp/", shellQuoted(folder.path().string()) + "/"}});
    // The temporary stream is closed at the end of this statement, so the script is complete on
    // disk before bash reads it. A path like /tmp/store.png has become the quoted folder followed
    // by /store.png, which the shell joins into one word.
    std::ofstream(file("example.sh")) << example;

    // `2>&1` has to come after the redirection to the file; before it, standard error would still
    // go where standard output went at first.
    const std::string command =
        "bash " + shellQuoted(file("example.sh").string()) + " > " + shellQuoted(file("output.txt").string()) + " 2>&1";
    // bash returns the status of the last command it ran, so the files the example must leave
    // behind are checked as well.
    ASSERT_EQ(std::system(command.c_str()), 0) << output();
    EXPECT_TRUE(std::filesystem::exists(file("store.png"))) << output();
    // The tap left the home screen for the store's.
    const std::string store = readFile(file("store-tree.txt"));
    // A missing or empty listing would also lack "HomeLayer", so the next check means something
    // only once this one holds.
    EXPECT_TRUE(store.starts_with("Scene ")) << store;
    EXPECT_EQ(store.find("HomeLayer"), std::string::npos) << store;
    EXPECT_NE(store.find(" member=cashValue "), std::string::npos) << store;
}

TEST_F(HeadlessRunTest, ARecordedSessionReplaysTheSameFrames) {
    ASSERT_FALSE(folder.path().empty());
    {
        std::ofstream script(file("touches.txt"));
        // Leaves out the finger number in the first touches and gives 2 in the later ones, so the
        // recording must show both the default and a given finger.
        script << "2.5 down 240 160\n2.6 move 250 150\n2.7 up 250 150\n3 key space\n3.2 key background\n"
                  "3.5 key foreground\n3.6 down 100 50 2\n3.9 up 100 50 2\n4 key tab\n4.1 key right\n";
    }
    // 270 frames are 4.5 s, enough for the last key at 4.1 s and the dump at 4.4 s. Each call gets
    // its own data folder, so progress saved by the first session cannot change the second.
    const auto session = [&](const std::string& input, const char* record, const char* tree, const char* data) {
        return runGame({"--headless", "--seed", "9", "--frames", "270", "--input", input, "--record",
                        file(record).string(), "--dump-tree-at", "4.4", file(tree).string(), "--data-dir",
                        file(data).string()},
                       file("output.txt"));
    };
    ASSERT_EQ(session(file("touches.txt").string(), "first.txt", "first-tree.txt", "data1"), 0) << output();
    const std::string first = readFile(file("first.txt"));
    const std::string header = "# seed 9; replay with: zandrel --headless --seed 9 --frames 270 --input ";
    // The first line names the recording's own path, so it differs between the two recordings and
    // is cut off before their events are compared.
    ASSERT_TRUE(first.starts_with(header + file("first.txt").string() + "\n")) << first;
    // On a menu screen the space bar is a key of the menus, not a tap; the menu keys are kept too.
    const std::string events = first.substr(first.find('\n') + 1);
    EXPECT_EQ(events,
              "2.500000 down 240 160 0\n2.600000 move 250 150 0\n2.700000 up 250 150 0\n3.000000 key space\n"
              "3.200000 key background\n3.500000 key foreground\n3.600000 down 100 50 2\n3.900000 up 100 50 2\n"
              "4.000000 key tab\n4.100000 key right\n");
    // Shows that the tab and right keys had an effect, so comparing the two trees at the end
    // covers the focus as well.
    EXPECT_NE(readFile(file("first-tree.txt")).find(" focused\n"), std::string::npos);

    // The first recording is now the input, and this run is recorded in turn: replaying must give
    // back the same events and the same tree.
    ASSERT_EQ(session(file("first.txt").string(), "second.txt", "second-tree.txt", "data2"), 0) << output();
    const std::string second = readFile(file("second.txt"));
    EXPECT_EQ(second.substr(second.find('\n') + 1), events);
    EXPECT_EQ(readFile(file("second-tree.txt")), readFile(file("first-tree.txt")));
}

// The data folder's files are the game's own: a link there, to a file of the player's elsewhere, is
// refused in one line each and the run goes on with its progress in memory, leaving that file be.
TEST_F(HeadlessRunTest, LinksInTheDataFolderAreNotFollowed) {
    ZD_SKIP_ON_WINDOWS(zdtest::kNoSymlinksOnWindows);
    ASSERT_FALSE(folder.path().empty());
    const std::filesystem::path data = file("data");
    const std::filesystem::path theirs = file("theirs.txt");
    const std::string bytes = "the player's own notes\n";
    const auto mode = std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                      std::filesystem::perms::group_read | std::filesystem::perms::others_read;
    std::ofstream(theirs, std::ios::binary) << bytes;
    // Sets the permissions explicitly, as those of a new file depend on the umask, so that the
    // comparison at the end has a known value.
    std::filesystem::permissions(theirs, mode);
    std::filesystem::create_directory(data);
    // The links are in place before the game starts, so it meets them where it would otherwise
    // create its own files.
    for (const char* name : {"zandrel.db", "key_values.txt"}) std::filesystem::create_symlink(theirs, data / name);

    const int status = runGame({"--headless", "--frames", "30", "--data-dir", data.string()}, file("output.txt"));
    // Unlike a recording that cannot be written, refused links do not fail the run.
    EXPECT_EQ(status, 0) << output();
    EXPECT_NE(output().find("ran 30 frames"), std::string::npos) << output();
    EXPECT_NE(output().find("zandrel.db is a symbolic link, which is not followed\n"), std::string::npos) << output();
    EXPECT_NE(output().find("key_values.txt is a symbolic link, which is not followed; changes stay in memory\n"),
              std::string::npos)
        << output();
    EXPECT_NE(output().find("progress of this run will not be saved"), std::string::npos) << output();
    EXPECT_EQ(readFile(theirs), bytes);
    // The mask keeps just the read, write and execute bits, the ones `mode` is made of.
    EXPECT_EQ(std::filesystem::status(theirs).permissions() & std::filesystem::perms::all, mode);
    // is_symlink looks at the link itself and not at its target. Replacing a link with a new
    // regular file would leave the player's file intact and pass the checks above, but not this
    // one.
    for (const char* name : {"zandrel.db", "key_values.txt"}) EXPECT_TRUE(std::filesystem::is_symlink(data / name));
}

}  // namespace
