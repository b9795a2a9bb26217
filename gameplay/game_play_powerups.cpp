// Head starts, wind boost and turbo wind, the magnet and missiles: their rules, counts and timers
// are the run's (model/zd_run.h); here they move the airplane, the coins and the scenery.
#include <box2d/box2d.h>

#include <optional>

#include "app/zd_shared.h"
#include "data/zd_sound.h"
#include "engine/services/audio.h"
#include "gameplay/game_play.h"
#include "gameplay/zd_magnet_pull.h"
#include "model/zd_mission.h"
#include "model/zd_missions.h"

namespace {

constexpr int kTurboStartRow = 2;
constexpr float kTurboEndLift = 30;

// Missiles start behind the airplane and are thrown forward and a little up.
constexpr float kMissileBehind = 50;
constexpr float kMissileThrowX = 500, kMissileThrowY = 150;

// What tells the two head starts apart.
struct HeadStartKind {
    int goodTag;
    int upgradeTag;
    float baseSpeed;
    int missionTag;
    const char* sound;
};

const HeadStartKind& headStartKind(ZDPowerUp kind) {
    static constexpr HeadStartKind kHeadStart{ITEM_HEADSTART, ITEM_HEADSTART_TIME, ZDHeadStart::kBaseSpeed,
                                              kMissionUseHeadstart, "sndHeadStartSound.m4a"};
    static constexpr HeadStartKind kMegaHeadStart{ITEM_MEGAHEADSTART, ITEM_MEGAHEADSTART_TIME,
                                                  ZDHeadStart::kMegaBaseSpeed, kMissionUseMegaHeadstart,
                                                  GamePlay::kTouchSound};
    return kind == ZDPowerUp::MegaHeadStart ? kMegaHeadStart : kHeadStart;
}

void play(const char* sound) { ZDSound::getInstance()->playSound(sound); }

}  // namespace

std::optional<float> GamePlay::takeHeadStart(ZDPowerUp kind) {
    const HeadStartKind& taken = headStartKind(kind);
    const float speed = getTotalTimeForItemWithTag(taken.upgradeTag, taken.baseSpeed, ZDHeadStart::kSpeedPerLevel);
    // The inventory has the last word: a head start it will not give up starts nothing.
    if (!removeGoodAmountFromTag(taken.goodTag, 1)) return std::nullopt;
    run.takeHeadStart(kind);
    flight.autoPilot = true;
    flight.moveForwardOnce = true;
    hideHeadStartButtons();
    ZDMissions::getInstance()->reportValueForMission(taken.missionTag, 1);
    play(taken.sound);
    // A head start taken while one runs keeps its timer.
    schedule(engine::scheduleSelector(&GamePlay::runDownHeadStart));
    return speed;
}

void GamePlay::useHeadStart() {
    if (const std::optional<float> speed = takeHeadStart(ZDPowerUp::HeadStart)) setGameSpeed(*speed);
}

void GamePlay::useMegaHeadStart() {
    const std::optional<float> taken = takeHeadStart(ZDPowerUp::MegaHeadStart);
    if (!taken) return;
    const int speed = static_cast<int>(*taken);
    // The scenery runs at two thirds of the airplane's speed, so the jump does not blur it.
    setGameSpeed(static_cast<float>((speed / 3) * 2));
    airplaneData()->setSpeed(static_cast<float>(speed));
    if (b2Body* body = airplane->getBody()) body->SetLinearVelocity(b2Vec2(speed, body->GetLinearVelocity().y));
}

void GamePlay::runDownHeadStart(float dt) {
    if (!run.headStart().advance(dt)) return;
    unschedule(engine::scheduleSelector(&GamePlay::runDownHeadStart));
    setGameSpeed(airplaneData()->getNormalSpeed());
    flight.autoPilot = false;
}

void GamePlay::checkIfWillShowHeadStartButtons(float) {
    if (run.headStart().isActive()) return;
    // The HUD of the first run of a launch is new, with every button on it: each one stays only
    // while its good is held.
    run.offerHeadStarts(ZDShared::getGoodBalanceFromTag(ITEM_HEADSTART) > 0,
                        ZDShared::getGoodBalanceFromTag(ITEM_MEGAHEADSTART) > 0);
}

