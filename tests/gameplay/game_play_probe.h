/*
 * Hands tests the private members of a GamePlay through a thin wrapper that holds only a pointer,
 * so a probe can be made afresh for each access and always shows the run's current values.
 */
#pragma once
// Reads and sets the state of a run for the gameplay tests (GamePlay names this struct a friend).

#include "gameplay/game_play.h"

struct GamePlayProbe {
    explicit GamePlayProbe(GamePlay* layer) : g(layer) {}

    // The loader and the world stay owned by the run; these raw pointers must not outlive it.
    levels::LandhavenLoader* loader() const { return g->loader.get(); }
    b2World* world() const { return g->world.get(); }
    levels::LHSprite* airplane() const { return g->airplane; }
    ZDGameLayer* hud() const { return g->hud; }

    // The accessors that return references let a test write straight into the run, even through a
    // const probe.
    float& lastObjectX() const { return g->lastObjectX; }
    float& previousPick() const { return g->previousPick; }
    float& windCount() const { return g->windCount; }
    float& topScreenTimer() const { return g->topScreenTimer; }
    float& pulseScale() const { return g->pulseScale; }
    float& horizontalUnit() const { return g->horizontalUnit; }
    int& currentRow() const { return g->currentRow; }
    int& turboCoinRow() const { return g->turboCoinRow; }
    bool& turboWind() const { return g->turboWind; }
    bool& headStartActive() const { return g->headStartActive; }
    bool& autoPilot() const { return g->autoPilot; }
    bool& moveForwardOnce() const { return g->moveForwardOnce; }
    bool& magnetActive() const { return g->magnetActive; }
    bool& continuousCoins() const { return g->continuousCoins; }
    bool& showingHelp() const { return g->showingHelp; }

    GamePlay* g;
};
