#pragma once
// The flight, camera and loop state of a run, for the tests of those parts (GamePlay names the
// probe a friend), the force a run leaves on the airplane for the next world step, and a run
// ticked frame by frame without the engine's timers.

#include "engine/core/design_frame.h"
#include "gameplay/game_play.h"
#include "gameplay_fixture.h"

struct GamePlayFlightProbe {
    explicit GamePlayFlightProbe(GamePlay* layer) : g(layer) {}

    int& frameCounter() const { return g->frameCounter; }
    int& currentRow() const { return g->currentRow; }
    int& targetRow() const { return g->targetRow; }
    int startCount() const { return g->startCount; }
    bool firstRunInScene() const { return g->firstRunInScene; }
    bool& touching() const { return g->touching; }
    bool& autoPilot() const { return g->autoPilot; }
    bool& showingHelp() const { return g->showingHelp; }
    float& distanceFromBorder() const { return g->distanceFromBorder; }
    float targetDistanceFromBorder() const { return g->targetDistanceFromBorder; }
    float cameraFreezeX() const { return g->cameraFreezeX; }
    float rowHeight() const { return g->rowHeight; }
    engine::Vec3 initialCameraCenter() const { return g->initialCameraCenter; }
    engine::Point& previousAirplanePosition() const { return g->previousAirplanePosition; }

    // The force per unit of mass the run has left on the airplane: one bare world step shows it
    // as the change of velocity beyond gravity.
    b2Vec2 pendingForcePerMass() const {
        b2Body* body = g->airplane->getBody();
        const float dt = engine::kFrameSecondsFloat;
        const b2Vec2 before = body->GetLinearVelocity();
        engine::physics::step(*g->world, dt, 8, 8);
        const b2Vec2 gravity = body->GetGravityScale() * g->world->GetGravity();
        return (1.0f / dt) * (body->GetLinearVelocity() - before) - gravity;
    }

    GamePlay* g;
};

namespace gameplaytest {

class FlightTest : public GamePlayTest {
protected:
    static constexpr float kFrame = engine::kFrameSecondsFloat;

    GamePlayFlightProbe flight() const { return GamePlayFlightProbe(layer); }
    // The run's own frames only: the intro and game-over timers stand still.
    void tickFrames(int frames) const {
        for (int i = 0; i < frames; ++i) layer->tick(kFrame);
    }
};

}  // namespace gameplaytest
