#include "app/splash_layer.h"

#include "app/start_scene.h"
#include "app/zd_shared.h"
#include "engine/nodes/sprite.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/director.h"
#include "engine/scene/picture_preparer.h"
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
    "sndAirplaneCrash.m4a",        "sndNewBestScore.m4a",
};

// Into the texture cache, so the preparer gets them ready before a run's first frame.
void addRunPictures() {
    const auto& runPictureFiles = ZDShared::sceneHooks().runPictureFiles;
    if (!runPictureFiles) return;
    for (const std::string& file : runPictureFiles()) engine::TextureCache::getInstance()->addImage(file);
}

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
    engine::PicturePreparer::start();
    startUpSteps_ = ZDShared::startUpInSteps();
    engine::AudioEngine& audio = engine::AudioEngine::shared();
    for (const char* music : kMusic) startUpSteps_.emplace_back([&audio, music] { audio.preloadBackgroundMusic(music); });
    for (const char* effect : kEffects) startUpSteps_.emplace_back([&audio, effect] { audio.preloadEffect(effect); });
    // Read last: the screens' pictures come first in the preparer's queue, the home screen's first of all.
    startUpSteps_.emplace_back(addRunPictures);
    schedule(engine::scheduleSelector(&SplashLayer::startUpStep), 0);
    schedule(engine::scheduleSelector(&SplashLayer::loadGame), kSplashSeconds);
}

void SplashLayer::startUpStep(float) {
    // The first frame is the splash's own, so the picture shows as soon as it can.
    if (!splashShown_) {
        splashShown_ = true;
        return;
    }
    if (stepsDone_ == startUpSteps_.size()) {
        unschedule(engine::scheduleSelector(&SplashLayer::startUpStep));
        return;
    }
    runStartUpSteps(1);
}

void SplashLayer::runStartUpSteps(std::size_t count) {
    for (; count > 0 && stepsDone_ < startUpSteps_.size(); --count) startUpSteps_[stepsDone_++]();
}

void SplashLayer::loadGame(float) {
    unschedule(engine::scheduleSelector(&SplashLayer::loadGame));
    unschedule(engine::scheduleSelector(&SplashLayer::startUpStep));
    runStartUpSteps(startUpSteps_.size());  // whatever a short splash left
    ZDShared::getInstance()->openScene("StartWithHome");
    zd::startUpReachedHome();
}
