#pragma once
// The flight's own state in a run, beside the run's counts, fuel and power-ups (model/zd_run.h):
// the rows the airplane flies between, the finger on the screen, the start's autopilot and help,
// the camera's lead and freeze, the course's spacing and the frame count. GamePlay steps it;
// tests and benchmarks read it through GamePlay::getFlightState().
// Main thread only. Failure: none (plain values).

#include "engine/core/geometry.h"
#include "engine/scene/node.h"  // engine::Vec3

struct ZDFlightState {
    int currentRow = 2;
    int targetRow = 2;
    float rowHeight = 90;
    bool touching = false;
    bool autoPilot = true;
    bool showingHelp = false;
    bool moveForwardOnce = false;
    int startCount = 0;
    bool firstRunInScene = true;
    int frameCounter = 0;
    engine::Point previousAirplanePosition;
    engine::Vec3 initialCameraCenter;
    float distanceFromBorder = 75;
    float targetDistanceFromBorder = 250;
    float cameraFreezeX = 0;
    float lastObjectX = 0;
    float previousPick = 0;
    float horizontalUnit = 15;
    float topScreenTimer = 10;
    float pulseScale = 1;
};
