// The shipped layout files read cleanly, as `zandrel --check-scene` reads them, over the
// generated pictures and fonts; the two dialogs' files carry every member their code expects.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/scene/director.h"
#include "engine/services/file_access.h"
#include "scenes/scene_file_check.h"
#include "tests/support/log_capture.h"

namespace {

namespace fs = std::filesystem;

// Checks the layouts with the shipped resources as the sole search path, and puts the former paths
// back afterwards.
class LayoutFilesCheck : public ::testing::Test {
protected:
    void SetUp() override {
        savedPaths_ = engine::FileAccess::shared().searchPaths();
        // Replaces the whole list, so a file in a folder set earlier cannot stand in for one the
        // resources lack.
        engine::FileAccess::shared().setSearchPaths({ZD_RESOURCES_DIR});
    }
    void TearDown() override {
        engine::Director::getInstance()->reset();
        engine::FileAccess::shared().setSearchPaths(savedPaths_);
    }

    // The members the file hands to its screen, in build order.
    static std::vector<std::string> membersOf(const SceneFileCheck& check) {
        std::vector<std::string> members;
        for (const std::string& line : check.treeLines) {
            const std::size_t at = line.find(" member=");
            // " member=" is 8 characters long, so the name starts at `at + 8` and runs to the next
            // space. In "Sprite member=bgPaused z=1" `at` is 6, the name starts at 14 and the
            // space is at 22, which leaves 8 characters. With no space after it, the name runs to
            // the end of the line.
            if (at != std::string::npos) members.push_back(line.substr(at + 8, line.find(' ', at + 8) - at - 8));
        }
        return members;
    }

private:
    std::vector<std::string> savedPaths_;
};

TEST_F(LayoutFilesCheck, EveryShippedLayoutReadsWithoutAWarning) {
    std::vector<std::string> layouts;
    // The names come from the assets folder, but each file is then opened by its bare name through
    // the search path, so it has to be found in the resources too.
    for (const auto& entry : fs::directory_iterator(fs::path(ZD_TEST_DATA_DIR) / ".." / "assets")) {
        if (entry.path().extension() == ".ccb") layouts.push_back(entry.path().filename().string());
    }
    // Without this an empty folder would pass with nothing checked.
    ASSERT_FALSE(layouts.empty());
    for (const std::string& layout : layouts) {
        SCOPED_TRACE(layout);
        zdtest::LogCapture log;
        const SceneFileCheck check = checkSceneFile(layout);
        EXPECT_TRUE(check.rootBuilt);
        // A logged line of whatever kind fails the layout. `front()` is evaluated after a failure
        // alone, when there is a line to show.
        EXPECT_TRUE(log.lines.empty()) << log.lines.front();
        engine::Director::getInstance()->reset();
    }
}

TEST_F(LayoutFilesCheck, TheDialogLayoutsNameEveryMemberOfTheirScreens) {
    struct Case {
        const char* file;
        std::vector<std::string> members;
    };
    const Case cases[] = {
        {"PausedGameLayer.ccb",
         {"sceneTitle", "runEndTitle", "exitTitle", "restartTitle", "continueTitle", "missionsTitle", "missionsValue",
          "currentDistanceTitle", "currentDistanceValue", "coinsTitle", "coinsValue", "missilesTitle", "missilesValue",
          "totalScoreTitle", "totalScoreValue", "bestScoreTitle", "bestScoreValue", "bgPaused", "bgPausedPin"}},
        {"DialogGameLayer.ccb",
         {"sceneTitle", "exitTitle", "continueTitle", "sceneMessage", "bgPaused", "bgPausedPin", "logoBgRotating"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        zdtest::LogCapture log;
        std::vector<std::string> found = membersOf(checkSceneFile(c.file));
        std::vector<std::string> expected = c.members;
        // Sorting makes the build order irrelevant, but a member that is missing, extra or named
        // twice still fails.
        std::sort(found.begin(), found.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(found, expected);
    }
}

}  // namespace
