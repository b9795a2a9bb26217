#pragma once
// SDL2_mixer, loaded when a sound backend is made rather than linked: the mixer pulls in a dozen
// libraries of its own (fluidsynth, glib, jack, sndfile, ...) that would otherwise be loaded by
// every process that never plays a sound, headless runs and tests included.
//
// Failure: nullopt, with one line naming the library or the missing function. A library that was
// loaded stays loaded until the process ends (its own dependencies do not survive unloading).
// A build with no library loader (the browser version) links the mixer and takes its functions
// from the link instead (sdl_mixer_linked.cpp); there this never fails.

#include <SDL_mixer.h>

#include <optional>
#include <string>

namespace engine {

// The mixer's run-time library: as the distribution installs it, or the DLL beside the game.
#ifdef _WIN32
inline constexpr const char* kSdlMixerLibraryName = "SDL2_mixer.dll";
#else
inline constexpr const char* kSdlMixerLibraryName = "libSDL2_mixer-2.0.so.0";
#endif

// The mixer functions the sound backend calls.
struct SdlMixerLibrary {
    decltype(&::Mix_Init) init;
    decltype(&::Mix_Quit) quit;
    decltype(&::Mix_OpenAudio) openAudio;
    decltype(&::Mix_CloseAudio) closeAudio;
    decltype(&::Mix_AllocateChannels) allocateChannels;
    decltype(&::Mix_LoadMUS) loadMusic;
    decltype(&::Mix_FreeMusic) freeMusic;
    decltype(&::Mix_PlayMusic) playMusic;
    decltype(&::Mix_HaltMusic) haltMusic;
    decltype(&::Mix_PauseMusic) pauseMusic;
    decltype(&::Mix_ResumeMusic) resumeMusic;
    decltype(&::Mix_PlayingMusic) playingMusic;
    decltype(&::Mix_PausedMusic) pausedMusic;
    decltype(&::Mix_VolumeMusic) volumeMusic;
    decltype(&::Mix_LoadWAV_RW) loadWavStream;
    decltype(&::Mix_FreeChunk) freeChunk;
    decltype(&::Mix_PlayChannel) playChannel;
    decltype(&::Mix_HaltChannel) haltChannel;
    decltype(&::Mix_Volume) volume;
    decltype(&::Mix_GetChunk) getChunk;
};

// Loads the library `name` (a file name the dynamic loader searches for, or a path) and finds
// every function of SdlMixerLibrary in it.
std::optional<SdlMixerLibrary> loadSdlMixerLibrary(const std::string& name);

}  // namespace engine
