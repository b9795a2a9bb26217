#pragma once
// Reads and sets the flight state of a run for the gameplay tests, through GamePlay's own
// accessors; the counts, fuel and power-ups are the run's own (GamePlay::getRun()).

#include "gameplay/game_play.h"

struct GamePlayProbe {
    explicit GamePlayProbe(GamePlay* layer) : g(layer) {}

    levels::LandhavenLoader* loader() const { return g->getLoader(); }
    b2World* world() const { return g->getWorld(); }
    levels::LHSprite* airplane() const { return g->getAirplane(); }
    ZDGameLayer* hud() const { return g->getHud(); }

    ZDFlightState& flight() const { return g->getFlightState(); }
    float& lastObjectX() const { return flight().lastObjectX; }
    float& previousPick() const { return flight().previousPick; }
    float& topScreenTimer() const { return flight().topScreenTimer; }
    float& pulseScale() const { return flight().pulseScale; }
    float& horizontalUnit() const { return flight().horizontalUnit; }
    int& currentRow() const { return flight().currentRow; }
    bool& autoPilot() const { return flight().autoPilot; }
    bool& moveForwardOnce() const { return flight().moveForwardOnce; }
    bool& showingHelp() const { return flight().showingHelp; }

    GamePlay* g;
};