void GamePlay::hideHeadStartButtons(float) { run.offerHeadStarts(false, false); }

void GamePlay::startWindBoost() {
    const float seconds = getTotalTimeForItemWithTag(ITEM_DOUBLE_SPEED_TIME);
    run.boostWind(seconds);
    setGameSpeed(airplaneData()->getNormalSpeed() * run.windBoost().speedFactor());
    if (run.windBoost().bringsTurboWind()) startTurboWind();
    // Each weathervane of a series gives the boost its full time again.
    unschedule(engine::scheduleSelector(&GamePlay::runDownWindBoost));
    schedule(engine::scheduleSelector(&GamePlay::runDownWindBoost));
}

void GamePlay::startTurboWind() {
    flight.autoPilot = true;
    flight.currentRow = kTurboStartRow;
    run.windBoost().startTurboWind();
    flight.moveForwardOnce = true;
    run.offerMissileLaunch(false);
    run.offerRowChange(true);
    engine::AudioEngine::shared().playBackgroundMusic("sndBackgroundGameTurbo.m4a", true);
    play(kTouchSound);
    setGameSpeed(airplaneData()->getNormalSpeed() * run.windBoost().turboSpeedFactor());
}

void GamePlay::runDownWindBoost(float dt) {
    if (!run.windBoost().advance(dt)) return;
    unschedule(engine::scheduleSelector(&GamePlay::runDownWindBoost));
    resetAirplaneSpeed(dt);
}

void GamePlay::resetAirplaneSpeed(float) {
    if (!isAirplaneAlive()) return;
    if (run.windBoost().isTurboWind()) {
        applyForceToAirplane(b2Vec2(0, kTurboEndLift));
        checkIfWillShowMissileButton();
        engine::AudioEngine::shared().playBackgroundMusic(kRunMusic, true);
    }
    run.windBoost().end();
    run.offerRowChange(false);
    flight.autoPilot = false;
    setGameSpeed(airplaneData()->getNormalSpeed());
}

void GamePlay::startMagnet() {
    run.takeMagnet(getTotalTimeForItemWithTag(ITEM_MAGNET_TIME));
    // A new magnet starts over.
    unschedule(engine::scheduleSelector(&GamePlay::runDownMagnet));
    schedule(engine::scheduleSelector(&GamePlay::runDownMagnet));
}

void GamePlay::runDownMagnet(float dt) {
    if (run.magnet().advance(dt)) cancelMagnet();
}

void GamePlay::cancelMagnet(float) {
    unschedule(engine::scheduleSelector(&GamePlay::runDownMagnet));
    run.magnet().stop();
}

void GamePlay::updateGravity() {
    if (!run.magnet().isActive() || !airplane || !airplane->getBody()) return;
    const b2Vec2 plane = airplane->getBody()->GetPosition();
    for (const BodyWithNode& coin : currentFrameBodies().coins) {
        if (coin.node->getTag() == COIN) ZDMagnetPull::pullCoin(coin.body, plane);
    }
}

void GamePlay::launchMissile() {
    if (!isAirplaneAlive() || run.missiles() <= 0) return;
    const engine::Point from = airplane->getPosition();
    levels::LHSprite* missile = copyTemplate("missile", MISSILE, {from.x - kMissileBehind, from.y});
    if (!missile) return;
    missile->startAnimationNamed("launched");
    if (b2Body* body = missile->getBody()) {
        const float mass = body->GetMass();
        body->ApplyForce(b2Vec2(mass * kMissileThrowX, mass * kMissileThrowY), body->GetPosition(), true);
    }
    play("sndMissileLaunch.m4a");
    run.spendMissile();
    removeGoodAmountFromTag(ITEM_MISSILE_TIME, 1);
    checkIfWillShowMissileButton();
}

void GamePlay::checkIfWillShowMissileButton() { run.offerMissileLaunch(run.missiles() != 0); }
