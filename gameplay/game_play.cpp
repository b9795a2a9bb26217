// The run's life cycle: the scene, the world and the level, the start with its intro timers,
// the restart in place, the death of the airplane and the goods the run uses.
#include "gameplay/game_play.h"

#include "app/zd_inventory.h"
#include "app/zd_shared.h"
#include "data/zd_sound.h"
#include "engine/actions/actions.h"
#include "engine/core/log.h"
#include "engine/services/audio.h"
#include "gameplay/zd_coin_data.h"
#include "gameplay/zd_fan_data.h"
#include "gameplay/zd_hazard_signal_node.h"
#include "hud/paused_game_layer.h"
#include "hud/zd_game_layer.h"
#include "levels/lh_settings.h"

namespace {

constexpr float kWorldGravityY = -2.0f;
constexpr unsigned kDebugDrawAllFlags = 31;  // shapes, joints, boxes, pairs, centres of mass
constexpr int kHudZOrder = 1000;

// Intro delays: the first start of a scene shows the help longer than a restart.
constexpr float kFirstHelpSeconds = 5, kFirstPlaySeconds = 10;
constexpr float kRestartHelpSeconds = 0, kRestartPlaySeconds = 5;
constexpr int kCountdownSeconds = 5;
constexpr float kTouchHelpLeaveSeconds = 1;
constexpr float kHeadStartButtonsRecheckSeconds = 1, kHeadStartButtonsHideSeconds = 5;
constexpr float kCourseSeconds = 1, kPulseSeconds = 1;
constexpr float kGameOverSeconds = 3;

constexpr float kLevelFanForce = -50, kLevelFanReachUnits = 16;
constexpr float kLevelCoinValue = 1;
constexpr float kDeadFriction = 0.2f;

constexpr const char* kCountdownSound = "sndMsgGameTimerTickTock.m4a";
constexpr const char* kFailedMusic = "sndBMLevelFailed.m4a";

engine::Point touchHelpHiddenPosition(const engine::Node* help) { return {help->getPosition().x + 100, -500}; }

bool isPhoneOrAndroid() {
    return ZDShared::getIsiPhone() || ZDShared::getIsiPhone4Inch() || ZDShared::getIsiPhoneRetina() ||
           ZDShared::getIsAndroid();
}

}  // namespace

engine::Scene* GamePlay::scene() {
    engine::Scene* scene = engine::Scene::create();
    if (GamePlay* layer = GamePlay::create()) scene->addChild(layer, kLayerTag, kLayerTag);
    return scene;
}

GamePlay* GamePlay::getLayer() {
    engine::Scene* running = ZDShared::GameScene;
    return running ? dynamic_cast<GamePlay*>(running->getChildByTag(kLayerTag)) : nullptr;
}

