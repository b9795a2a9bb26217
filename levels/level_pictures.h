#pragma once
// The pictures a level file's sprites are drawn from, read from the file's "LoadedImages" list
// without building the level, so they can be made ready before the level's first frame. Names
// come back as the loader asks the texture cache for them.
//
// Threading: main thread (file access and the level settings). Failure: a file that cannot be
// read gives an empty list (the reader logs one line); an entry without an image is passed over.

#include <string>
#include <vector>

namespace levels {

std::vector<std::string> levelPictureFiles(const std::string& levelFile);

}  // namespace levels
