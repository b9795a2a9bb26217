// The endless course: one object drawn by weight every second, laid ahead of the airplane.
#include "gameplay/game_play.h"

void GamePlay::addRandomObjects(float) {
    // filled by the course work
}

void GamePlay::addCoins(int, float, float, int) {
    // filled by the course work
}

void GamePlay::addTarget(float, int) {
    // filled by the course work
}

void GamePlay::addMysteryBox(float, int) {
    // filled by the course work
}

void GamePlay::addMissileBox(float, int) {
    // filled by the course work
}

void GamePlay::addWheatervane(float, int) {
    // filled by the course work
}

void GamePlay::addMagnet(float, int) {
    // filled by the course work
}

void GamePlay::addFan(float) {
    // filled by the course work
}

void GamePlay::addParachuteTarget(float) {
    // filled by the course work
}
