/*
 * Turns the host's calls into work for the director and the audio engine. The first surface gives
 * the director its view and runs the splash scene; whether a view exists is what tells that call
 * from later ones. After that, frames go straight to the director, and leaving or returning to the
 * app pauses or resumes both it and the music.
 */
#include "app/app_entry.h"

#include "app/splash_layer.h"
#include "app/zd_shared.h"

#include "engine/core/design_frame.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/services/audio.h"

namespace zd {

void onSurfaceReady(int widthPx, int heightPx) {
    engine::Director* director = engine::Director::getInstance();
    if (director->hasView()) {
        engine::TextureCache::getInstance()->reloadAllTextures();
        return;
    }
    engine::View view;
    view.frameSizeInPixels = {static_cast<float>(widthPx), static_cast<float>(heightPx)};
    view.designSize = engine::kDesignSize;
    // The view comes before the launch because the splash layer centres its picture by the
    // director's window size while it is being built.
    director->setView(view);
    onLaunchFinished();
}

bool onLaunchFinished() {
    engine::Director* director = engine::Director::getInstance();
    director->setAnimationInterval(engine::kFrameSeconds);
    director->enableRetinaDisplay(true);  // no high-density mode here; the request is ignored
    director->runWithScene(SplashLayer::scene());
    return true;
}

void onEnterBackground() {
    // The hook may be unset, and calling an empty std::function throws, hence the test.
    if (const auto& pauseRun = ZDShared::sceneHooks().pauseRunForBackground) pauseRun();
    engine::Director::getInstance()->pause();
    engine::AudioEngine::shared().pauseBackgroundMusic();
}

void onEnterForeground() {
    engine::Director::getInstance()->resume();
    engine::AudioEngine::shared().resumeBackgroundMusic();
}

void onFrame(double dt) { engine::Director::getInstance()->drawScene(static_cast<float>(dt)); }

}  // namespace zd
