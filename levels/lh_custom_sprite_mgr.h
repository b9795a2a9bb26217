#pragma once
// Which sprite class the loader makes for each tag: a game substitutes its own per tag here.

#include <map>
#include <string>

#include "engine/core/geometry.h"
#include "engine/core/instance_slot.h"

namespace engine {
class SpriteBatch;
}

namespace levels {

class LHSprite;

using SpriteFromFileMaker = LHSprite* (*)(const std::string& file, const engine::Rect& rect);
using SpriteFromBatchMaker = LHSprite* (*)(engine::SpriteBatch* batch, const engine::Rect& rect);

struct LHSpriteMakers {
    SpriteFromFileMaker fromFile = nullptr;
    SpriteFromBatchMaker fromBatch = nullptr;
};

class LHCustomSpriteMgr {
public:
    static LHCustomSpriteMgr* sharedInstance();  // the current game root's
    static engine::InstanceSlot<LHCustomSpriteMgr>& instanceSlot();
    void registerCustomSpriteClassForTag(SpriteFromFileMaker fileMaker, SpriteFromBatchMaker batchMaker, int tag);
    // The pair for the tag, or LHSprite's own makers.
    LHSpriteMakers customSpriteClassForTag(int tag) const;
    void unregisterAll() { makers_.clear(); }

private:
    friend class engine::Installed<LHCustomSpriteMgr>;
    LHCustomSpriteMgr() = default;
    std::map<int, LHSpriteMakers> makers_;
};

}  // namespace levels
