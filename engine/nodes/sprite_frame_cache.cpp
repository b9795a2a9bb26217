/*
 * Keeps sprite frames by name and fills the table from sprite sheets. Loading reads the plist,
 * settles on a texture, then passes the frames dictionary to addFrames, which turns pixel values
 * into points and stores one frame per usable entry. loadedSheets_ remembers finished sheets, so a
 * repeated load by file name alone returns early. All sheets share one table, so a later frame
 * replaces an earlier one of the same name.
 */
#include "engine/nodes/sprite_frame_cache.h"

#include "engine/core/log.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/director.h"
#include "engine/services/file_access.h"
#include "engine/services/plist_dictionary.h"

namespace engine {
namespace {

// A missing key and a value that is not text both give an empty string, so callers need only test
// for emptiness.
std::string textOf(const PlistValue& dict, std::string_view key) {
    const PlistValue* value = dict.find(key);
    return value && value->isText() ? value->text() : std::string();
}

std::string textureNameForSheet(const std::string& sheet, const PlistValue& root) {
    std::string file;
    if (const PlistValue* metadata = root.find("metadata"); metadata && metadata->isDict()) {
        file = textOf(*metadata, "textureFileName");
    }
    if (file.empty()) {
        const std::size_t dot = sheet.rfind('.');
        const std::size_t slash = sheet.rfind('/');
        // A dot counts as an extension only after the last slash: "ui/a.plist" gives "ui/a.png",
        // while "v1.2/a" gives "v1.2/a.png".
        const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
        return (hasExtension ? sheet.substr(0, dot) : sheet) + ".png";
    }
    const std::string besideSheet = directoryOf(sheet) + file;
    // The file next to the sheet wins if it exists; otherwise the name is used as the metadata
    // gives it.
    if (!directoryOf(sheet).empty() && FileAccess::shared().isFileExist(besideSheet)) return besideSheet;
    return file;
}

}  // namespace

InstanceSlot<SpriteFrameCache>& SpriteFrameCache::instanceSlot() {
    static InstanceSlot<SpriteFrameCache> slot("SpriteFrameCache");
    return slot;
}

SpriteFrameCache* SpriteFrameCache::getInstance() { return &instanceSlot().get(); }

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& sheet) {
    if (loadedSheets_.contains(sheet)) return true;
    const std::optional<PlistValue> root = PlistValue::readFile(sheet);  // logs its own failure
    if (!root) return false;
    Texture2D* texture = TextureCache::getInstance()->addImage(textureNameForSheet(sheet, *root));
    if (!texture) {
        log("SpriteFrameCache: no texture for sprite sheet %s", quotedPathForLog(sheet).c_str());
        return false;
    }
    const PlistValue* frames = root->find("frames");
    if (!frames || !frames->isDict()) {
        log("SpriteFrameCache: sprite sheet %s has no \"frames\" dictionary", quotedPathForLog(sheet).c_str());
        return false;
    }
    return addFrames(sheet, texture, *frames);
}

// With a texture given, loadedSheets_ is not consulted: the sheet is read again and its frames are
// replaced.
bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& sheet, Texture2D* texture) {
    if (!texture) return addSpriteFramesWithFile(sheet);
    const std::optional<PlistValue> root = PlistValue::readFile(sheet);
    if (!root) return false;
    const PlistValue* frames = root->find("frames");
    if (!frames || !frames->isDict()) {
        log("SpriteFrameCache: sprite sheet %s has no \"frames\" dictionary", quotedPathForLog(sheet).c_str());
        return false;
    }
    return addFrames(sheet, texture, *frames);
}

bool SpriteFrameCache::addFrames(const std::string& sheet, Texture2D* texture, const PlistValue& frames) {
    const float scale = Director::getInstance()->getContentScaleFactor();
    // Sheet values are in pixels: at scale 2 a width of 64 becomes 32 points. A scale of zero or
    // below leaves the values unchanged.
    const float toPoints = scale > 0 ? 1.0f / scale : 1.0f;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const std::string& name = frames.keys()[i];
        const PlistValue& entry = *frames.at(i);
        const std::string frameText = entry.isDict() ? textOf(entry, "frame") : std::string();
        const Rect pixels = rectFromString(frameText);
        // One bad entry is skipped and the rest of the sheet still loads.
        if (pixels.size.width <= 0 || pixels.size.height <= 0) {
            log("SpriteFrameCache: frame %s of %s has no usable \"frame\" rect; skipped", quotedForLog(name).c_str(),
                quotedPathForLog(sheet).c_str());
            continue;
        }
        const bool rotated = textOf(entry, "rotated") == "1";
        const Point offset = pointFromString(textOf(entry, "offset"));
        const std::string sourceText = textOf(entry, "sourceSize");
        Size source = sourceText.empty() ? pixels.size : sizeFromString(sourceText);
        // An unusable source size is treated like a missing one: the picture counts as untrimmed
        // and the shown size stands in.
        if (source.width <= 0 || source.height <= 0) source = pixels.size;
        const Rect rect{{pixels.origin.x * toPoints, pixels.origin.y * toPoints},
                        {pixels.size.width * toPoints, pixels.size.height * toPoints}};
        frames_[name] = SpriteFrame::create(texture, rect, rotated, offset * toPoints,
                                            {source.width * toPoints, source.height * toPoints});
    }
    // Recorded only at the end, so a sheet whose file, texture or frames dictionary was missing
    // can be tried again; skipped entries do not prevent the recording.
    loadedSheets_.insert(sheet);
    return true;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (frame) frames_[name] = frame;
}

SpriteFrame* SpriteFrameCache::findSpriteFrame(const std::string& name) const {
    auto found = frames_.find(name);
    return found == frames_.end() ? nullptr : found->second.get();
}

// A miss is logged and gives nullptr, which Sprite::createWithSpriteFrame turns into a nullptr
// sprite.
SpriteFrame* SpriteFrameCache::spriteFrameByName(const std::string& name) const {
    SpriteFrame* frame = findSpriteFrame(name);
    if (!frame) log("SpriteFrameCache: frame not found: %s", quotedForLog(name).c_str());
    return frame;
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) { frames_.erase(name); }

void SpriteFrameCache::removeAll() {
    // Both are cleared together; otherwise a sheet loaded before would count as present and its
    // frames would not be read again.
    frames_.clear();
    loadedSheets_.clear();
}

}  // namespace engine
