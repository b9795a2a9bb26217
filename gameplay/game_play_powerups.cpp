// Head starts, wind boost and turbo wind, the magnet and missiles.
#include <box2d/box2d.h>

#include "app/zd_shared.h"
#include "data/zd_sound.h"
#include "engine/physics/box2d_adapter.h"
#include "engine/services/audio.h"
#include "gameplay/game_play.h"
#include "hud/zd_game_layer.h"
#include "model/zd_mission.h"
#include "model/zd_missions.h"

namespace {

constexpr float kHeadStartSeconds = 5;
constexpr float kHeadStartBaseSpeed = 50, kMegaHeadStartBaseSpeed = 100, kSpeedPerLevel = 10;
constexpr int kTurboWindAfter = 2;  // weathervanes in a series before the next one brings turbo wind
constexpr int kTurboStartRow = 2;
constexpr float kTurboEndLift = 30;

// The magnet pulls coins within this many meters toward a point one meter ahead of the airplane.
constexpr float kMagnetReachSquared = 25;
constexpr float kMagnetLead = 1;
constexpr float kMagnetPull = 40;

// Missiles start behind the airplane and are thrown forward and a little up.
constexpr float kMissileBehind = 50;
constexpr float kMissileThrowX = 500, kMissileThrowY = 150;

void play(const char* sound) { ZDSound::getInstance()->playSound(sound); }

}  // namespace

bool GamePlay::beginHeadStart(int goodTag) {
    // The inventory has the last word: a head start it will not give up starts nothing.
    if (!removeGoodAmountFromTag(goodTag, 1)) return false;
    headStartActive = true;
    autoPilot = true;
    moveForwardOnce = true;
    return true;
}

void GamePlay::useHeadStart() {
    const float speed = getTotalTimeForItemWithTag(ITEM_HEADSTART_TIME, kHeadStartBaseSpeed, kSpeedPerLevel);
    if (!beginHeadStart(ITEM_HEADSTART)) return;
    setGameSpeed(speed);
    announceHeadStart(kMissionUseHeadstart, "sndHeadStartSound.m4a");
    if (hud) hud->showHeadStartBarForTimeInterval(kHeadStartSeconds);
}

void GamePlay::useMegaHeadStart() {
    const int speed = static_cast<int>(
        getTotalTimeForItemWithTag(ITEM_MEGAHEADSTART_TIME, kMegaHeadStartBaseSpeed, kSpeedPerLevel));
    if (!beginHeadStart(ITEM_MEGAHEADSTART)) return;
    // The scenery runs at two thirds of the airplane's speed, so the jump does not blur it.
    setGameSpeed(static_cast<float>((speed / 3) * 2));
    airplaneData()->setSpeed(static_cast<float>(speed));
    if (b2Body* body = airplane->getBody()) body->SetLinearVelocity(b2Vec2(speed, body->GetLinearVelocity().y));
    announceHeadStart(kMissionUseMegaHeadstart, "sndMegaHeadStartSound.m4a");
    if (hud) hud->showMegaHeadStartBarForTimeInterval(kHeadStartSeconds);
}

void GamePlay::announceHeadStart(int missionTag, const char* sound) {
    hideHeadStartButtons();
    ZDMissions::getInstance()->reportValueForMission(missionTag, 1);
    play(sound);
    scheduleOnce(engine::scheduleSelector(&GamePlay::stopHeadStart), kHeadStartSeconds);
}

void GamePlay::stopHeadStart(float) {
    setGameSpeed(airplaneData()->getNormalSpeed());
    headStartActive = false;
    autoPilot = false;
}

void GamePlay::checkIfWillShowHeadStartButtons(float) {
    if (headStartActive || !hud) return;
    // The HUD of the first run of a launch is new, with every button on it: each one stays only
    // while its good is held.
    hud->showHeadStartButton(ZDShared::getGoodBalanceFromTag(ITEM_HEADSTART) > 0);
    hud->showMegaHeadStartButton(ZDShared::getGoodBalanceFromTag(ITEM_MEGAHEADSTART) > 0);
}

void GamePlay::hideHeadStartButtons(float) {
    if (!hud) return;
    hud->showHeadStartButton(false);
    hud->showMegaHeadStartButton(false);
}

