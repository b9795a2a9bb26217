// The end of a flight: what ended it, as the run keeps it, and the crash the player sees and hears.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/scene/scene.h"
#include "engine/services/audio_recording.h"
#include "flight_fixture.h"
#include "tests/support/log_capture.h"

namespace gameplaytest {
namespace {

using levels::LHSprite;

// Hands made-up contacts straight to the layer's collision handlers, or runs the tank dry, and
// checks what the run records as its end. A recording audio backend stands in for the real one, so
// sounds can be counted by name. Flashes are counted as color layers among the layer's children,
// and the shake and flicker show only once frames are run. The first end recorded stays until a
// revival or a new start clears it.
class Crash : public FlightTest {
protected:
    void SetUp() override {
        FlightTest::SetUp();
        auto audio = std::make_unique<engine::RecordingAudioBackend>();
        // The raw pointer is taken before the move, because the audio engine owns the recorder
        // from then on.
        audio_ = audio.get();
        engine::AudioEngine::shared().setBackend(std::move(audio));
    }
    void TearDown() override {
        // The recorder goes out before the base fixture is torn down, the reverse of SetUp. audio_
        // does not own it and must not be used after this.
        engine::AudioEngine::shared().setBackend(nullptr);
        FlightTest::TearDown();
    }

    // A spot 200 points ahead at the airplane's height. The contact is passed to the handler
    // directly, so the two need not overlap.
    engine::Point near() const {
        const engine::Point p = run().airplane()->getPosition();
        return {p.x + 200, p.y};
    }
    // The effects the crash asked for, by file stem.
    long effectsPlayed(const std::string& stem) const {
        const auto& calls = audio_->calls();
        // Matches any path that contains the stem, so a stem that is part of another sound's name
        // would count both.
        return std::count_if(calls.begin(), calls.end(), [&](const engine::AudioCall& call) {
            return call.kind == engine::AudioCall::Kind::PlayEffect && call.path.find(stem) != std::string::npos;
        });
    }
    // The full-view flashes on the layer.
    long flashes() const {
        const auto& children = layer->getChildren();
        // Looks at direct children only, so a flash counts until it is taken off the layer.
        return std::count_if(children.begin(), children.end(),
                             [](engine::Node* child) { return dynamic_cast<engine::ColorLayer*>(child) != nullptr; });
    }

