#pragma once
// The flight, camera and loop state of a run, for the tests of those parts (GamePlay's own flight
// state), the force a run leaves on the airplane for the next world step, and a run
// ticked frame by frame without the engine's timers.

#include "engine/core/design_frame.h"
#include "gameplay/game_play.h"
#include "gameplay_fixture.h"

struct GamePlayFlightProbe {
    explicit GamePlayFlightProbe(GamePlay* layer) : g(layer) {}

    ZDFlightState& state() const { return g->getFlightState(); }
    int& frameCounter() const { return state().frameCounter; }
    int& currentRow() const { return state().currentRow; }
    int& targetRow() const { return state().targetRow; }
    int startCount() const { return state().startCount; }
    bool firstRunInScene() const { return state().firstRunInScene; }
    bool& touching() const { return state().touching; }
    bool& autoPilot() const { return state().autoPilot; }
    bool& showingHelp() const { return state().showingHelp; }
    float& distanceFromBorder() const { return state().distanceFromBorder; }
    float targetDistanceFromBorder() const { return state().targetDistanceFromBorder; }
    float cameraFreezeX() const { return state().cameraFreezeX; }
    float rowHeight() const { return state().rowHeight; }
    engine::Vec3 initialCameraCenter() const { return state().initialCameraCenter; }
    engine::Point& previousAirplanePosition() const { return state().previousAirplanePosition; }

    // The force per unit of mass the run has left on the airplane: one bare world step shows it
    // as the change of velocity beyond gravity.
    b2Vec2 pendingForcePerMass() const {
        b2Body* body = g->getAirplane()->getBody();
        const float dt = engine::kFrameSecondsFloat;
        const b2Vec2 before = body->GetLinearVelocity();
        b2World& world = *g->getWorld();
        engine::physics::step(world, dt, 8, 8);
        const b2Vec2 gravity = body->GetGravityScale() * world.GetGravity();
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
