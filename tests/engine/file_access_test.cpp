/*
 * Tests how engine::FileAccess turns a relative name into a file under an ordered list of root
 * folders, and which names it refuses. The fixture builds a scratch tree with two roots and a
 * third folder beside them, so the text a test reads tells which folder answered. Lookups are
 * remembered until the roots change, so the order of writing files, looking them up and changing
 * roots matters in the later tests. A plain miss is silent and a refusal is logged, which is why
 * several tests capture the log around their calls.
 */
#include "engine/services/file_access.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/scratch_dir.h"
#include "tests/support/log_capture.h"
#include "tests/support/windows_skips.h"

namespace {

namespace fs = std::filesystem;
using zdtest::LogCapture;
using zdtest::ScratchDir;

constexpr std::string_view kRefusal = "FileAccess: refusing path outside the resources: ";

class FileAccessTest : public ::testing::Test {
protected:
    FileAccessTest() {
        // Both roots hold a shared.txt with different text, so root order shows in what is read.
        // The `outside` folder is never made a root.
        dir.write("first/shared.txt", "first");
        dir.write("first/sub/only-first.txt", "sub");
        dir.write("second/shared.txt", "second");
        dir.write("second/only-second.txt", "2");
        dir.write("outside/secret.txt", "secret");
        files.setSearchPaths({(dir / "first").string(), (dir / "second").string()});
    }

