// Particle effects of a run and the pulse of the pickups.
#include "gameplay/game_play.h"

void GamePlay::makePaperDestruction(levels::LHSprite*, float) {
    // filled by the course work
}

void GamePlay::makeFire(levels::LHSprite*) {
    // filled by the course work
}

void GamePlay::makeExplosion(levels::LHSprite*) {
    // filled by the course work
}

void GamePlay::setCoinEffect(levels::LHSprite*) {
    // filled by the course work
}

void GamePlay::generateActionsForAutoScaleObjects(float) {
    // filled by the course work
}
