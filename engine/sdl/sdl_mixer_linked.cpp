// SDL2_mixer linked into the program, for builds with no library loader (the browser version): the
// same functions as loadSdlMixerLibrary() finds at run time, taken from the link instead. The
// library's name is not needed, and nothing can be missing.

#include "engine/sdl/sdl_mixer_library.h"

namespace engine {

std::optional<SdlMixerLibrary> loadSdlMixerLibrary(const std::string& /*name*/) {
    return SdlMixerLibrary{
        .init = &Mix_Init,
        .quit = &Mix_Quit,
        .openAudio = &Mix_OpenAudio,
        .closeAudio = &Mix_CloseAudio,
        .allocateChannels = &Mix_AllocateChannels,
        .loadMusic = &Mix_LoadMUS,
        .freeMusic = &Mix_FreeMusic,
        .playMusic = &Mix_PlayMusic,
        .haltMusic = &Mix_HaltMusic,
        .pauseMusic = &Mix_PauseMusic,
        .resumeMusic = &Mix_ResumeMusic,
        .playingMusic = &Mix_PlayingMusic,
        .pausedMusic = &Mix_PausedMusic,
        .volumeMusic = &Mix_VolumeMusic,
        .loadWavStream = &Mix_LoadWAV_RW,
        .freeChunk = &Mix_FreeChunk,
        .playChannel = &Mix_PlayChannel,
        .haltChannel = &Mix_HaltChannel,
        .volume = &Mix_Volume,
        .getChunk = &Mix_GetChunk,
    };
}

}  // namespace engine
