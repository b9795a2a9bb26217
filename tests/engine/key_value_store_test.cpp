/*
 * Tests engine::KeyValueStore, which keeps typed values in memory and saves them to one file when
 * flushed or when another file is opened. Tests of saving mostly write through one store and read
 * back through a second one opened on the same path, so the values must have gone through the
 * file. The rest put something unusable at the path, such as damaged text, a folder, a FIFO or a
 * link, and check what is logged, what is left on disk and whether the store still works. Each
 * test that needs files has its own ScratchDir, so exact folder listings can be compared.
 */
#include "engine/services/key_value_store.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <vector>

#include "engine/core/native_files.h"
#include "engine/services/file_access.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/log_capture.h"
#include "tests/support/windows_skips.h"

namespace {

namespace fs = std::filesystem;
using engine::KeyValueStore;
using zdtest::LogCapture;
using zdtest::ScratchDir;

// Binary mode keeps Windows from translating line ends, so comparisons are byte for byte. A file
// that cannot be opened gives an empty string, not an error.
std::string contentsOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

std::vector<std::string> entriesOf(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    // Directory iteration has no set order, so the names are sorted to compare with a fixed list.
    std::sort(names.begin(), names.end());
    return names;
}

// The lines logged while `store` opens `file`.
std::vector<std::string> linesOfOpening(KeyValueStore& store, const fs::path& file) {
    LogCapture log;
    store.open(file.string());
    // The lines are copied out before the capture ends with this scope.
    return log.lines;
}

TEST(KeyValueStore, MissingKeysAndOtherTypesGiveTheDefault) {
    KeyValueStore store;
    EXPECT_FALSE(store.getBoolForKey("HAS_PUBLISHED_FACEBOOK"));
    EXPECT_TRUE(store.getBoolForKey("HAS_PUBLISHED_FACEBOOK", true));
    EXPECT_EQ(store.getIntegerForKey("n", 7), 7);
    EXPECT_EQ(store.getFloatForKey("f", 1.5f), 1.5f);
    EXPECT_EQ(store.getDoubleForKey("d", 2.25), 2.25);
    EXPECT_EQ(store.getStringForKey("s", "none"), "none");

    store.setStringForKey("word", "abc");
    store.setStringForKey("partial", "12.7");
    EXPECT_EQ(store.getIntegerForKey("word", -1), -1);
    // A number must take up the whole text: "12.7" read as an integer gives the default -1, not
    // 12.
    EXPECT_EQ(store.getIntegerForKey("partial", -1), -1);
    EXPECT_TRUE(store.getBoolForKey("word", true));
    EXPECT_EQ(store.getDoubleForKey("word", 3.0), 3.0);

    store.setIntegerForKey("one", 1);
    // Types are not kept apart: an integer 1 reads as true, and a stored bool reads back as the
    // text "true".
    EXPECT_TRUE(store.getBoolForKey("one"));
    store.setBoolForKey("flag", true);
    EXPECT_EQ(store.getStringForKey("flag"), "true");
}

TEST(KeyValueStore, ValuesSurviveAFlushAndReopen) {
    ScratchDir dir;
    const std::string file = (dir / "settings.kv").string();
    // Used as key and value alike, this holds the characters the file format itself needs, '=',
    // backslash and newline, along with CR, NUL, 0x7f and a two-byte UTF-8 letter. The length 17
    // is given because the NUL would otherwise end the string.
    const std::string awkward("a=b\\c\nd\re\0f\x7f\xc3\xa9 end ", 17);
    {
        KeyValueStore store;
        store.open(file);
        store.setBoolForKey("SETTING_SOUND_ENABLED", false);
        store.setBoolForKey("HAS_ENABLED_GAMECENTER", true);
        // The smallest 32-bit int, written as a subtraction because 2147483648 does not fit an
        // int.
        store.setIntegerForKey("AIRPLANE_LOCKED_3", -2147483647 - 1);
        store.setFloatForKey("float", 0.1f);
        store.setDoubleForKey("double", 1.0 / 3.0);
        store.setStringForKey(awkward, awkward);
        store.setStringForKey("empty", "");
        store.flush();
    }
    KeyValueStore reopened;
    reopened.open(file);
    EXPECT_FALSE(reopened.getBoolForKey("SETTING_SOUND_ENABLED", true));
    EXPECT_TRUE(reopened.getBoolForKey("HAS_ENABLED_GAMECENTER"));
    EXPECT_EQ(reopened.getIntegerForKey("AIRPLANE_LOCKED_3"), -2147483647 - 1);
    EXPECT_EQ(reopened.getFloatForKey("float"), 0.1f);
    EXPECT_EQ(reopened.getDoubleForKey("double"), 1.0 / 3.0);
    EXPECT_EQ(reopened.getStringForKey(awkward), awkward);
    // An empty string is a stored value, so the default is not used.
    EXPECT_EQ(reopened.getStringForKey("empty", "default"), "");
    EXPECT_EQ(entriesOf(dir.path()), std::vector<std::string>{"settings.kv"}) << "no temp file left behind";
}

// A path is UTF-8 text: a folder named beyond ASCII (a player's name, on Windows too, where the
// system's own paths are wide characters) holds the store as any other.
TEST(KeyValueStore, AFolderNamedBeyondAsciiHoldsTheStore) {
    ScratchDir dir;
    const std::string folder = dir.named("dados-\xc3\xa7\xc3\xa3o");
    // File system calls made by the test go through pathFromText, since on Windows a path built
    // from a plain char string is read in the system code page, not as UTF-8. The store gets the
    // UTF-8 text itself.
    fs::create_directory(engine::pathFromText(folder));
    const std::string file = folder + "/settings.kv";
    for (const int best : {1, 2}) {  // the second save replaces the first
        KeyValueStore store;
        store.open(file);
        store.setIntegerForKey("BEST", best);
        store.flush();
        KeyValueStore reopened;
        reopened.open(file);
        EXPECT_EQ(reopened.getIntegerForKey("BEST"), best);
    }
    EXPECT_EQ(entriesOf(engine::pathFromText(folder)), std::vector<std::string>{"settings.kv"});
}

TEST(KeyValueStore, FlushReplacesTheFileInsteadOfRewritingIt) {
    ScratchDir dir;
    const fs::path file = dir / "settings.kv";
    KeyValueStore store;
    store.open(file.string());
    store.setIntegerForKey("BEST", 1);
    store.flush();
    const std::string before = contentsOf(file);
    // A reader holding the old file keeps seeing a complete old store while the new one is written.
    fs::create_hard_link(file, dir / "held-open");

    store.setIntegerForKey("BEST", 2);
    store.flush();
    EXPECT_EQ(contentsOf(dir / "held-open"), before);
    KeyValueStore reopened;
    reopened.open(file.string());
    EXPECT_EQ(reopened.getIntegerForKey("BEST"), 2);
}

TEST(KeyValueStore, AFailedFlushIsLoggedAndRetried) {
    ScratchDir dir;
    // The folder `later` does not exist yet, and the store does not create it, so the first flush
    // has to fail.
    const fs::path file = dir / "later" / "settings.kv";
    KeyValueStore store;
    store.open(file.string());
    store.setIntegerForKey("MISSIONS", 4);
    {
        LogCapture log;
        store.flush();
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_NE(log.lines[0].find("cannot write"), std::string::npos) << log.lines[0];
    }
    fs::create_directory(dir / "later");
    // Nothing is set between the two flushes, so this one writes only if the failed one left the
    // change marked as pending.
    store.flush();
    KeyValueStore reopened;
    reopened.open(file.string());
    EXPECT_EQ(reopened.getIntegerForKey("MISSIONS"), 4);
}

TEST(KeyValueStore, WithoutAFileNothingIsWritten) {
    ScratchDir dir;
    KeyValueStore store;
    store.setIntegerForKey("k", 5);
    store.flush();
    EXPECT_EQ(store.getIntegerForKey("k"), 5);

    // Opening another file saves pending changes to the previous one first.
    const std::string first = (dir / "first.kv").string();
    store.open(first);
    store.setIntegerForKey("k", 6);
    // No flush comes before this: opening the second file is what saves k=6 to the first. The
    // second file does not exist, so the store then holds no k and the check below gets the
    // default 0.
    store.open((dir / "second.kv").string());
    EXPECT_EQ(store.getIntegerForKey("k"), 0);
    KeyValueStore reopened;
    reopened.open(first);
    EXPECT_EQ(reopened.getIntegerForKey("k"), 6);
}

TEST(KeyValueStore, ABrokenFileIsKeptAsideAndTheStoreStartsEmpty) {
    const std::string valid = "zandrel-key-value 1\nBEST=10\n";
    const std::pair<const char*, std::string> cases[] = {
        {"garbage", "\x89PNG\r\n\x1a\n binary"},
        {"empty", ""},
        {"cut short", valid.substr(0, valid.size() - 1)},
        {"entry without '='", "zandrel-key-value 1\nBEST\n"},
        {"bad escape", "zandrel-key-value 1\nBEST=\\q\n"},
    };
    for (const auto& [what, bytes] : cases) {
        SCOPED_TRACE(what);
        ScratchDir dir;
        const fs::path file = dir.write("settings.kv", bytes);
        KeyValueStore store;
        const auto lines = linesOfOpening(store, file);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find("settings.kv.corrupt"), std::string::npos) << lines[0];
        // The default -1 shows that nothing was loaded, not even from the files whose header is
        // good.
        EXPECT_EQ(store.getIntegerForKey("BEST", -1), -1);
        EXPECT_EQ(contentsOf(dir / "settings.kv.corrupt"), bytes);

        store.setIntegerForKey("BEST", 3);
        // The path is free after the move, so this writes a new settings.kv beside the kept copy.
        store.flush();
        EXPECT_EQ(contentsOf(dir / "settings.kv.corrupt"), bytes) << "the broken copy is never overwritten";
    }
}

