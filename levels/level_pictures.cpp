/*
 * Collects the image path of each "LoadedImages" entry in file order, repeats included.
 */
#include "levels/level_pictures.h"

#include <optional>

#include "engine/services/plist_dictionary.h"
#include "levels/lh_settings.h"

namespace levels {

std::vector<std::string> levelPictureFiles(const std::string& levelFile) {
    std::vector<std::string> pictures;
    const std::optional<engine::PlistValue> level = engine::PlistValue::readFile(levelFile);
    const engine::PlistValue* images = level ? level->find("LoadedImages") : nullptr;
    // A missing file, a missing key and a value that is no array all end here. The pointer reaches
    // into level, which must outlive the loop.
    if (!images || !images->isArray()) return pictures;
    for (std::size_t i = 0; i < images->size(); ++i) {
        const engine::PlistValue* image = images->at(i)->find("Image");
        if (image && !image->text().empty()) pictures.push_back(LHSettings::sharedInstance()->imagePath(image->text()));
    }
    return pictures;
}

}  // namespace levels
