#pragma once
// A content author's check of one level file: reads it into a fresh world with nothing on screen,
// lets every warning through, then prints what was built, one count a line.

#include <string>

namespace levels {

// Images are looked for in the file's own folder before the game's resources.
// Returns the exit status (engine/core/content_check.h): 0 when the level was read and built
// without a warning, 1 when it was built with warnings (a file not signed as a Landhaven level or
// cut short is one: it is built all the same, as the game builds it), 2 when nothing was read: a
// file that is missing or cannot be opened (only the line that says so is logged), or one refused
// for its depth or holding no key at all (the loader's line says which).
int checkLevelFile(const std::string& path);

}  // namespace levels