    ScratchDir dir;
    engine::FileAccess files;
};

TEST_F(FileAccessTest, FindsInRootOrderAndReportsMissesQuietly) {
    LogCapture log;
    EXPECT_EQ(files.fullPathForFilename("shared.txt"), dir.named("first/shared.txt"));
    EXPECT_EQ(files.fullPathForFilename("only-second.txt"), dir.named("second/only-second.txt"));
    EXPECT_EQ(files.fullPathForFilename("sub/only-first.txt"), dir.named("first/sub/only-first.txt"));
    // A leading "./" makes no difference: the path comes out the same as for the name without it.
    EXPECT_EQ(files.fullPathForFilename("./sub/only-first.txt"), dir.named("first/sub/only-first.txt"));
    EXPECT_TRUE(files.isFileExist("only-second.txt"));

    // No such file, a folder and an empty name are all plain misses: an empty path and no log
    // line.
    EXPECT_EQ(files.fullPathForFilename("missing.txt"), "");
    EXPECT_EQ(files.fullPathForFilename("sub"), "") << "a folder is not a file";
    EXPECT_EQ(files.fullPathForFilename(""), "");
    EXPECT_FALSE(files.isFileExist("missing.txt"));
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(FileAccessTest, RefusesNamesThatLeaveTheRoots) {
    const std::string absoluteInside = (dir / "first/shared.txt").string();
    // The form of a name counts, not only where it leads: the absolute path and
    // "sub/../shared.txt" both point at first/shared.txt and are still refused. The explicit
    // length 13 keeps the NUL and the "/x" behind it in the last name.
    std::vector<std::string> cases = {
        "/etc/passwd",
        absoluteInside,
        "../outside/secret.txt",
        "sub/../shared.txt",
        "..",
        std::string("shared.txt\0/x", 13),
    };
#ifndef _WIN32  // links need an administrator on Windows
    fs::create_symlink(dir / "outside/secret.txt", dir / "first/link-out.txt");
    // Here the link is a folder in the middle of the name, so looking at the last component alone
    // would not catch it.
    fs::create_directory_symlink(dir / "outside", dir / "second/dir-out");
    cases.insert(cases.end(), {"link-out.txt", "dir-out/secret.txt"});
#endif
    for (const std::string& name : cases) {
        SCOPED_TRACE(name);
        // Captured anew for each name, so the two lines counted below come from this name's two
        // lookups.
        LogCapture log;
        EXPECT_EQ(files.fullPathForFilename(name), "");
        EXPECT_EQ(files.readFile(name), std::nullopt);
        engine::flushLog();  // the second line may repeat the first
        ASSERT_EQ(log.lines.size(), 2u) << "one line per refused lookup";
        // With position 0, rfind can match only at the start, so this asks whether the line begins
        // with the refusal text.
        EXPECT_EQ(log.lines[0].rfind(kRefusal, 0), 0u) << log.lines[0];
    }
}

TEST_F(FileAccessTest, FollowsSymlinksThatStayInsideTheRoots) {
    ZD_SKIP_ON_WINDOWS(zdtest::kNoSymlinksOnWindows);
    // The link sits in the first root and points into the second: crossing between roots is
    // allowed.
    fs::create_symlink(dir / "second/only-second.txt", dir / "first/alias.txt");
    LogCapture log;
    EXPECT_EQ(files.readFile("alias.txt"), "2");
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(FileAccessTest, ReadsWholeFilesByteForByte) {
    // The explicit length keeps the NUL from ending the string early; the CR, LF and 0xff bytes
    // would show any text conversion.
    const std::string bytes("a\0b\r\n\xff\x01 end", 10);
    dir.write("second/blob.bin", bytes);
    EXPECT_EQ(files.readFile("blob.bin"), bytes);
    dir.write("second/empty.bin", "");
    // An empty file reads as an empty string and a missing one as nullopt, so callers can tell
    // them apart.
    EXPECT_EQ(files.readFile("empty.bin"), "");
    EXPECT_EQ(files.readFile("missing.bin"), std::nullopt);
}

TEST_F(FileAccessTest, AddSearchPathKeepsOrderAndSkipsDuplicates) {
    const std::string third = (dir / "third").string();
    dir.write("third/shared.txt", "third");
    files.addSearchPath(third);
    // Already the first root, so the list stays at three and its place does not change.
    files.addSearchPath((dir / "first").string());
    ASSERT_EQ(files.searchPaths().size(), 3u);
    EXPECT_EQ(files.readFile("shared.txt"), "first");

    files.setSearchPaths({(dir / "second").string()});
    // With true the new root goes to the front, so its shared.txt now wins over the second root's.
    files.addSearchPath(third, true);
    EXPECT_EQ(files.searchPaths().front(), third);
    EXPECT_EQ(files.readFile("shared.txt"), "third");
}

TEST_F(FileAccessTest, RemembersLookupsOnlyUntilTheRootsChange) {
    // A miss is remembered: a file added afterwards stays unseen until the roots are set again.
    EXPECT_FALSE(files.isFileExist("late.txt"));
    dir.write("first/late.txt", "late");
    EXPECT_FALSE(files.isFileExist("late.txt"));
    // Setting the very same roots is enough to drop what was remembered.
    files.setSearchPaths(files.searchPaths());
    EXPECT_EQ(files.readFile("late.txt"), "late");

    // A hit must not outlive a change of roots, whichever way they change.
    EXPECT_EQ(files.readFile("shared.txt"), "first");
    files.setSearchPaths({(dir / "second").string()});
    EXPECT_EQ(files.readFile("shared.txt"), "second");
    EXPECT_EQ(files.fullPathForFilename("sub/only-first.txt"), "");
    // The miss just recorded for sub/only-first.txt must go as well, or the last check would still
    // get an empty path.
    files.addSearchPath((dir / "first").string(), true);
    EXPECT_EQ(files.readFile("shared.txt"), "first");
    EXPECT_EQ(files.fullPathForFilename("sub/only-first.txt"), dir.named("first/sub/only-first.txt"));
}

TEST_F(FileAccessTest, ChecksARememberedFileAgainBeforeReadingIt) {
    ASSERT_EQ(files.readFile("only-second.txt"), "2");

#ifndef _WIN32  // links need an administrator on Windows
    // Swapped for a symlink leaving the roots after it was found: refused, not followed.
    fs::remove(dir / "second/only-second.txt");
    fs::create_symlink(dir / "outside/secret.txt", dir / "second/only-second.txt");
    {
        LogCapture log;
        EXPECT_EQ(files.readFile("only-second.txt"), std::nullopt);
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_EQ(log.lines[0].rfind(kRefusal, 0), 0u) << log.lines[0];
    }
#endif

    // Removed after it was found: read as a miss, quietly, like a file that was never there.
    ASSERT_EQ(files.readFile("sub/only-first.txt"), "sub");
    // The earlier read left a remembered hit, which must now turn into a miss for both calls
    // below.
    fs::remove(dir / "first/sub/only-first.txt");
    LogCapture log;
    EXPECT_EQ(files.readFile("sub/only-first.txt"), std::nullopt);
    EXPECT_FALSE(files.isFileExist("sub/only-first.txt"));
    EXPECT_TRUE(log.lines.empty());
}

TEST(DirectoryOf, KeepsEverythingUpToTheLastSlash) {
    // The slash is kept, and a name without one gives an empty string, so the result can be put
    // straight in front of another file name.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"ui/home.ccb", "ui/"}, {"a/b/c.png", "a/b/"}, {"plain.png", ""}, {"", ""}, {"/abs", "/"}, {"dir/", "dir/"},
    };
    for (const auto& [path, directory] : cases) EXPECT_EQ(engine::directoryOf(path), directory) << path;
}

}  // namespace
