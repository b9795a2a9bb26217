/*
 * Holds the one shared settings object and works out how a level is fitted to the screen. The
 * setters and getters act on plain fields that other code reads directly. Set stretchArt before
 * the convert ratio, because the ratio is adjusted from it at that moment.
 */
#include "levels/lh_settings.h"

#include "engine/scene/director.h"
#include "engine/services/file_access.h"

namespace levels {

engine::InstanceSlot<LHSettings>& LHSettings::instanceSlot() {
    static engine::InstanceSlot<LHSettings> slot("LHSettings");
    return slot;
}

LHSettings* LHSettings::sharedInstance() { return &instanceSlot().get(); }

void LHSettings::reset() {
    // Copying field by field keeps pointers from sharedInstance valid; a field added to the class
    // must be added here too.
    const LHSettings fresh;
    ptmRatio = fresh.ptmRatio;
    bodyIdCounter = fresh.bodyIdCounter;
    convertRatio = fresh.convertRatio;
    realConvertRatio = fresh.realConvertRatio;
    stretchArt = fresh.stretchArt;
    tabletOffset = fresh.tabletOffset;
    userOffset = fresh.userOffset;
    levelPaused = fresh.levelPaused;
    imageFolder = fresh.imageFolder;
    preloadBatchNodes = fresh.preloadBatchNodes;
}

bool LHSettings::isLargeTablet() {
    const engine::Size pixels = engine::Director::getInstance()->getWinSizeInPixels();
    // Either side may be the longer one, so both orientations match.
    auto tabletSide = [](float v) { return v == 1024.0f || v == 768.0f; };
    return tabletSide(pixels.width) && tabletSide(pixels.height);
}

void LHSettings::setConvertRatio(engine::Point ratio) {
    convertRatio = ratio;
    realConvertRatio = ratio;
    // realConvertRatio keeps the computed ratio even when convertRatio becomes 2.
    if (!stretchArt && isLargeTablet() && (ratio.x > 1.0f || ratio.y > 1.0f)) {
        convertRatio = {2.0f, 2.0f};
        // Margins of 32 and 64 on each side leave 960 by 640 of 1024 by 768, swapped in portrait.
        const bool wide = engine::Director::getInstance()->getWinSize().width == 1024.0f;
        tabletOffset = wide ? engine::Point{32.0f, 64.0f} : engine::Point{64.0f, 32.0f};
    }
}

std::string LHSettings::imagePath(const std::string& image) const {
    if (!isLargeTablet()) return image;
    const auto dot = image.rfind('.');
    // The suffix goes before the last dot: "hero.v2.png" gives "hero.v2-hd.png".
    const std::string hd = dot == std::string::npos ? image + "-hd" : image.substr(0, dot) + "-hd" + image.substr(dot);
    const std::string full = engine::FileAccess::shared().fullPathForFilename(hd);
    // The full path is what callers pass on to the caches: they resolve it like any other name.
    return full.empty() ? image : hd;
}

bool LHSettings::shouldScaleImageOnRetina(const std::string& path) { return path.find("-hd") != std::string::npos; }

}  // namespace levels
