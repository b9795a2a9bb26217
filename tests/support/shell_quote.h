#pragma once
// Text made one word of a shell command, so a command line built for std::system or a script
// keeps working wherever the checkout, the build or the scratch folder lies.

#include <string>

namespace zdtest {

// Single quotes around it; a single quote inside closes them, is escaped and opens them again.
inline std::string shellQuoted(const std::string& text) {
    std::string quoted = "'";
    for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

}  // namespace zdtest
