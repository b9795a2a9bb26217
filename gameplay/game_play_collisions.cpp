// What happens when the airplane or a missile touches something, and the lift of fans.
#include "gameplay/game_play.h"

void GamePlay::setupCollisionHandling() {
    // filled by the course work
}

void GamePlay::cancelCollisionHandling() {
    // filled by the course work
}

void GamePlay::updateFans() {
    // filled by the course work
}

void GamePlay::airplaneFixedObjectCollision(engine::Ref*) {
    // filled by the course work
}

void GamePlay::airplaneGroundCollision(engine::Ref*) {
    // filled by the course work
}

void GamePlay::airplaneTopScreenCollision(engine::Ref*) {
    // filled by the course work
}

void GamePlay::airplaneBallCollision(engine::Ref*) {
    // filled by the course work
}

void GamePlay::airplaneFinishLevelCollision(engine::Ref*) {
    // filled by the course work
}

void GamePlay::airplaneCoinCollision(engine::Ref*) {
    // filled by the course work
}

void GamePlay::airplaneMysteryBoxCollision(engine::Ref*) {
    // filled by the course work
}

void GamePlay::airplaneMissileBoxCollision(engine::Ref*) {
    // filled by the course work
}

void GamePlay::airplaneMagnetCollision(engine::Ref*) {
    // filled by the course work
}

void GamePlay::airplaneWheatervaneCollision(engine::Ref*) {
    // filled by the course work
}

void GamePlay::missileHitCollision(engine::Ref*) {
    // filled by the course work
}

void GamePlay::missileBallCollision(engine::Ref*) {
    // filled by the course work
}

void GamePlay::airplaneFanCollision(engine::Ref*) {
    // filled by the course work
}

void GamePlay::missileTargetCollision(engine::Ref*) {
    // filled by the course work
}
