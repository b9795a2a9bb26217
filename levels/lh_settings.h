#pragma once
// Process-wide level settings: the meter and convert ratios of the level being played, the counter
// behind generated names and the paused flag of the run.

#include <string>

#include "engine/core/geometry.h"
#include "engine/core/instance_slot.h"
#include "engine/core/ref.h"

namespace levels {

class LHSettings : public engine::Ref {
public:
    static LHSettings* sharedInstance();  // the current game root's
    static engine::InstanceSlot<LHSettings>& instanceSlot();
    // Back to the settings of a fresh start (the level fuzzer begins each input with this).
    void reset();

    float ptmRatio = 32.0f;  // points per metre
    int bodyIdCounter = 0;
    engine::Point convertRatio{1, 1};
    engine::Point realConvertRatio{1, 1};
    bool stretchArt = true;
    engine::Point tabletOffset{0, 0};
    engine::Point userOffset{0, 0};
    bool levelPaused = false;
    std::string imageFolder;
    bool preloadBatchNodes = false;

    int newBodyId() { return bodyIdCounter++; }

    // Stores the ratio as computed; on a large tablet without stretched art a fixed 2 and a
    // centring offset replace it.
    void setConvertRatio(engine::Point ratio);
    engine::Point possitionOffset() const { return tabletOffset + userOffset; }
    void addPositionOffset(engine::Point offset) { userOffset = offset; }
    void setImageFolder(const std::string& folder) { imageFolder = folder; }

    // The "-hd" variant of an image on a large tablet when it exists; otherwise the name as given.
    std::string imagePath(const std::string& image) const;
    static bool shouldScaleImageOnRetina(const std::string& path);
    static bool isLargeTablet();

private:
    friend class engine::Installed<LHSettings>;
    LHSettings() = default;
};

}  // namespace levels
