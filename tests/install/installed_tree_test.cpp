// The build installed into a scratch prefix, as a package would put it, runs from there: it finds
// its libraries, its resources and its Java part from its own folder, not from the build folder.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/app_icon.h"
#include "engine/render/image_codec.h"
#include "tests/support/game_process.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/windows_skips.h"

namespace fs = std::filesystem;

namespace {

using zdtest::readFile;

// The file name stem shared by the desktop entry, the metainfo file and the theme icons, so the
// cases build those paths from it.
constexpr const char* kAppId = "com.quorvand.zandrel";

// One installation for all the cases: a cmake --install of this build.
class InstalledTree : public ::testing::Test {
protected:
    // Runs once, before the first case. It only records the status and the log; SetUp then checks
    // them for each case, so a failed install fails every case with the log shown.
    static void SetUpTestSuite() {
#ifdef _WIN32
        return;  // every case skips itself, below
#endif
        // Must come first: prefix(), game() and output() dereference this pointer.
        scratch_ = std::make_unique<zdtest::ScratchDir>();
        const fs::path log = *scratch_ / "install.txt";
        installStatus_ =
            zdtest::runProgram(ZD_CMAKE_COMMAND, {"--install", ZD_BUILD_DIR, "--prefix", prefix().string()}, log);
        installLog_ = readFile(log);
    }
    static void TearDownTestSuite() { scratch_.reset(); }

    void SetUp() override {
        ZD_SKIP_ON_WINDOWS(zdtest::kFhsTreeOnWindows);
        // A fatal failure in SetUp keeps the case's body from running on an incomplete tree.
        ASSERT_EQ(installStatus_, 0) << installLog_;
    }

    static fs::path prefix() { return *scratch_ / "prefix"; }
    static fs::path game() { return prefix() / "bin" / "zandrel"; }
    // One path for all cases, so a case reads it only after its own run of a program.
    static fs::path output() { return *scratch_ / "output.txt"; }

    // The one file below `folder` (relative to the prefix) named `name`.
    static fs::path findInstalled(const std::string& folder, const std::string& name) {
        // Searches at any depth, since the library may lie in a subfolder of lib. A missing folder
        // makes the iterator throw; a missing file gives an empty path.
        for (const auto& entry : fs::recursive_directory_iterator(prefix() / folder)) {
            if (entry.path().filename() == name) return entry.path();
        }
        return {};
    }

    static std::optional<engine::ImageHeader> pictureHeader(const fs::path& file) {
        return engine::readImageHeader(readFile(file));
    }

