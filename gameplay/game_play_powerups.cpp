// Head starts, wind boost and turbo wind, the magnet and missiles.
#include "gameplay/game_play.h"

void GamePlay::useHeadStart() {
    // filled by the course work
}

void GamePlay::useMegaHeadStart() {
    // filled by the course work
}

void GamePlay::stopHeadStart(float) {
    // filled by the course work
}

void GamePlay::checkIfWillShowHeadStartButtons(float) {
    // filled by the course work
}

void GamePlay::hideHeadStartButtons(float) {
    // filled by the course work
}

void GamePlay::startWindBoost() {
    // filled by the course work
}

void GamePlay::startTurboWind() {
    // filled by the course work
}

void GamePlay::resetAirplaneSpeed(float) {
    // filled by the course work
}

void GamePlay::startMagnet() {
    // filled by the course work
}

void GamePlay::cancelMagnet(float) {
    // filled by the course work
}

void GamePlay::updateGravity() {
    // filled by the course work
}

void GamePlay::launchMissile() {
    // filled by the course work
}

void GamePlay::checkIfWillShowMissileButton() {
    // filled by the course work
}
