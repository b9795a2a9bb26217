#pragma once
// What the scripted players of the flight benchmarks read of a run and how they sum it up: the
// rows the course places things on, a flight with a finger that follows a rule, how a run ended
// (from the line the game logs on a crash and the airplane's state when it died) with a counter
// for each way, and the median of a list of figures.
//
// Threading: main thread only, as the game. Failure: none; a run that ended in a way none of the
// rules names counts as `Other`.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "bench/game_session.h"
#include "engine/core/log.h"
#include "gameplay/game_play.h"
#include "levels/lh_sprite.h"

namespace benchflight {

enum class EndCause { StillFlying, OutOfFuel, Ground, Fan, TargetOrObstacle, Other };

struct EndCauseName {
    EndCause cause;
    const char* counter;  // the benchmark counter that counts the runs ended so
};

inline constexpr std::array<EndCauseName, 6> kEndCauseNames{{
    {EndCause::StillFlying, "end_flying"},
    {EndCause::OutOfFuel, "end_fuel"},
    {EndCause::Ground, "end_ground"},
    {EndCause::Fan, "end_fan"},
    {EndCause::TargetOrObstacle, "end_target_obstacle"},
    {EndCause::Other, "end_other"},
}};

// Keeps the last line the game logs about the airplane touching something ("AIRPLANE->GROUND ->
// Begin contact", "AIRPLANE->FIXED -> Begin contact", ...) while it lives; the log goes
// nowhere else meanwhile.
class CrashLog {
public:
    CrashLog() {
        engine::setLogSink([this](std::string_view line) {
            if (line.find("AIRPLANE->") != std::string_view::npos) last_ = std::string(line);
        });
    }
    ~CrashLog() { engine::setLogSink(nullptr); }
    CrashLog(const CrashLog&) = delete;
    CrashLog& operator=(const CrashLog&) = delete;

    // Forgets the lines of the runs before: call it as a run starts.
    void clear() { last_.clear(); }
    const std::string& last() const { return last_; }

private:
    std::string last_;
};

// How `run` ended. A crash into the ground or into a target, ball or fixed obstacle logs its line
// as it happens; a fan takes the airplane out of sight without a line, and an empty tank kills it
// in the air, before any contact.
inline EndCause endCauseOf(GamePlay& run, const std::string& lastCrashLine) {
    if (run.isAirplaneAlive()) return EndCause::StillFlying;
    if (lastCrashLine.find("AIRPLANE->GROUND") != std::string::npos) return EndCause::Ground;
    if (lastCrashLine.find("AIRPLANE->FIXED ->") != std::string::npos) return EndCause::TargetOrObstacle;
    const levels::LHSprite* plane = run.getLoader()->spriteWithUniqueName("airplane");
    if (plane && !plane->isVisible()) return EndCause::Fan;
    if (run.getRun().fuel().isDry()) return EndCause::OutOfFuel;
    return EndCause::Other;
}

struct Flight {
    double seconds = 0;
    int distance = 0;
    float coins = 0;
    EndCause end = EndCause::Other;
};

// Plays frames until the airplane of `run` dies or `longestSeconds` have passed, the finger at
// `finger` (view points) down while `wantsDown(airplane position)` says so; lifts it at the end.
template <class WantsDown>
Flight flyWhileAlive(benchgame::GameSession& game, GamePlay& run, CrashLog& crashes, double longestSeconds,
                     engine::Point finger, WantsDown wantsDown) {
    const levels::LHSprite* plane = run.getLoader()->spriteWithUniqueName("airplane");
    const double start = game.seconds();
    crashes.clear();
    bool down = false;
    while (run.isAirplaneAlive() && game.seconds() - start < longestSeconds) {
        const bool press = wantsDown(plane->getPosition());
        if (press && !down) game.press(finger);
        if (!press && down) game.lift(finger);
        down = press;
        game.frame();
    }
    if (down) game.lift(finger);
    return {game.seconds() - start, run.getRun().distance(), run.getRun().coins(), endCauseOf(run, crashes.last())};
}

// One counter of `state` for each way a run can end: how many of the runs counted in `ends` did.
inline void countEnds(benchmark::State& state, const std::map<EndCause, int>& ends) {
    for (const EndCauseName& name : kEndCauseNames) {
        const auto found = ends.find(name.cause);
        state.counters[name.counter] = found != ends.end() ? found->second : 0;
    }
}

inline double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n == 0 ? 0 : (n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2);
}

}  // namespace benchflight