    static inline std::unique_ptr<zdtest::ScratchDir> scratch_;
    // Stays nonzero until an install has run, so SetUp cannot take "never installed" for success.
    static inline int installStatus_ = -1;
    static inline std::string installLog_;
};

TEST_F(InstalledTree, PutsEveryPartWhereDesktopsAndPackagersLook) {
    EXPECT_TRUE(fs::is_regular_file(game()));
    EXPECT_TRUE(fs::is_regular_file(prefix() / "share/zandrel/HomeLayer.ccb"));
    EXPECT_TRUE(fs::is_regular_file(prefix() / "share/zandrel/zd_background.plhs"));
    EXPECT_TRUE(fs::is_regular_file(prefix() / "share/applications" / (std::string(kAppId) + ".desktop")));
    EXPECT_TRUE(fs::is_regular_file(prefix() / "share/metainfo" / (std::string(kAppId) + ".metainfo.xml")));
    EXPECT_TRUE(fs::is_regular_file(prefix() / "share/doc/zandrel/copyright"));
    EXPECT_FALSE(findInstalled("lib", "libzd_engine.so").empty());
    // Checks both ways: the jar must be there in a build with Java and absent in one without.
    EXPECT_EQ(fs::is_regular_file(prefix() / "share/zandrel/java/zandrel_java.jar"), ZD_WITH_JAVA != 0);
    const std::string copyright = readFile(prefix() / "share/doc/zandrel/copyright");
    for (const char* part : {"MIT License", "The Zandrel project", "SDL2_mixer", "Box2D", "SQLite", "pugixml", "libpng",
                             "zlib", "stb_image", "Comfortaa", "Quicksand", "Dosis", "Liberation", "DejaVu"}) {
        EXPECT_NE(copyright.find(part), std::string::npos) << part;
    }
}

TEST_F(InstalledTree, HasTheIconInEveryThemeSizeAndForTheWindow) {
    for (const int side : {16, 22, 24, 32, 48, 64, 128, 256, 512}) {
        const std::string size = std::to_string(side) + "x" + std::to_string(side);
        const fs::path icon = prefix() / "share/icons/hicolor" / size / "apps" / (std::string(kAppId) + ".png");
        const auto header = pictureHeader(icon);
        // Fatal because the next lines dereference the header; the first missing or unreadable
        // size ends the case.
        ASSERT_TRUE(header) << size;
        EXPECT_EQ(header->width, side);
        EXPECT_EQ(header->height, side);
    }
    const auto window = pictureHeader(prefix() / "share/zandrel" / engine::kAppIconFile);
    ASSERT_TRUE(window);
    EXPECT_EQ(window->width, engine::kAppIconSide);
}

// ldd prints each library as "name => path", so the path shows where the loader would take it
// from. A library it cannot find reads "=> not found" and fails the prefix check too.
TEST_F(InstalledTree, LoadsItsLayerLibrariesFromThePrefix) {
    ASSERT_EQ(zdtest::runProgram("/usr/bin/ldd", {game().string()}, output()), 0) << readFile(output());
    std::istringstream lines(readFile(output()));
    int layers = 0;
    for (std::string line; std::getline(lines, line);) {
        if (line.find("libzd_") == std::string::npos) continue;
        ++layers;
        // The closing slash keeps a sibling folder such as "prefix2" from matching.
        EXPECT_NE(line.find("=> " + prefix().string() + "/"), std::string::npos) << line;
    }
    // Without a lower bound the case would pass when no line matched and the loop had checked
    // nothing.
    EXPECT_GE(layers, 10) << readFile(output());
}

// The version of the project() line, where the version is kept.
std::string projectVersion() {
    const std::string lists = readFile(fs::path(ZD_TEST_DATA_DIR) / ".." / "CMakeLists.txt");
    std::smatch match;
    // The match points into `lists`, which therefore has to be a named string that outlives it.
    // The fallback text can't equal a printed version, so the comparison fails visibly.
    if (!std::regex_search(lists, match, std::regex(R"(project\(Zandrel VERSION ([0-9.]+))"))) return "(no version)";
    return match[1];
}

TEST_F(InstalledTree, ReportsTheProjectsVersion) {
    ASSERT_EQ(zdtest::runProgram(game().string(), {"--version"}, output()), 0);
    EXPECT_EQ(readFile(output()), "zandrel " + projectVersion() + "\n");
}

TEST_F(InstalledTree, RunsToTheHomeScreenWithItsOwnResources) {
    const zdtest::ScratchDir run;
    const fs::path picture = run / "home.png";
    // The picture is taken at 4.5 seconds, inside the 5 second run.
    ASSERT_EQ(zdtest::runProgram(game().string(),
                                 {"--headless", "--seed", "1", "--seconds", "5", "--screenshot-at", "4.5",
                                  picture.string(), "--data-dir", (run / "data").string()},
                                 output()),
              0)
        << readFile(output());
    EXPECT_EQ(readFile(output()).find("ASSETS:"), std::string::npos) << readFile(output());
    const std::optional<engine::Image> image = engine::decodeImage(readFile(picture));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 480);
    EXPECT_EQ(image->height, 320);
    // The home screen's pictures, not an empty frame: many colours.
    std::set<std::uint32_t> colours;
    // Every fourth pixel both ways: a 480x320 picture gives 120 x 80 = 9600 samples.
    for (int y = 0; y < image->height; y += 4) {
        for (int x = 0; x < image->width; x += 4) {
            const engine::Color4B c = image->pixel(x, y);
            // Packs red, green and blue into one number and leaves alpha out: (1, 2, 3) becomes
            // 0x010203.
            colours.insert(static_cast<std::uint32_t>(c.r) << 16 | static_cast<std::uint32_t>(c.g) << 8 | c.b);
        }
    }
    EXPECT_GT(colours.size(), 200u);
}

TEST_F(InstalledTree, StartsItsJavaPartFromThePrefix) {
    if (!ZD_WITH_JAVA) GTEST_SKIP() << "built without the Java part";
    const zdtest::ScratchDir run;
    ASSERT_EQ(zdtest::runProgram(game().string(),
                                 {"--headless", "--java-host", "--seed", "1", "--seconds", "3", "--data-dir",
                                  (run / "data").string()},
                                 output()),
              0)
        << readFile(output());
    // The exit status alone would not show that the Java part ran; the settings file it keeps in
    // the data folder does.
    EXPECT_TRUE(fs::is_regular_file(run / "data" / "java_settings.properties")) << readFile(output());
}

}  // namespace
