/*
 * Plays parsed scripts through a player into a touch router and an app life cycle, and checks what
 * the game receives. The player queues the events that are due, and dispatching the router then
 * hands the touches on to be recorded. Keys take another way: they work the focus of a menu, tap
 * the centre in flight, or drive the life cycle. The running scene decides what a key does, so a
 * test that depends on it starts its scene before playing.
 */
#include <gtest/gtest.h>

#include "engine/core/design_frame.h"
#include "engine/scene/director.h"
#include "host/shared/app_lifecycle.h"
#include "host/shared/scripted_player.h"
#include "host/shared/touch_router.h"
#include "tests/support/log_capture.h"
#include "key_focus_scenes.h"
#include "touch_recorder.h"

namespace {

using Seen = TouchRecorder::Seen;

class ScriptedPlayerTest : public ::testing::Test {
protected:
    // The director is one object shared by the whole process; resetting it keeps a scene or a
    // pause left by one test out of the next.
    ~ScriptedPlayerTest() override { engine::Director::getInstance()->reset(); }

    // Stands in for a frame at the given time: everything due is played first and the queued
    // touches are dispatched after, so recorder.seen is up to date on return. The empty last
    // argument is the fullscreen callback, which these scripts never need.
    void playTo(host::ScriptedPlayer& player, double seconds) {
        player.playDue(seconds, touches, lifecycle, {});
        touches.dispatch();
    }

    TouchRecorder recorder;
    host::TouchRouter touches;
    // Built on the router, so it has to be declared after it; going to the background cancels
    // touches through that router.
    host::AppLifecycle lifecycle{touches};
};

TEST_F(ScriptedPlayerTest, EventsArriveWhenTheirTimeComesInDesignPoints) {
    runFlightScene();  // where the space bar is thrust
    host::ScriptedPlayer player(host::parseScriptedInput("0 down 10 20\n"
                                                         "0.5 move 30 40\n"
                                                         "1 up 30 40\n"
                                                         "1 key space\n"
                                                         "2 down 1 2 3\n",
                                                         "t"),
                                480, 320);
    playTo(player, 0);
    EXPECT_EQ(recorder.seen.size(), 1u);
    // Just short of 0.5, so the move must still be waiting.
    playTo(player, 0.49);
    EXPECT_EQ(recorder.seen.size(), 1u);
    playTo(player, 30 * engine::kFrameSeconds);  // frame 30's start counts as 0.5 s
    EXPECT_EQ(recorder.seen.size(), 2u);
    // This step passes time 1, playing the up and the space key together, and leaves only the
    // event at 2, so the player is not finished yet.
    playTo(player, 1.5);
    EXPECT_FALSE(player.finished());
    playTo(player, 2);
    EXPECT_TRUE(player.finished());
    // The space bar shows up as touch 1, pressed and lifted at (240, 160), the middle of 480 by
    // 320. It begins only after finger 0 has ended, since both lines have time 1 and keep their
    // order.
    const std::vector<Seen> expected = {{"began", 0, 10, 20}, {"moved", 0, 30, 40}, {"ended", 0, 30, 40},
                                        {"began", 1, 240, 160}, {"ended", 1, 240, 160}, {"began", 3, 1, 2}};
    EXPECT_EQ(recorder.seen, expected);
}

TEST_F(ScriptedPlayerTest, InconsistentTouchesAreDroppedWithALogLine) {
    zdtest::LogCapture log;
    // Three of the five lines do not fit the state of finger 0: a move before it is down, a second
    // down while it is held, and a second up after it was lifted. Each costs one log line, and the
    // other two reach the game.
    const char* script = "0 move 1 1\n0 down 5 5\n0 down 6 6\n0 up 5 5\n0 up 5 5\n";
    host::ScriptedPlayer player(host::parseScriptedInput(script, "t"), 480, 320);
    playTo(player, 0);
    const std::vector<Seen> expected = {{"began", 0, 5, 5}, {"ended", 0, 5, 5}};
    EXPECT_EQ(recorder.seen, expected);
    EXPECT_EQ(log.lines.size(), 3u);
}

TEST_F(ScriptedPlayerTest, BackgroundAndForegroundKeysDriveTheLifeCycle) {
    host::ScriptedPlayer player(host::parseScriptedInput("0 down 5 5\n1 key background\n2 key foreground\n", "t"), 480,
                                320);
    playTo(player, 1);
    EXPECT_TRUE(engine::Director::getInstance()->isPaused());
    // The script never lifts the finger, so the cancel can only come from going to the background.
    EXPECT_EQ(recorder.seen.back().phase, "cancelled");
    playTo(player, 2);
    EXPECT_FALSE(engine::Director::getInstance()->isPaused());
}

// In a menu the script's keys work the focus, and the space bar presses the focused button rather
// than tapping the screen's centre. Each key reaches the observer, so a recording keeps it.
TEST_F(ScriptedPlayerTest, MenuKeysWorkTheFocusAndAreHeard) {
    PressLog log;
    runMenuScene(log, {"left", "middle", "right"});
    host::ScriptedPlayer player(host::parseScriptedInput("0 key space\n1 key tab\n2 key right\n3 key return\n"
                                                         "4 key shift-tab\n5 key space\n6 key left\n7 key escape\n",
                                                         "t"),
                                480, 320);
    std::vector<host::HostKey> heard;
    player.setKeyObserver([&heard](host::HostKey key) { heard.push_back(key); });
    playTo(player, 0);
    EXPECT_TRUE(log.presses.empty());  // nothing focused yet
    // The first menu key gives the focus to the button nearest the centre: the buttons stand at x
    // = 80, 240 and 400, and the centre is 240.
    playTo(player, 1);
    EXPECT_EQ(focusedName(), "middle");
    // Six keys in one call, worked in order: right moves to "right", return presses it, shift-tab
    // goes back to "middle", space presses that, left moves to "left", and escape leaves the focus
    // there.
    playTo(player, 7);
    EXPECT_EQ(focusedName(), "left");
    EXPECT_EQ(log.presses, (std::vector<std::string>{"right", "middle"}));
    EXPECT_TRUE(recorder.seen.empty());
    using host::HostKey;
    // The observer hears all eight keys, including the first space, which had no button to press.
    EXPECT_EQ(heard, (std::vector<HostKey>{HostKey::Space, HostKey::Tab, HostKey::Right, HostKey::Return,
                                           HostKey::ShiftTab, HostKey::Space, HostKey::Left, HostKey::Escape}));
}

TEST_F(ScriptedPlayerTest, AFingerHidesTheRing) {
    PressLog log;
    runMenuScene(log, {"left", "middle", "right"});
    host::ScriptedPlayer player(host::parseScriptedInput("0 key down\n1 down 5 5\n1 up 5 5\n2 key return\n", "t"),
                                480, 320);
    playTo(player, 0);
    EXPECT_EQ(focusedName(), "middle");
    playTo(player, 2);
    // The touch at time 1 took the focus away, so the return at time 2 has nothing to press and
    // the press log stays empty.
    EXPECT_EQ(focusedButton(), nullptr);
    EXPECT_TRUE(log.presses.empty());
}

}  // namespace
