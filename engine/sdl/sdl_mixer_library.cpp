/*
 * Opens the mixer library at run time and looks up the functions the sound backend needs, so that
 * the caller gets either a complete table or nothing. FunctionFinder fills the table slot by slot
 * and remembers the first name it could not find; one check after the last lookup then decides for
 * all of them.
 */
#include "engine/sdl/sdl_mixer_library.h"

#include <SDL.h>

#include "engine/core/log.h"

namespace engine {
namespace {

class FunctionFinder {
public:
    explicit FunctionFinder(void* object) : object_(object) {}

    // Fills `slot` with the function `name`; after the first miss it looks no further.
    template <class Function>
    void find(Function& slot, const char* name) {
        slot = nullptr;
        if (missing_ != nullptr) return;
        // The cast takes the slot's own type. The compiler cannot check that `name` belongs to
        // that type, so the pairs in loadSdlMixerLibrary have to match by hand.
        slot = reinterpret_cast<Function>(SDL_LoadFunction(object_, name));
        if (slot == nullptr) missing_ = name;
    }

    const char* missing() const { return missing_; }

private:
    void* object_;
    const char* missing_ = nullptr;
};

}  // namespace

std::optional<SdlMixerLibrary> loadSdlMixerLibrary(const std::string& name) {
    void* object = SDL_LoadObject(name.c_str());
    if (object == nullptr) {
        log("SdlMixerAudio: cannot load %s (%s); sound is off", name.c_str(), SDL_GetError());
        return std::nullopt;
    }
    // The slots start without a value and find sets each one, to null at the least. A function
    // added to SdlMixerLibrary needs its own find line here, or its slot stays undefined and
    // missing() does not notice.
    SdlMixerLibrary mix;
    FunctionFinder finder(object);
    finder.find(mix.init, "Mix_Init");
    finder.find(mix.quit, "Mix_Quit");
    finder.find(mix.openAudio, "Mix_OpenAudio");
    finder.find(mix.closeAudio, "Mix_CloseAudio");
    finder.find(mix.allocateChannels, "Mix_AllocateChannels");
    finder.find(mix.loadMusic, "Mix_LoadMUS");
    finder.find(mix.freeMusic, "Mix_FreeMusic");
    finder.find(mix.playMusic, "Mix_PlayMusic");
    finder.find(mix.haltMusic, "Mix_HaltMusic");
    finder.find(mix.pauseMusic, "Mix_PauseMusic");
    finder.find(mix.resumeMusic, "Mix_ResumeMusic");
    finder.find(mix.playingMusic, "Mix_PlayingMusic");
    finder.find(mix.pausedMusic, "Mix_PausedMusic");
    finder.find(mix.volumeMusic, "Mix_VolumeMusic");
    finder.find(mix.loadWavStream, "Mix_LoadWAV_RW");
    finder.find(mix.freeChunk, "Mix_FreeChunk");
    finder.find(mix.playChannel, "Mix_PlayChannel");
    finder.find(mix.haltChannel, "Mix_HaltChannel");
    finder.find(mix.volume, "Mix_Volume");
    finder.find(mix.getChunk, "Mix_GetChunk");
    if (finder.missing() != nullptr) {
        log("SdlMixerAudio: %s lacks %s; sound is off", name.c_str(), finder.missing());
        // Nothing of it is in use yet, so this library can go again.
        SDL_UnloadObject(object);
        return std::nullopt;
    }
    return mix;
}

}  // namespace engine
