#pragma once
// The process-wide cache of sprite frames by name, filled from sprite sheets.
//
// A sprite sheet is an XML property list:
//   "frames"   → dict: frame name → dict with
//                "frame"      "{{x, y}, {w, h}}"  pixels of the texture, origin top left
//                "offset"     "{x, y}"            (optional, default {0, 0})
//                "rotated"    <true/> / <false/>  (optional, default false)
//                "sourceSize" "{w, h}"            (optional, default the frame size)
//   "metadata" → dict with "textureFileName": the texture, relative to the sheet's folder
//                (falling back to the search paths); without it the sheet's name with ".png".

#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/instance_slot.h"
#include "engine/core/ref_ptr.h"
#include "engine/nodes/sprite_frame.h"

namespace engine {

class PlistValue;

class SpriteFrameCache {
public:
    static SpriteFrameCache* getInstance();  // the current game root's
    static InstanceSlot<SpriteFrameCache>& instanceSlot();

    // Adds every frame of the sheet; a sheet already added is not read again. False (and one log
    // line) when the sheet or its texture cannot be read; entries without a usable "frame" are
    // skipped with a log line each.
    bool addSpriteFramesWithFile(const std::string& sheet);
    // The same with the texture given instead of the sheet's own.
    bool addSpriteFramesWithFile(const std::string& sheet, Texture2D* texture);
    // Adds or replaces one frame.
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);

    // nullptr and one log line when no frame has that name.
    SpriteFrame* spriteFrameByName(const std::string& name) const;
    // The same without the log line, for callers that try a frame name before a file name.
    SpriteFrame* findSpriteFrame(const std::string& name) const;

    void removeSpriteFrameByName(const std::string& name);
    void removeAll();
    std::size_t frameCount() const { return frames_.size(); }

private:
    friend class Installed<SpriteFrameCache>;
    SpriteFrameCache() = default;
    bool addFrames(const std::string& sheet, Texture2D* texture, const PlistValue& frames);

    std::unordered_map<std::string, RefPtr<SpriteFrame>> frames_;
    std::unordered_set<std::string> loadedSheets_;
};

}  // namespace engine
