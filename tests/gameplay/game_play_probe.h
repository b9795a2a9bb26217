#pragma once
// Reads and sets the flight state of a run for the gameplay tests (GamePlay names this struct a
// friend); the counts, fuel and power-ups are the run's own (GamePlay::getRun()).

#include "gameplay/game_play.h"

struct GamePlayProbe {
    explicit GamePlayProbe(GamePlay* layer) : g(layer) {}

    levels::LandhavenLoader* loader() const { return g->loader.get(); }
    b2World* world() const { return g->world.get(); }
    levels::LHSprite* airplane() const { return g->airplane; }
    ZDGameLayer* hud() const { return g->hud; }

    float& lastObjectX() const { return g->lastObjectX; }
    float& previousPick() const { return g->previousPick; }
    float& topScreenTimer() const { return g->topScreenTimer; }
    float& pulseScale() const { return g->pulseScale; }
    float& horizontalUnit() const { return g->horizontalUnit; }
    int& currentRow() const { return g->currentRow; }
    bool& autoPilot() const { return g->autoPilot; }
    bool& moveForwardOnce() const { return g->moveForwardOnce; }
    bool& showingHelp() const { return g->showingHelp; }

    GamePlay* g;
};
