#pragma once
// A path as the game's log lines name it. Quoted text has its backslashes doubled, so on Windows,
// where they separate the folders, a path reads "C:\\Users\\..." in a line.

#include <filesystem>
#include <string>

namespace zdtest {

// The separator of the system's own paths, as a log line shows it.
#ifdef _WIN32
inline constexpr const char* kLoggedSeparator = "\\\\";
#else
inline constexpr const char* kLoggedSeparator = "/";
#endif

inline std::string loggedPath(const std::filesystem::path& path) {
    std::string logged;
    for (const char c : path.string()) logged += c == '\\' ? std::string("\\\\") : std::string(1, c);
    return logged;
}

}  // namespace zdtest