TEST(KeyValueStore, EarlierBrokenCopiesAreNotOverwritten) {
    ScratchDir dir;
    dir.write("settings.kv.corrupt", "first");
    const fs::path file = dir.write("settings.kv", "second");
    LogCapture log;
    KeyValueStore store;
    store.open(file.string());
    EXPECT_EQ(contentsOf(dir / "settings.kv.corrupt"), "first");
    // The plain name is taken, so the copy gets a number. The broken file is moved, not copied,
    // and the original path ends up empty.
    EXPECT_EQ(contentsOf(dir / "settings.kv.corrupt.1"), "second");
    EXPECT_FALSE(fs::exists(file));
}

TEST(KeyValueStore, AnUnreadablePathIsKeptAsideToo) {
    ScratchDir dir;
    // A folder stands where the file should be. It is moved aside whole, which lets the flush
    // below create a regular file under that name.
    fs::create_directory(dir / "settings.kv");
    LogCapture log;
    KeyValueStore store;
    store.open((dir / "settings.kv").string());
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_TRUE(fs::is_directory(dir / "settings.kv.corrupt"));
    store.setBoolForKey("b", true);
    store.flush();
    EXPECT_TRUE(fs::is_regular_file(dir / "settings.kv"));
}

// A store file of `size` bytes that would parse: the header and one long entry.
std::string storeOfSize(std::size_t size) {
    // These 24 characters and the closing newline make 25 that are not value: a size of 100 gives
    // 75 times 'x'. A size under 25 would wrap the unsigned subtraction.
    const std::string head = "zandrel-key-value 1\nBIG=";
    return head + std::string(size - head.size() - 1, 'x') + "\n";
}

