// The content generator is deterministic: a second run writes exactly the bytes the build wrote.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/scratch_dir.h"
#include "tests/support/shell_quote.h"
#include "tests/support/windows_skips.h"

namespace fs = std::filesystem;

namespace {

std::string readAll(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The build puts the generator in its tools folder, beside the resource folder it writes.
fs::path generator() { return fs::path(ZD_RESOURCES_DIR).parent_path() / "tools" / "zdcontent"; }

// Runs the built generator as a separate process through the shell and judges it by its exit
// status and the files it leaves.
class Generator : public ::testing::Test {
protected:
    void SetUp() override { ZD_SKIP_ON_WINDOWS(zdtest::kNativeToolOnWindows); }
    int run(const std::string& arguments) {
        // The arguments go into the command as given, so callers quote their own paths. Output is
        // discarded; the result is the raw status from std::system, which is only compared with 0.
        const std::string command = zdtest::shellQuoted(generator().string()) + " " + arguments + " > /dev/null 2>&1";
        return std::system(command.c_str());
    }

    zdtest::ScratchDir scratch;
    // Must stay declared after scratch, since members are initialised in that order and this one
    // uses it.
    fs::path folder = scratch / "content";  // absent until the generator writes it
};

}  // namespace

TEST_F(Generator, ASecondRunWritesTheSameBytesAsTheBuild) {
    ASSERT_TRUE(fs::is_regular_file(generator())) << generator();
    const fs::path assets = fs::path(ZD_TEST_DATA_DIR) / ".." / "assets";
    ASSERT_EQ(run("--out " + zdtest::shellQuoted(folder.string()) + " --assets " + zdtest::shellQuoted(assets.string())),
              0);
    // Each fresh file is looked up under the same relative path in the build's folder. The count
    // keeps an empty or nearly empty output from passing with little compared.
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        const fs::path relative = fs::relative(entry.path(), folder);
        SCOPED_TRACE(relative.string());
        const fs::path built = fs::path(ZD_RESOURCES_DIR) / relative;
        ASSERT_TRUE(fs::is_regular_file(built));
        // Compares inside EXPECT_TRUE so that a difference doesn't print two whole binary files.
        EXPECT_TRUE(readAll(entry.path()) == readAll(built)) << "differs from the build's copy";
        ++files;
    }
    EXPECT_GT(files, 100);
}

TEST_F(Generator, RefusesUnknownArgumentsAndAMissingAssetsFolder) {
    EXPECT_NE(run("--frobnicate"), 0);
    EXPECT_NE(run(""), 0);
    // The content folder itself is never created in this test, so a folder inside it can't exist
    // either.
    EXPECT_NE(run("--out " + zdtest::shellQuoted(folder.string()) + " --assets " +
                  zdtest::shellQuoted((folder / "no_such_folder").string())), 0);
}
