/*
 * Keeps the sheets in the order they were added and finds them again by image name or by a picture
 * they hold. Each search returns the first match; finding none ends the program with status 1.
 */
#include "tools/content/level_art.h"

#include <cstdio>
#include <cstdlib>

namespace content {

Atlas& LevelArt::addSheet(const std::string& imageName, int width) {
    // Each sheet is a separate heap object, so a reference handed out here stays good when the
    // vector grows.
    sheets_.push_back(std::make_unique<Atlas>(imageName, width));
    return *sheets_.back();
}

const Atlas& LevelArt::sheet(const std::string& imageName) const {
    for (const auto& s : sheets_) {
        if (s->imageName() == imageName) return *s;
    }
    std::fprintf(stderr, "zdcontent: no sheet %s\n", imageName.c_str());
    std::exit(1);
}

const Atlas& LevelArt::sheetHolding(const std::string& pictureName) const {
    for (const auto& s : sheets_) {
        if (s->has(pictureName)) return *s;
    }
    std::fprintf(stderr, "zdcontent: no sheet holds %s\n", pictureName.c_str());
    std::exit(1);
}

}  // namespace content
