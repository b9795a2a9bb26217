// A session recorded as an input file plays back on the same frames with the same touches.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <sstream>

#include "engine/scene/director.h"
#include "host/shared/game_run.h"
#include "tests/support/log_capture.h"
#include "tests/support/logged_path.h"
#include "tests/support/scratch_dir.h"
#include "touch_recorder.h"

namespace {

// What reached the game on which frame: touches as the dispatcher saw them, and the host keys.
struct Heard {
    // The frame still running when the event was noted, counted from 0.
    std::int64_t frame;
    std::string what;
    // Comparing frame and text together lets whole sessions be compared as vectors, so a touch
    // replayed one frame late counts as a difference.
    bool operator==(const Heard&) const = default;
};

// Lets GoogleTest print a failed comparison as "12: background" rather than as raw bytes.
std::ostream& operator<<(std::ostream& out, const Heard& h) { return out << h.frame << ": " << h.what; }

// Drives a GameRun by hand, one frame at a time, and keeps a single list of what was heard. The
// live session and its replay go through the same endFrame, so their lists can be compared
// directly.
class SessionRecording : public ::testing::Test {
protected:
    void TearDown() override { engine::Director::getInstance()->reset(); }

    // Ends frame `run.frames`: the touches queued so far reach the game.
    void endFrame(host::GameRun& run) {
        // The order matters: dispatching makes the recorder see the touches, they are then noted
        // under the current frame, and only after that does the frame number go up.
        run.touches.dispatch();
        // Starts from the first touch not noted yet, so a touch is listed once, under the frame
        // that delivered it.
        for (; noted_ < touchesSeen_.seen.size(); ++noted_) {
            std::ostringstream what;
            what << touchesSeen_.seen[noted_];
            heard_.push_back({run.frames, what.str()});
        }
        ++run.frames;
    }
    // Keeps a reference to the run, which must therefore outlive the observer's calls. Only the
    // replay is listened to, so the live list holds touches alone.
    void listenToKeys(host::GameRun& run) {
        run.lifecycle.setObserver([this, &run](bool toBackground) {
            heard_.push_back({run.frames, toBackground ? "background" : "foreground"});
        });
    }

    static std::string readFile(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    zdtest::ScratchDir folder_;
    host::Options options_;
    TouchRecorder touchesSeen_;
    std::size_t noted_ = 0;
    std::vector<Heard> heard_;
};

TEST_F(SessionRecording, AFakeSessionReplaysOnTheSameFrames) {
    ASSERT_FALSE(folder_.path().empty());
    const std::string file = (folder_.path() / "session.txt").string();
    constexpr long kFrames = 40;

    std::vector<Heard> live;
    {
        host::GameRun run(options_, {});
        run.startRecording(std::make_unique<host::SessionRecorder>(file, 42, "Store", host::kDesignHeight));
        // No step in the loop header: endFrame advances run.frames, and a second increment here
        // would skip frames.
        for (; run.frames < kFrames;) {
            switch (run.frames) {
                // The fractions in this session are sixteenths and quarters, such as 300.0625 =
                // 300 + 1/16, which a float holds exactly. The replay is compared for equality, so
                // a digit lost in the file would show.
                case 0: run.touches.began(0, {10.5f, 300.0625f}); break;
                case 3: run.touches.moved(0, {33.3125f, 280}); break;
                case 9:
                    run.touches.ended(0, {33.3125f, 280});
                    run.touches.began(2, {240, 160});  // a second finger, still down when the app leaves
                    break;
                case 12: run.lifecycle.enterBackground(); break;
                case 20: run.lifecycle.enterForeground(); break;
                case 25: run.recordFullscreenToggle(); break;
                case 31: run.touches.began(0, {479.9375f, 0.25f}); break;
                case 33: run.touches.ended(0, {479.9375f, 0.25f}); break;
                default: break;
            }
            endFrame(run);
        }
        // Finishing takes the frame count, 40, which the header then gives as --frames 40. The
        // result says whether the recording was written.
        EXPECT_TRUE(run.recorder->finish(run.frames));
        live = heard_;
    }
    heard_.clear();
    // Must go back to 0 together with the cleared touches; left at 7, it would make endFrame pass
    // over the first seven touches of the replay.
    noted_ = 0;
    touchesSeen_.seen.clear();

    const std::string text = readFile(file);
    // The header has to repeat the seed, scene, length and file of the session, so that the line
    // can be run as it stands.
    EXPECT_TRUE(text.starts_with("# seed 42; replay with: zandrel --headless --seed 42 --scene Store --frames 40 "
                                 "--input " + file + "\n"))
        << text;

    zdtest::LogCapture log;
    std::vector<long> fullscreenFrames;
    host::GameRun replay(options_, host::loadScriptedInput(file));
    listenToKeys(replay);
    while (replay.frames < kFrames) {
        // Played before endFrame, so that the touches due at this frame's time are dispatched
        // within the same frame, as in the live loop.
        replay.script.playDue(replay.seconds(), replay.touches, replay.lifecycle,
                              [&] { fullscreenFrames.push_back(replay.frames); });
        endFrame(replay);
    }
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();  // every line read back
    EXPECT_EQ(fullscreenFrames, std::vector<long>{25});
    // Both runs lose the second finger to the background on frame 12; the replay also hears the keys.
    ASSERT_EQ(live.size(), 7u);
    // The seven live entries are three for finger 0, the second finger's start and its cancel at
    // index 4, then two for the last tap.
    EXPECT_EQ(live[4], (Heard{12, "cancelled #2 (240, 160)"}));
    std::vector<Heard> expected = live;
    // The background entry goes before the cancel of the same frame, because the observer writes
    // it during playDue while touches are noted later, in endFrame. With it in place the cancel is
    // at index 5, so the foreground entry belongs at 6.
    expected.insert(expected.begin() + 4, {12, "background"});
    expected.insert(expected.begin() + 6, {20, "foreground"});
    EXPECT_EQ(heard_, expected);
}

TEST_F(SessionRecording, AFileThatCannotBeWrittenLeavesTheSessionUnrecorded) {
    zdtest::LogCapture log;
    // The folder in the middle of the path is never created, so the file cannot be opened.
    const std::string file = (folder_.path() / "no-such-folder" / "session.txt").string();
    host::SessionRecorder recorder(file, 7, "", host::kDesignHeight);
    EXPECT_FALSE(recorder.recording());
    // A touch given to a recorder that is not recording must be ignored; the single log line
    // expected below shows that it adds no second complaint.
    recorder.touch(host::ScriptedEvent::Kind::Down, 0, {1, 1}, 0);
    EXPECT_FALSE(recorder.finish(10));  // the run's status says the recording is missing
    EXPECT_FALSE(std::filesystem::exists(file));
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_TRUE(log.lines[0].starts_with("RECORD: cannot write " + zdtest::loggedPath(file))) << log.lines[0];
}

}  // namespace
