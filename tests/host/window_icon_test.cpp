/*
 * Checks what `host::loadWindowIcon` returns from the game's own resources, and from a scratch
 * folder where the picture is first absent and then unreadable. A case points the shared
 * `FileAccess` at one folder before loading, and `TearDown` puts the former search paths back.
 */
#include "host/desktop/window_icon.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/app_icon.h"
#include "engine/services/file_access.h"
#include "tests/support/log_capture.h"
#include "tests/support/scratch_dir.h"

namespace {

// The engine's resource folder set for one case and put back after it.
class WindowIconTest : public ::testing::Test {
protected:
    void TearDown() override { engine::FileAccess::shared().setSearchPaths(saved_); }
    void useResources(const std::string& folder) { engine::FileAccess::shared().setSearchPaths({folder}); }

private:
    // Read while the fixture is being built, so before a test body can call `useResources`.
    std::vector<std::string> saved_ = engine::FileAccess::shared().searchPaths();
};

TEST_F(WindowIconTest, IsTheGamesSquareIconWithAnOpaqueMiddle) {
    useResources(ZD_RESOURCES_DIR);
    const host::SurfacePointer icon = host::loadWindowIcon();
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->w, engine::kAppIconSide);
    EXPECT_EQ(icon->h, engine::kAppIconSide);
    EXPECT_EQ(icon->format->format, static_cast<Uint32>(SDL_PIXELFORMAT_RGBA32));
    // `pitch` is the length of a row in bytes and a pixel takes 4, so byte 3 of a pixel is its
    // alpha in RGBA32.
    const auto* middle = static_cast<const Uint8*>(icon->pixels) + (icon->h / 2) * icon->pitch + (icon->w / 2) * 4;
    EXPECT_EQ(middle[3], 255) << "alpha";
    const auto* corner = static_cast<const Uint8*>(icon->pixels);
    EXPECT_EQ(corner[3], 0) << "the badge is round";
}

TEST_F(WindowIconTest, AMissingOrBrokenPictureIsOneLineAndNoIcon) {
    const zdtest::ScratchDir folder;
    useResources(folder.path().string());
    {
        const zdtest::LogCapture log;
        EXPECT_FALSE(host::loadWindowIcon());
        EXPECT_TRUE(log.hasLine(std::string("WINDOW: no icon: ") + engine::kAppIconFile + " not found"));
    }
    folder.write(engine::kAppIconFile, "not a picture");
    useResources(folder.path().string());
    const zdtest::LogCapture log;
    EXPECT_FALSE(host::loadWindowIcon());
    // The text after the last colon is left open; the count below holds a failure to a single
    // line.
    EXPECT_TRUE(log.contains(std::string("WINDOW: no icon: ") + engine::kAppIconFile + ": "));
    EXPECT_EQ(log.lines.size(), 1u);
}

}  // namespace
