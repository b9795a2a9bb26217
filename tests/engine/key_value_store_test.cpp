/*
 * Covers a settings store that keeps values in memory and writes them to a text file on flush. The
 * file has a header line followed by key=value lines with escapes. Most tests write with one store
 * and read with a second one, so what they see must have come from disk. Failures are part of the
 * contract: a failed write keeps the changes pending, and an unreadable file is renamed aside so
 * the store can start empty without destroying data.
 */
#include "engine/services/key_value_store.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/support/scratch_dir.h"
#include "tests/support/log_capture.h"

namespace {

namespace fs = std::filesystem;
using engine::KeyValueStore;
using zdtest::LogCapture;
using zdtest::ScratchDir;

// Binary mode keeps line endings as they are on disk. A missing file gives an empty string, just
// like an empty one.
std::string contentsOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Directory iteration has no defined order, so the names are sorted to allow comparison with a
// fixed list.
std::vector<std::string> entriesOf(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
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
    // The whole text has to be a number: "12.7" read as an integer gives the default, not 12.
    store.setStringForKey("partial", "12.7");
    EXPECT_EQ(store.getIntegerForKey("word", -1), -1);
    EXPECT_EQ(store.getIntegerForKey("partial", -1), -1);
    EXPECT_TRUE(store.getBoolForKey("word", true));
    EXPECT_EQ(store.getDoubleForKey("word", 3.0), 3.0);

    store.setIntegerForKey("one", 1);
    EXPECT_TRUE(store.getBoolForKey("one"));
    store.setBoolForKey("flag", true);
    EXPECT_EQ(store.getStringForKey("flag"), "true");
}

TEST(KeyValueStore, ValuesSurviveAFlushAndReopen) {
    ScratchDir dir;
    const std::string file = (dir / "settings.kv").string();
    // Holds the characters that would break a line-based key=value format: the separator, the
    // escape character, line breaks and a zero byte. It serves as key and as value, so both sides
    // must be escaped. The length is explicit because the zero byte would end a plain literal.
    const std::string awkward("a=b\\c\nd\re\0f\x7f\xc3\xa9 end ", 17);
    {
        KeyValueStore store;
        store.open(file);
        store.setBoolForKey("SETTING_SOUND_ENABLED", false);
        store.setBoolForKey("HAS_ENABLED_GAMECENTER", true);
        // The smallest 32-bit int, spelled as a subtraction because 2147483648 does not fit an int
        // literal.
        store.setIntegerForKey("AIRPLANE_LOCKED_3", -2147483647 - 1);
        store.setFloatForKey("float", 0.1f);
        store.setDoubleForKey("double", 1.0 / 3.0);
        store.setStringForKey(awkward, awkward);
        store.setStringForKey("empty", "");
        store.flush();
    }
    KeyValueStore reopened;
    reopened.open(file);
    // The default is the opposite of the stored value, so a lost entry cannot pass unnoticed.
    EXPECT_FALSE(reopened.getBoolForKey("SETTING_SOUND_ENABLED", true));
    EXPECT_TRUE(reopened.getBoolForKey("HAS_ENABLED_GAMECENTER"));
    EXPECT_EQ(reopened.getIntegerForKey("AIRPLANE_LOCKED_3"), -2147483647 - 1);
    // Exact comparison on purpose: the text in the file must carry enough digits to restore the
    // same float and double.
    EXPECT_EQ(reopened.getFloatForKey("float"), 0.1f);
    EXPECT_EQ(reopened.getDoubleForKey("double"), 1.0 / 3.0);
    EXPECT_EQ(reopened.getStringForKey(awkward), awkward);
    EXPECT_EQ(reopened.getStringForKey("empty", "default"), "");
    EXPECT_EQ(entriesOf(dir.path()), std::vector<std::string>{"settings.kv"}) << "no temp file left behind";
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
    // A hard link names the same file data. Writing in place would change both names; putting a
    // new file under the old name leaves this one with the earlier contents.
    EXPECT_EQ(contentsOf(dir / "held-open"), before);
    KeyValueStore reopened;
    reopened.open(file.string());
    EXPECT_EQ(reopened.getIntegerForKey("BEST"), 2);
}

TEST(KeyValueStore, AFailedFlushIsLoggedAndRetried) {
    ScratchDir dir;
    // The parent folder does not exist yet, which is what makes the first flush fail.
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
    // No value is set in between, so this writes something just because the failed flush left its
    // changes pending.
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
    store.open((dir / "second.kv").string());
    // The second file does not exist, so the store starts empty and the value from the first file
    // does not carry over.
    EXPECT_EQ(store.getIntegerForKey("k"), 0);
    KeyValueStore reopened;
    reopened.open(first);
    EXPECT_EQ(reopened.getIntegerForKey("k"), 6);
}

TEST(KeyValueStore, ABrokenFileIsKeptAsideAndTheStoreStartsEmpty) {
    const std::string valid = "zandrel-key-value 1\nBEST=10\n";
    // "Empty" counts as broken because the header is missing, unlike a file that does not exist.
    // "Cut short" drops the final newline: a last line of BEST=10 could be the start of BEST=100,
    // so an unterminated line is not accepted.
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
        {
            LogCapture log;
            store.open(file.string());
            ASSERT_EQ(log.lines.size(), 1u);
            EXPECT_NE(log.lines[0].find("settings.kv.corrupt"), std::string::npos) << log.lines[0];
        }
        // Nothing is salvaged, not even the readable BEST=10 of the file that was cut short.
        EXPECT_EQ(store.getIntegerForKey("BEST", -1), -1);
        EXPECT_EQ(contentsOf(dir / "settings.kv.corrupt"), bytes);

        store.setIntegerForKey("BEST", 3);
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
    // With the plain name taken, a number is appended, so each broken file keeps its own copy.
    EXPECT_EQ(contentsOf(dir / "settings.kv.corrupt.1"), "second");
    // The file was moved, not copied, and opening does not write a fresh one in its place.
    EXPECT_FALSE(fs::exists(file));
}

TEST(KeyValueStore, AnUnreadablePathIsKeptAsideToo) {
    ScratchDir dir;
    // A folder under the file's name cannot be read as a store. Renaming it frees the path, so the
    // later flush can create a regular file there.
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

TEST(KeyValueStore, AMissingFileIsAnEmptyStoreWithoutComplaint) {
    ScratchDir dir;
    LogCapture log;
    KeyValueStore store;
    store.open((dir / "new.kv").string());
    EXPECT_EQ(store.getIntegerForKey("k", 9), 9);
    EXPECT_TRUE(log.lines.empty());
    store.flush();
    EXPECT_FALSE(fs::exists(dir / "new.kv")) << "nothing changed, nothing written";
}

}  // namespace