GamePlay* GamePlay::create() {
    auto* layer = new GamePlay();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool GamePlay::init() {
    if (!engine::Layer::init()) return false;
    takeHud();
    addHazardSignals();

    setTouchEnabled(true);
    setAccelerometerEnabled(true);
    engine::AudioEngine::shared().preloadEffect(kTouchSound);
    engine::AudioEngine::shared().preloadEffect(kCoinSound);

    currentLevel = ZDShared::getInstance()->getCurrentLevel();
    flight.startCount = 0;
    flight.firstRunInScene = true;

    setupWorld();
    debugDraw = std::make_unique<engine::physics::SilentDebugDraw>();
    debugDraw->SetFlags(kDebugDrawAllFlags);
    world->SetDebugDraw(debugDraw.get());

    startLevel(currentLevel);
    startTick();
    return true;
}

GamePlay::~GamePlay() {
    // The HUD and its dialog outlive every run; they must not keep pointing at this one. A HUD
    // that has moved on to a newer run belongs to that run (and this pointer may be stale).
    if (hud && hud->getParent() == this) {
        if (hud->getGamePlay() == this) hud->setGamePlay(nullptr);
        PausedGameLayer* dialog = hud->getPauseDialog();
        if (dialog && dialog->getGamePlay() == this) dialog->setGamePlay(nullptr);
    }
    // Bodies ending their contacts on the way out must not reach a HUD that may be gone.
    run.setListener(nullptr);
    // The loader's sprites destroy their bodies on the way out, so the world must outlive them.
    loader.reset();
    world.reset();
    debugDraw.reset();
}

void GamePlay::takeHud() {
    hud = dynamic_cast<ZDGameLayer*>(ZDShared::gameButtonsLayer);
    if (!hud) return;
    hud->setPosition({0, 0});
    hud->setGamePlay(this);
    run.setListener(hud);
    // Kept alive by ZDShared while it moves from the last run to this one.
    hud->removeFromParent(false);
    addChild(hud, kHudZOrder);
}

void GamePlay::addHazardSignals() {
    hazardSignals = ZDHazardSignalNode::create();
    addChild(hazardSignals, kHudZOrder - 1);  // over the course, under the HUD
}

void GamePlay::onEnter() {
    engine::Layer::onEnter();
    if (flight.startCount != 1) restartLevel(0);
}

void GamePlay::setupWorld() {
    world.reset(new b2World(b2Vec2(0, kWorldGravityY)));
    engine::physics::attachToWorld(*world);
    world->SetAllowSleeping(true);
    world->SetContinuousPhysics(false);
}

void GamePlay::setupLandhaven() {
    loader = engine::adoptRef(new levels::LandhavenLoader(kLevelFile));
    loader->addObjectsToWorld(world.get(), this);
    if (loader->hasPhysicBoundaries()) loader->createPhysicBoundaries(world.get());
    if (!loader->isGravityZero()) loader->createGravity(world.get());
    setupCollisionHandling();
    setupLevelObjects();
    findFrameSprites();
}

void GamePlay::findFrameSprites() {
    frameSprites.walls = levelSprite("bg_walls_game");
    frameSprites.turboWalls = levelSprite("bg_walls_game_turbo");
    frameSprites.touchHelp = levelSprite("zd_touch_help");
    frameSprites.smoke = levelSprite("airplane_smoke");
    frameSprites.shield = levelSprite("airplane_shield");
    frameSprites.shadow = levelSprite("airplane_shadow");
    // The shadow's body only marks where the shadow lies, for its distance to the airplane; it
    // touches nothing. Without fixtures it follows the airplane every frame without costing a
    // broad-phase update.
    if (b2Body* body = frameSprites.shadow ? frameSprites.shadow->getBody() : nullptr) {
        while (b2Fixture* fixture = body->GetFixtureList()) body->DestroyFixture(fixture);
    }
}

void GamePlay::setupLevelObjects() {
    const float fanReach = ZDShared::getScaleFactor() * kLevelFanReachUnits;
    for (levels::LHSprite* fan : loader->spritesWithTag(FAN)) {
        keepSpriteData(fan, ZDFanData::create(kLevelFanForce, fanReach));
    }
    for (levels::LHSprite* coin : loader->spritesWithTag(COIN)) {
        keepSpriteData(coin, ZDCoinData::create(kLevelCoinValue));
    }
    for (levels::LHSprite* vane : loader->spritesWithTag(WHEATERVANE)) spinWheatervane(vane);
}

void GamePlay::keepSpriteData(levels::LHSprite* sprite, engine::Ref* data) {
    spriteData.emplace_back(data);
    sprite->setCustomValue(data, "data");
}

void GamePlay::startLevel(int /*level*/) {
    flight.frameCounter = 0;
    flight.startCount += 1;

    flight.horizontalUnit = isPhoneOrAndroid() ? 15 : 32;
    flight.rowHeight = flight.horizontalUnit * 6;

    flight.showingHelp = true;
    flight.autoPilot = true;
    flight.moveForwardOnce = false;
    flight.previousPick = 0;
    flight.targetRow = flight.currentRow = 2;
    flight.cameraFreezeX = 0;
    flight.lastObjectX = 0;

    setupLandhaven();
    if (flight.startCount == 1) setupCamera();

    setupAirplane();
    restoreAirplane(static_cast<int>(ZDShared::getScaleXFactor() * 150));

    run.start(airplaneData() ? airplaneData()->getFuelCapacity() : 0,
              ZDShared::getGoodBalanceFromTag(ITEM_MISSILE_TIME));
    setParallaxesSpeed(airplaneData() ? airplaneData()->getSpeed() : 0);

    scheduleIntro();

    checkIfWillShowHeadStartButtons();
    scheduleOnceFromNow(engine::scheduleSelector(&GamePlay::checkIfWillShowHeadStartButtons),
                        kHeadStartButtonsRecheckSeconds);
    scheduleOnceFromNow(engine::scheduleSelector(&GamePlay::hideHeadStartButtons), kHeadStartButtonsHideSeconds);
    checkIfWillShowMissileButton();

    engine::AudioEngine::shared().playBackgroundMusic(kRunMusic, true);
}

void GamePlay::scheduleIntro() {
    const bool firstStart = flight.firstRunInScene && flight.startCount == 1;
    if (!firstStart) flight.firstRunInScene = false;
    const float help = firstStart ? kFirstHelpSeconds : kRestartHelpSeconds;
    const float play = firstStart ? kFirstPlaySeconds : kRestartPlaySeconds;
    scheduleOnceFromNow(engine::scheduleSelector(&GamePlay::hideTouchHelp), help);
    scheduleOnceFromNow(engine::scheduleSelector(&GamePlay::showCountdown), help);
    scheduleOnceFromNow(engine::scheduleSelector(&GamePlay::stopShowingHelp), play);
}

void GamePlay::scheduleOnceFromNow(engine::ScheduleSelector selector, float delay) {
    // Scheduling a pending timer again would keep the time it has already waited.
    unschedule(selector);
    scheduleOnce(selector, delay);
}

void GamePlay::hideTouchHelp(float) {
    flight.showingHelp = false;
    if (levels::LHSprite* help = frameSprites.touchHelp) {
        help->runAction(engine::MoveTo::create(kTouchHelpLeaveSeconds, touchHelpHiddenPosition(help)));
    }
}

void GamePlay::showCountdown(float) {
    ZDSound::getInstance()->playSound(kCountdownSound);
    if (hud) hud->showCountingDownForTime(kCountdownSeconds);
}

void GamePlay::stopShowingHelp(float) {
    flight.showingHelp = false;
    if (!run.headStart().isActive() && !run.windBoost().isTurboWind()) flight.autoPilot = false;
    startGameplaySchedulers();
}

void GamePlay::endIntroByTouch() {
    // Out of view at once; it comes back whenever the help is shown again.
    if (levels::LHSprite* help = frameSprites.touchHelp) {
        help->stopAllActions();
        help->setPosition(touchHelpHiddenPosition(help));
    }
    // The intro is over: none of its timers may act later (hide a help shown again, say).
    unschedule(engine::scheduleSelector(&GamePlay::hideTouchHelp));
    unschedule(engine::scheduleSelector(&GamePlay::showCountdown));
    unschedule(engine::scheduleSelector(&GamePlay::stopShowingHelp));
    if (hud) hud->stopShowingCountingDownTimer();
    if (!run.headStart().isActive() && !run.windBoost().isTurboWind()) flight.autoPilot = false;
    flight.showingHelp = false;
    startGameplaySchedulers();
}

void GamePlay::startGameplaySchedulers() {
    schedule(engine::scheduleSelector(&GamePlay::addRandomObjects), kCourseSeconds);
    schedule(engine::scheduleSelector(&GamePlay::generateActionsForAutoScaleObjects), kPulseSeconds);
}

void GamePlay::restartLevel(float) {
    unschedule(engine::scheduleSelector(&GamePlay::restartLevel));
    unschedule(engine::scheduleSelector(&GamePlay::addRandomObjects));
    unschedule(engine::scheduleSelector(&GamePlay::generateActionsForAutoScaleObjects));
    // A game over or a power-up still pending from the last run would act on the new one.
    unschedule(engine::scheduleSelector(&GamePlay::finishGame));
    for (engine::ScheduleSelector powerUp :
         {engine::scheduleSelector(&GamePlay::runDownHeadStart), engine::scheduleSelector(&GamePlay::runDownWindBoost),
          engine::scheduleSelector(&GamePlay::runDownMagnet)}) {
        unschedule(powerUp);
    }
    stopTick();

    cancelCollisionHandling();
    airplane = nullptr;
    frameSprites = {};
    loader.reset();
    spriteData.clear();

    startLevel(currentLevel);
    setupCollisionHandling();
    startTick();
}

void GamePlay::startTick() { schedule(engine::scheduleSelector(&GamePlay::tick)); }
void GamePlay::stopTick() { unschedule(engine::scheduleSelector(&GamePlay::tick)); }

ZDAirplaneData* GamePlay::airplaneData() const {
    // setupAirplane hangs the record on the airplane as its "data" and nothing replaces it; the
    // record itself saves a lookup by name on every call, several times a frame.
    return airplane ? airplaneRecord.get() : nullptr;
}

bool GamePlay::isAirplaneAlive() const {
    const ZDAirplaneData* data = airplaneData();
    return data && data->isAlive();
}

void GamePlay::endFlight(ZDRunEnd cause, bool withDeathAnimation) {
    if (!isAirplaneAlive()) return;
    run.endFor(cause);
    killAirplane(withDeathAnimation);
    // After the death animation has started, which takes over the airplane's actions.
    showCrash(cause);
}

void GamePlay::killAirplane(bool withDeathAnimation) {
    if (!isAirplaneAlive()) return;
    flight.cameraFreezeX = airplane->getPosition().x - flight.targetDistanceFromBorder;
    airplaneData()->kill();
    setParallaxesSpeed(0);
    unschedule(engine::scheduleSelector(&GamePlay::addRandomObjects));

    if (b2Body* body = airplane->getBody()) {
        for (b2Fixture* fixture = body->GetFixtureList(); fixture; fixture = fixture->GetNext()) {
            fixture->SetFriction(kDeadFriction);
        }
    }
    if (withDeathAnimation) {
        airplane->setRotation(0);
        airplane->startAnimationNamed(deadAnimation);
    } else {
        airplane->stopAnimation();
    }
    scheduleOnceFromNow(engine::scheduleSelector(&GamePlay::finishGame), kGameOverSeconds);
}

void GamePlay::finishGame(float) {
    engine::AudioEngine::shared().playBackgroundMusic(kFailedMusic, false);
    if (hud) hud->finishedGame();
}

void GamePlay::increaseGoodAmountFromTag(int tag, int amount) {
    // The inventory logs its own failures; the run goes on without the good.
    ZDInventory::addGoodAmount(ZDShared::itemIdFromTag(tag), amount);
}

bool GamePlay::removeGoodAmountFromTag(int tag, int amount) {
    return !ZDInventory::removeGoodAmount(ZDShared::itemIdFromTag(tag), amount).has_value();
}

float GamePlay::getTotalTimeForItemWithTag(int tag, float base, float step) {
    return zdUpgradeValue(base, step, ZDShared::getGoodBalanceFromTag(tag));
}

levels::LHSprite* GamePlay::levelSprite(const char* name) const {
    return loader ? loader->spriteWithUniqueName(name) : nullptr;
}