    engine::RecordingAudioBackend* audio_ = nullptr;  // owned by the audio engine
};

TEST_F(Crash, EachCollisionNamesWhatEndedTheFlight) {
    struct Case {
        const char* what;
        void (GamePlay::*handler)(engine::Ref*);
        const char* templateName;
        int tag;
        ZDRunEnd end;
    };
    // Neither handler nor tag settles the end alone. The fixed object handler gives Target for a
    // crossbar and ParachuteCrate for a crate, both tagged TARGET, so there the template name
    // decides. The ground and ball cases share one template and differ by handler and tag.
    const Case cases[] = {
        {"the ground", &GamePlay::airplaneGroundCollision, "default_target_middle_1", GROUND, ZDRunEnd::Ground},
        {"a fan", &GamePlay::airplaneFanCollision, "default_fan", FAN, ZDRunEnd::Fan},
        {"a fan already passed", &GamePlay::airplaneFixedObjectCollision, "default_fan", FIXED_OBJECT, ZDRunEnd::Fan},
        {"a target pole", &GamePlay::airplaneFixedObjectCollision, "default_target_middle_1", FIXED_OBJECT, ZDRunEnd::Target},
        {"a target's crossbar", &GamePlay::airplaneFixedObjectCollision, "default_target_top_3", TARGET, ZDRunEnd::Target},
        {"a bottom target", &GamePlay::airplaneFixedObjectCollision, "default_target_bottom", TARGET, ZDRunEnd::Target},
        {"the parachute's crate", &GamePlay::airplaneFixedObjectCollision, "default_target_parachute_2", TARGET,
         ZDRunEnd::ParachuteCrate},
        {"the parachute's canopy", &GamePlay::airplaneFixedObjectCollision, "default_target_parachute_1", FIXED_OBJECT,
         ZDRunEnd::ParachuteCrate},
        {"a ball", &GamePlay::airplaneBallCollision, "default_target_middle_1", BALL, ZDRunEnd::Ball},
        {"an obstacle of the level", &GamePlay::airplaneFixedObjectCollision, "default_magnet", FIXED_OBJECT,
         ZDRunEnd::Obstacle},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The first end is the one kept, so without a fresh start and a live airplane each later
        // case would still read Ground. The log is captured anew per case for the same reason: the
        // line must come from this crash.
        runState().start(100, 0);
        layer->liveAirplane();
        zdtest::LogCapture log;
        (layer->*c.handler)(airplaneTouches(place(c.templateName, c.tag, near())));
        EXPECT_FALSE(layer->isAirplaneAlive());
        EXPECT_EQ(runState().end(), c.end);
        EXPECT_TRUE(log.hasLine(std::string("RUN END -> ") + zdRunEndLogName(c.end)));
    }
}

TEST_F(Crash, TheContactLinesOfTheLogStayAsTheyWere) {
    zdtest::LogCapture log;
    layer->airplaneFixedObjectCollision(airplaneTouches(place("default_target_parachute_2", TARGET, near())));
    EXPECT_TRUE(log.hasLine("AIRPLANE->FIXED -> Begin contact"));
    EXPECT_TRUE(log.hasLine("RUN END -> PARACHUTE_CRATE"));
}

TEST_F(Crash, TheFirstCrashIsTheOneKeptAndARevivalStartsAfresh) {
    layer->airplaneFixedObjectCollision(airplaneTouches(place("default_target_parachute_2", TARGET, near())));
    // These two hit an airplane that is already down, so the crate has to remain the recorded end.
    layer->airplaneGroundCollision(airplaneTouches(place("default_target_middle_1", GROUND, near())));
    layer->airplaneFanCollision(airplaneTouches(place("default_fan", FAN, near())));
    EXPECT_EQ(runState().end(), ZDRunEnd::ParachuteCrate);

    // Touching a weathervane revives the fallen airplane and sets the end back to None, which lets
    // the ground crash below be recorded.
    layer->airplaneWheatervaneCollision(airplaneTouches(place("default_wheatervane_1", WHEATERVANE, near())));
    ASSERT_TRUE(layer->isAirplaneAlive());
    EXPECT_EQ(runState().end(), ZDRunEnd::None);
    layer->airplaneGroundCollision(airplaneTouches(place("default_target_middle_1", GROUND, near())));
    EXPECT_EQ(runState().end(), ZDRunEnd::Ground);
}

TEST_F(Crash, AnEmptyTankEndsTheFlightOutOfFuel) {
    // A tank of 10 with a consumption of -1 has to run out within the ten ticks below.
    record()->setFuelCapacity(10);
    record()->setFuelConsuption(-1);
    runState().start(10, 0);
    layer->touchesBegan({});
    tickFrames(10);
    EXPECT_FALSE(layer->isAirplaneAlive());
    EXPECT_EQ(runState().end(), ZDRunEnd::OutOfFuel);
    // Running dry has a sound of its own, and the crash sound must stay out of it.
    EXPECT_EQ(effectsPlayed("sndLifeBarDecrease"), 1);
    EXPECT_EQ(effectsPlayed("sndAirplaneCrash"), 0);
}

TEST_F(Crash, AHitFlashesTheViewShakesItAndSounds) {
    layer->airplaneFixedObjectCollision(airplaneTouches(place("default_target_middle_1", FIXED_OBJECT, near())));

    EXPECT_EQ(flashes(), 1);
    EXPECT_EQ(effectsPlayed("sndAirplaneCrash"), 1);
    // The shake moves the layer over time, so a few frames must pass before any offset shows.
    runFrames(3);
    EXPECT_NE(layer->getPosition(), engine::Point(0, 0));  // shaken
    int hiddenFrames = 0;
    // Samples visibility before each of 30 frames. One hidden frame is enough, so the flicker's
    // rhythm may change without breaking the test.
    for (int frame = 0; frame < 30; ++frame, runFrames(1)) hiddenFrames += run().airplane()->isVisible() ? 0 : 1;
    EXPECT_GT(hiddenFrames, 0);  // it flickers
    // After this second the shake must have put the layer back at exactly (0, 0), or the whole
    // view would stay offset.
    runSeconds(1);
    EXPECT_EQ(flashes(), 0);  // faded and gone
    EXPECT_EQ(layer->getPosition(), engine::Point(0, 0));
    EXPECT_TRUE(run().airplane()->isVisible());
}

TEST_F(Crash, AFanShredsWithItsOwnSoundAndADeadAirplaneCrashesNoMore) {
    layer->airplaneFanCollision(airplaneTouches(place("default_fan", FAN, near())));
    // The stem must keep this spelling, because it is matched against the path that was played.
    EXPECT_EQ(effectsPlayed("sndAirplaneFanColision"), 1);
    EXPECT_EQ(effectsPlayed("sndAirplaneCrash"), 0);
    EXPECT_EQ(flashes(), 1);

    // A second contact after death adds neither a flash nor a crash sound, so both counts stay
    // where the fan left them.
    layer->airplaneGroundCollision(airplaneTouches(place("default_target_middle_1", GROUND, near())));
    EXPECT_EQ(flashes(), 1);
    EXPECT_EQ(effectsPlayed("sndAirplaneCrash"), 0);
    // The shredded airplane does not flicker back into view.
    for (int frame = 0; frame < 40; ++frame, runFrames(1)) ASSERT_FALSE(run().airplane()->isVisible());
}

}  // namespace
}  // namespace gameplaytest
