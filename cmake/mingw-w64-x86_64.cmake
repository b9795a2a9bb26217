# Cross-compiles for 64-bit Windows with Debian's MinGW-w64 (the posix thread model, which has
# std::thread and std::mutex). Used by scripts/windows for the game and the libraries it builds
# from Debian's sources; ZD_WINDOWS_PREFIX (passed on the command line) is where those libraries
# are installed, and the only place their packages are looked for.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(ZD_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${ZD_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ZD_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${ZD_MINGW_TRIPLET}-windres)
set(CMAKE_AR ${ZD_MINGW_TRIPLET}-gcc-ar-posix CACHE FILEPATH "")
set(CMAKE_RANLIB ${ZD_MINGW_TRIPLET}-gcc-ranlib-posix CACHE FILEPATH "")

# The toolchain file is read again in every check: the prefix has to reach those too.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES ZD_WINDOWS_PREFIX)

set(CMAKE_FIND_ROOT_PATH /usr/${ZD_MINGW_TRIPLET})
if(ZD_WINDOWS_PREFIX)
  list(PREPEND CMAKE_FIND_ROOT_PATH ${ZD_WINDOWS_PREFIX})
  set(ENV{PKG_CONFIG_LIBDIR} ${ZD_WINDOWS_PREFIX}/lib/pkgconfig:${ZD_WINDOWS_PREFIX}/share/pkgconfig)
  set(ENV{PKG_CONFIG_SYSROOT_DIR} "")
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The compiler's own run-time DLLs are linked in, so a program needs only its libraries' DLLs.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static-libgcc -static-libstdc++")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static-libgcc -static-libstdc++")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-static-libgcc -static-libstdc++")

# Programs built here run under Wine, for the checks that run what they compile.
find_program(ZD_WINE wine)
if(ZD_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${ZD_WINE})
endif()
