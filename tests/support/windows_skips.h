/*
 * Pairs shared reason texts with a macro that becomes GoogleTest's skip on Windows and an empty
 * statement elsewhere, so a test needs no #ifdef of its own.
 */
#pragma once
// The tests that cannot apply on Windows skip themselves there with one of these reasons, which
// the Windows test run lists; on every other system ZD_SKIP_ON_WINDOWS does nothing.

#include <gtest/gtest.h>

namespace zdtest {

// Being inline, each constant is one object however many test files include this header.
inline constexpr const char* kNoForkOnWindows = "Windows has no fork(): a crash is a forked writer killed mid-way";
inline constexpr const char* kNoFifoOnWindows = "Windows has no FIFOs (named pipes of the file system)";
inline constexpr const char* kNoModesOnWindows = "Windows has no POSIX file modes; the data folder is private by its ACL";
inline constexpr const char* kNoSymlinksOnWindows =
    "symbolic links need an administrator or developer mode on Windows, and Wine makes none";
inline constexpr const char* kNoSuchNamesOnWindows =
    "Windows file names hold no control characters, and a backslash there separates folders";
inline constexpr const char* kAlwaysADisplayOnWindows =
    "a Windows session always has a display; under Wine without X only the window fails to open";
inline constexpr const char* kLocalesFromWindowsSettings =
    "SDL reads the preferred languages from Windows' own settings there, not from LANG and LANGUAGE";
inline constexpr const char* kNoShellOnWindows = "the command is a POSIX shell script, and Windows has no sh";
inline constexpr const char* kNativeToolOnWindows =
    "the content generator is a program of the build machine, which a Windows program cannot start";
inline constexpr const char* kFhsTreeOnWindows =
    "the installed tree is the Debian/FHS one; the Windows folder is checked by scripts/windows";

}  // namespace zdtest

#ifdef _WIN32
// GTEST_SKIP returns from the enclosing function, so this belongs in a void function, ahead of the
// steps Windows cannot do; inside a helper it leaves only the helper.
#define ZD_SKIP_ON_WINDOWS(reason) GTEST_SKIP() << (reason)
#else
// Still an expression that needs its semicolon, so it also fits an unbraced if; streaming more
// text after the macro would not compile here.
#define ZD_SKIP_ON_WINDOWS(reason) static_cast<void>(0)
#endif
