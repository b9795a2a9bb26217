// The line reader gives what the reader it replaced gave: the same printed trees and as many
// objects, dictionaries and arrays, on the level files of the tests and the fuzz seeds.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "levels/lh_array.h"
#include "levels/lh_dictionary.h"
#include "tests/support/previous_plist_line_reader.h"

namespace {

namespace fs = std::filesystem;
using zdtest::previous::readingOf;

// Binary mode keeps carriage returns and other bytes as they are on disk, since line endings are
// part of what the readers must agree on. A file that cannot be opened gives an empty string.
std::string contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Looks at the folder itself, not its subfolders, and throws when the folder does not exist. The
// order of the result is whatever the file system gives, so nothing may depend on it.
std::vector<fs::path> filesIn(const fs::path& folder) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.is_regular_file() && entry.path().extension() != ".png") files.push_back(entry.path());
    }
    return files;
}

TEST(PlistReaderAsBefore, LevelFilesAndFuzzSeedsReadTheSame) {
    // `parent_path` drops the last component, so the macro must name a direct child of the source
    // root, without a trailing slash.
    const fs::path source = fs::path(ZD_TEST_DATA_DIR).parent_path();
    std::vector<fs::path> files = filesIn(source / "tests/levels/fixtures");
    for (const char* corpus : {"fuzz/corpus/lh_dictionary", "fuzz/corpus/plist_lines_differential"}) {
        const std::vector<fs::path> seeds = filesIn(source / corpus);
        files.insert(files.end(), seeds.begin(), seeds.end());
    }
    // Guards against a comparison that passes because hardly any files were found.
    ASSERT_GT(files.size(), 10u);
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.string());
        const std::string text = contents(file);
        const auto dictionary = readingOf<levels::LHDictionary>(text, false);
        EXPECT_EQ(dictionary, readingOf<levels::LHDictionary>(text, true));
        // The same text is also read as an array, whatever its root is, because the two types have
        // separate entry points. The flag selects the reader.
        EXPECT_EQ(readingOf<levels::LHArray>(text, false), readingOf<levels::LHArray>(text, true));
    }
}

TEST(PlistReaderAsBefore, QuirkTextsReadTheSame) {
    // Each line a separate case would hide what the combinations do; these mix them.
    const std::vector<std::string> texts = {
        "",
        "\n\n",
        "</dict>\n<key>a</key>\n<integer>1</integer>\n</dict>\n</dict>\n<dict>\n<key>b</key>\n<true/>\n</dict>\n",
        "<dict>\n<key>a</key>\n<array>\n<key>k</key>\n<string>s</string>\n</dict>\n</dict>\n",
        "<dict>\n<key>a</key>\n<dict>\n<key>b</key>\n<dict>\n<integer>1</integer>\n",
        "<dict><key>x</key></dict>\n<dict>\n<key>y</key><integer>2</integer>\n</array>\n",
        "<array>\n<dict>\n</array>\n<dict>\n<key>z</key>\n</dict>\n</dict>\n<real>3</real>\n</array>\n",
        "<dict>\n<key>k</key>\n<dict/>\n<key>k</key>\n<array/>\n<key>k</key>\n<string>last</string>\n</dict>",
    };
    // The mixes cover unbalanced closing tags, containers left open, several elements on one line
    // and a repeated key.
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        EXPECT_EQ(readingOf<levels::LHDictionary>(text, false), readingOf<levels::LHDictionary>(text, true));
        EXPECT_EQ(readingOf<levels::LHArray>(text, false), readingOf<levels::LHArray>(text, true));
    }
}

}  // namespace
