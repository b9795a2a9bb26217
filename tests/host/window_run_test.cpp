// The game run in a window, as a player starts it, on SDL's offscreen display and silent sound
// driver: the window opens and the sound backend loads the mixer and opens the device.

#include <gtest/gtest.h>

#include <string>

#include "tests/support/game_process.h"
#include "tests/support/scoped_environment.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/windows_skips.h"

namespace {

using zdtest::ScopedEnvironment;

TEST(WindowRun, OpensTheWindowAndTheSound) {
    const ScopedEnvironment video("SDL_VIDEODRIVER", "offscreen");
    const ScopedEnvironment audio("SDL_AUDIODRIVER", "dummy");
    // The GL driver SDL loads for the offscreen display, and unloads before the leak check, leaves
    // allocations behind that are not the game's; this run is about the window and the sound.
    const ScopedEnvironment sanitizer("ASAN_OPTIONS", "detect_leaks=0");
    zdtest::ScratchDir folder;
    ASSERT_FALSE(folder.path().empty());
    const auto output = folder.path() / "output.txt";

    ASSERT_EQ(zdtest::runGame({"--seconds", "1", "--data-dir", (folder.path() / "data").string()}, output), 0)
        << zdtest::readFile(output);
    const std::string printed = zdtest::readFile(output);
    EXPECT_EQ(printed.find("WINDOW:"), std::string::npos) << printed;
    EXPECT_EQ(printed.find("SdlMixerAudio:"), std::string::npos) << printed;
}

// Without a display SDL would open the window on its invisible offscreen driver, where the game
// runs unseen; the run stops at once and says what to use instead.
TEST(WindowRun, WithoutADisplayTheRunSaysSoAndStops) {
    ZD_SKIP_ON_WINDOWS(zdtest::kAlwaysADisplayOnWindows);
    const ScopedEnvironment video("SDL_VIDEODRIVER", nullptr);
    const ScopedEnvironment x11("DISPLAY", nullptr);
    const ScopedEnvironment wayland("WAYLAND_DISPLAY", nullptr);
    const ScopedEnvironment audio("SDL_AUDIODRIVER", "dummy");
    zdtest::ScratchDir folder;
    ASSERT_FALSE(folder.path().empty());
    const auto output = folder.path() / "output.txt";

    EXPECT_EQ(zdtest::runGame({"--frames", "600", "--data-dir", (folder.path() / "data").string()}, output), 1);
    const std::string printed = zdtest::readFile(output);
    EXPECT_NE(printed.find("WINDOW: no display (try --headless)\n"), std::string::npos) << printed;
}

}  // namespace
