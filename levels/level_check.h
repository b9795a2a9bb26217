#pragma once
// A content author's check of one level file: reads it into a fresh world with nothing on screen,
// lets every warning through, then prints what was built, one count a line.

#include <string>

namespace levels {

// Images are looked for in the file's own folder before the game's resources.
// Returns 0 when the file was read, 1 when it could not be.
int checkLevelFile(const std::string& path);

}  // namespace levels