// What is not a store file is refused before it is read: a FIFO would hold start-up for good and a
// runaway file take all the memory. It is kept aside in one line, as a damaged file is.
TEST(KeyValueStore, AFifoOrAFileOverTheBoundIsKeptAsideUnread) {
    // `make` puts the unusable thing at the given path, and `reason` is the text the log line must
    // contain.
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> make;
        const char* reason;
    };
    std::vector<Case> cases = {
        {"one byte over the bound",
         [](const fs::path& file) {
             // The temporary stream closes at the end of this statement, so the file is complete
             // before the store opens it.
             std::ofstream(file, std::ios::binary) << storeOfSize(engine::kMaxRegularFileBytes + 1);
         },
         "(larger than 16 MB)"},
    };
#ifndef _WIN32  // Windows has no FIFOs
    cases.push_back(
        {"fifo", [](const fs::path& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); }, "(not a regular file)"});
#endif
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchDir dir;
        const fs::path file = dir / "settings.kv";
        c.make(file);
        // Taken without opening the file, since opening a FIFO for reading waits for a writer.
        const fs::file_status before = fs::symlink_status(file);
        KeyValueStore store;
        const auto lines = linesOfOpening(store, file);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find(c.reason), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find("settings.kv.corrupt"), std::string::npos) << lines[0];
        EXPECT_EQ(store.getStringForKey("BIG", "none"), "none");
        // The same type as before shows the thing itself was renamed: a FIFO is still a FIFO, not
        // a file made from its contents.
        EXPECT_EQ(fs::symlink_status(dir / "settings.kv.corrupt").type(), before.type());
        store.setIntegerForKey("BEST", 3);
        store.flush();
        KeyValueStore reopened;
        reopened.open(file.string());
        EXPECT_EQ(reopened.getIntegerForKey("BEST"), 3);
    }
    // A file of exactly the bound is read.
    ScratchDir dir;
    const fs::path file = dir.write("settings.kv", storeOfSize(engine::kMaxRegularFileBytes));
    KeyValueStore store;
    EXPECT_TRUE(linesOfOpening(store, file).empty());
    // The 25 are the header line (20), "BIG=" (4) and the last newline (1).
    EXPECT_EQ(store.getStringForKey("BIG").size(), engine::kMaxRegularFileBytes - 25);
}

