#pragma once
// The game's process-wide services back to the state of a fresh process: the key-value store,
// the audio service, the cached fonts, the sound switch and its music, the texts' language and a
// start scene still waiting for the home screen. A fixture that holds a FreshSingletons starts
// its test as the first one of a process would and leaves nothing of it to the next, in whatever
// order and however often the cases run. What else a test changes (search paths, host services,
// the director) its fixture still puts back itself.

#include "app/start_scene.h"
#include "data/zd_language.h"
#include "data/zd_sound.h"
#include "engine/nodes/bitmap_font.h"
#include "engine/services/audio.h"
#include "engine/services/key_value_store.h"

namespace zdtest {

inline void resetSingletons() {
    engine::KeyValueStore::shared().reset();
    engine::AudioEngine::shared().reset();
    engine::BitmapFont::resetCache();
    ZDSound::getInstance()->reset();
    // English whatever the machine's locale, with the built-in texts only.
    ZDLanguage::getInstance()->setCurrentLanguage(ZDLanguage::kEnglish);
    zd::forgetSceneAfterStart();
}

// Resets when it is made and again when it goes.
class FreshSingletons {
public:
    FreshSingletons() { resetSingletons(); }
    ~FreshSingletons() { resetSingletons(); }
    FreshSingletons(const FreshSingletons&) = delete;
    FreshSingletons& operator=(const FreshSingletons&) = delete;
};

}  // namespace zdtest
