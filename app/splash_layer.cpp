/*
 * Shows the splash picture, waits on a timer, then does the whole load in one callback. The timer
 * starts in onEnter(), so the splash is on the stage before loadGame() builds the game. That
 * callback ends by opening the home screen and then telling the start-scene code.
 */
#include "app/splash_layer.h"

#include "app/start_scene.h"
#include "app/zd_shared.h"
#include "engine/nodes/sprite.h"
#include "engine/scene/director.h"
#include "engine/services/audio.h"

namespace {

constexpr const char* kMusic[] = {
    "sndBackgroundGame.m4a",
    "sndBackgroundGameTurbo.m4a",
    "sndPreOpenMysteryBox.m4a",
    "sndOpenMysteryBox.m4a",
};

constexpr const char* kEffects[] = {
    "sndPickupMagnet.m4a",         "sndPickupMysteryBox.m4a",  "sndTouchButton.m4a",
    "sndPickupCoin.m4a",           "sndAirplaneFanColision.m4a", "sndLifeBarDecrease.m4a",
    "sndLifeBarIncrease.m4a",      "sndPickupMissileBox.m4a",  "sndMsgGameTimerTickTock.m4a",
    "sndSpentCoins.m4a",           "sndHeadStartSound.m4a",    "sndMegaHeadStartSound.m4a",
    "sndMissileExploding.m4a",     "sndMissileLaunch.m4a",
};

}  // namespace

SplashLayer* SplashLayer::create() { return engine::createAutoreleased<SplashLayer>(); }

engine::Scene* SplashLayer::scene() {
    engine::Scene* scene = engine::Scene::create();
    if (SplashLayer* layer = create()) scene->addChild(layer);
    return scene;
}

bool SplashLayer::init() {
    if (!Layer::init()) return false;
    // A missing picture is reported by the texture cache; the start-up goes on without it.
    if (engine::Sprite* splash = engine::Sprite::create("Splash.png")) {
        const engine::Size window = engine::Director::getInstance()->getWinSizeInPixels();
        // A window of 960 by 640 pixels puts the picture at (480, 320).
        splash->setPosition(window.width / 2, window.height / 2);
        addChild(splash);
    }
    return true;
}

void SplashLayer::onEnter() {
    Layer::onEnter();
    schedule(engine::scheduleSelector(&SplashLayer::loadGame), kSplashSeconds);
}

void SplashLayer::loadGame(float) {
    // A scheduled selector repeats, so it is taken off first to make the load a one-shot.
    unschedule(engine::scheduleSelector(&SplashLayer::loadGame));
    // The first call does the building: missions, first-launch seeding, coin balance and menu
    // scenes.
    ZDShared* shared = ZDShared::getInstance();
    engine::AudioEngine& audio = engine::AudioEngine::shared();
    for (const char* music : kMusic) audio.preloadBackgroundMusic(music);
    for (const char* effect : kEffects) audio.preloadEffect(effect);
    shared->openScene("StartWithHome");
    // Last, since a scene requested for the start is scheduled here and must follow the home
    // screen.
    zd::startUpReachedHome();
}