void GamePlay::startWindBoost() {
    windCount += 1;
    setGameSpeed(airplaneData()->getNormalSpeed() * (windCount + 1));
    const float seconds = getTotalTimeForItemWithTag(ITEM_DOUBLE_SPEED_TIME);
    if (windCount > kTurboWindAfter) startTurboWind();
    // Each weathervane of a series gives the boost its full time again.
    unschedule(engine::scheduleSelector(&GamePlay::resetAirplaneSpeed));
    scheduleOnce(engine::scheduleSelector(&GamePlay::resetAirplaneSpeed), seconds);
    if (hud) hud->showDoubleSpeedBarForTimeInterval(seconds);
}

void GamePlay::startTurboWind() {
    autoPilot = true;
    currentRow = kTurboStartRow;
    turboWind = true;
    moveForwardOnce = true;
    if (hud) {
        hud->showMissileButton(false);
        hud->showRowsButtons(true);
    }
    engine::AudioEngine::shared().playBackgroundMusic("sndBackgroundGameTurbo.m4a", true);
    play("sndMegaHeadStartSound.m4a");
    setGameSpeed(airplaneData()->getNormalSpeed() * windCount);
}

void GamePlay::resetAirplaneSpeed(float) {
    if (!isAirplaneAlive()) return;
    if (turboWind) {
        applyForceToAirplane(b2Vec2(0, kTurboEndLift));
        checkIfWillShowMissileButton();
        engine::AudioEngine::shared().playBackgroundMusic("sndBackgroundGame.m4a", true);
    }
    continuousCoins = false;
    windCount = 0;
    turboWind = false;
    if (hud) hud->showRowsButtons(false);
    autoPilot = false;
    setGameSpeed(airplaneData()->getNormalSpeed());
}

void GamePlay::startMagnet() {
    const float seconds = getTotalTimeForItemWithTag(ITEM_MAGNET_TIME);
    cancelMagnet();
    if (hud) hud->showMagnetBarForTimeInterval(seconds);
    scheduleOnce(engine::scheduleSelector(&GamePlay::cancelMagnet), seconds);
    magnetActive = true;
}

void GamePlay::cancelMagnet(float) {
    unschedule(engine::scheduleSelector(&GamePlay::cancelMagnet));
    magnetActive = false;
}

void GamePlay::updateGravity() {
    if (!magnetActive || !airplane || !airplane->getBody()) return;
    const b2Vec2 plane = airplane->getBody()->GetPosition();
    for (const BodyWithNode& coin : currentFrameBodies().coins) {
        if (coin.node->getTag() == COIN) pullCoin(coin.body, plane);
    }
}

void GamePlay::pullCoin(b2Body* coin, b2Vec2 plane) {
    const b2Vec2 toPlane(plane.x + kMagnetLead - coin->GetPosition().x, plane.y - coin->GetPosition().y);
    b2Vec2 gravity(0, 0);
    if (toPlane.LengthSquared() < kMagnetReachSquared) {
        // A coin that starts to move is one more body for the frame to follow.
        engine::physics::setType(coin, b2_dynamicBody);
        const float length = toPlane.Length();
        gravity = length < b2_epsilon ? kMagnetPull * toPlane : (kMagnetPull / length) * toPlane;
    } else if (coin->GetType() != b2_dynamicBody) {
        return;
    }
    // A coin that slipped out of reach drifts on with no gravity at all.
    engine::physics::setOwnGravity(coin, gravity);
    engine::physics::setUseOwnGravity(coin, true);
    coin->SetAwake(true);
    coin->ApplyForceToCenter(gravity, true);
}

void GamePlay::launchMissile() {
    if (!isAirplaneAlive() || missilesHeld() <= 0) return;
    const engine::Point from = airplane->getPosition();
    levels::LHSprite* missile = copyTemplate("missile", MISSILE, {from.x - kMissileBehind, from.y});
    if (!missile) return;
    missile->startAnimationNamed("launched");
    if (b2Body* body = missile->getBody()) {
        const float mass = body->GetMass();
        body->ApplyForce(b2Vec2(mass * kMissileThrowX, mass * kMissileThrowY), body->GetPosition(), true);
    }
    play("sndMissileLaunch.m4a");
    if (hud) hud->getMissileScore()->increaseScore(-1);
    removeGoodAmountFromTag(ITEM_MISSILE_TIME, 1);
    checkIfWillShowMissileButton();
}

int GamePlay::missilesHeld() const { return hud ? hud->getMissileScore()->getCurrentValue() : 0; }

void GamePlay::checkIfWillShowMissileButton() {
    if (hud) hud->showMissileButton(missilesHeld() != 0);
}