// A link is never followed, to read or to write: the file it points at, wherever it is, keeps its
// bytes and mode, the link stays, and the store keeps its changes in memory.
TEST(KeyValueStore, ALinkIsNotFollowedAndTheStoreStaysInMemory) {
    ZD_SKIP_ON_WINDOWS(zdtest::kNoSymlinksOnWindows);
    for (const bool dangling : {false, true}) {
        SCOPED_TRACE(dangling ? "dangling link" : "link to a file");
        ScratchDir dir;
        // A valid store on purpose: if the link were followed, BEST would read as 10 and not as
        // the default -1.
        const std::string theirs = "zandrel-key-value 1\nBEST=10\n";
        const fs::perms theirMode = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                    fs::perms::others_read;
        const fs::path outside = dir / "outside.kv";
        if (!dangling) {
            dir.write("outside.kv", theirs);
            // Set explicitly because the mode of a newly written file depends on the umask.
            fs::permissions(outside, theirMode);
        }
        fs::create_directory(dir / "data");
        const fs::path link = dir / "data" / "settings.kv";
        fs::create_symlink(outside, link);

        KeyValueStore store;
        const auto lines = linesOfOpening(store, link);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find("is a symbolic link"), std::string::npos) << lines[0];
        EXPECT_EQ(store.getIntegerForKey("BEST", -1), -1);
        store.setIntegerForKey("BEST", 3);
        // The open has already reported the link, so a flush that cannot save adds no second line.
        LogCapture quiet;
        store.flush();
        EXPECT_TRUE(quiet.lines.empty());
        EXPECT_EQ(store.getIntegerForKey("BEST"), 3);

        EXPECT_TRUE(fs::is_symlink(link));
        // Unlike a damaged file, the link is not moved to a .corrupt name, and no temp file is
        // left next to it.
        EXPECT_EQ(entriesOf(dir / "data"), std::vector<std::string>{"settings.kv"});
        if (dangling) {
            // Writing through a dangling link would have created its target.
            EXPECT_FALSE(fs::exists(fs::symlink_status(outside)));
        } else {
            EXPECT_EQ(contentsOf(outside), theirs);
            EXPECT_EQ(fs::status(outside).permissions() & fs::perms::all, theirMode);
        }
    }
}

// The data folder's name is the player's own text: its lines quote the path, control bytes and
// backslashes escaped, so the name reads back as it is.
TEST(KeyValueStore, ItsLinesQuoteThePath) {
    ZD_SKIP_ON_WINDOWS(zdtest::kNoSuchNamesOnWindows);
    ScratchDir dir;
    const fs::path file = dir.write("back\\slash\x1b[31m/settings.kv", "not a store");
    LogCapture log;
    KeyValueStore store;
    store.open(file.string());
    // Opening logged the first line, about the broken file. With the folder gone the flush fails
    // and logs the second, so both messages are checked for the quoted path.
    fs::remove_all(file.parent_path());
    store.setIntegerForKey("BEST", 3);
    store.flush();
    ASSERT_EQ(log.lines.size(), 2u);
    for (const std::string& line : log.lines) {
        // In the line itself the one backslash appears as two, and the escape byte as the four
        // characters \x1b.
        EXPECT_NE(line.find("back\\\\slash\\x1b[31m/settings.kv"), std::string::npos) << line;
    }
}

TEST(KeyValueStore, AMissingFileIsAnEmptyStoreWithoutComplaint) {
    ScratchDir dir;
    LogCapture log;
    KeyValueStore store;
    // A missing file is the normal first start, while an existing file of zero bytes counts as
    // broken in the test above.
    store.open((dir / "new.kv").string());
    EXPECT_EQ(store.getIntegerForKey("k", 9), 9);
    EXPECT_TRUE(log.lines.empty());
    store.flush();
    EXPECT_FALSE(fs::exists(dir / "new.kv")) << "nothing changed, nothing written";
}

}  // namespace
