/*
 * Builds level sprites through factory functions chosen by tag. Registration swaps a null maker
 * for the LHSprite default and an unknown tag yields both defaults, so a caller gets two callable
 * functions from a lookup either way.
 */
#include "levels/lh_custom_sprite_mgr.h"

#include "levels/lh_sprite.h"

namespace levels {
namespace {
LHSprite* defaultFromFile(const std::string& file, const engine::Rect& rect) { return LHSprite::spriteWithFile(file, rect); }
LHSprite* defaultFromBatch(engine::SpriteBatch* batch, const engine::Rect& rect) {
    return LHSprite::spriteWithBatchNode(batch, rect);
}
}  // namespace

engine::InstanceSlot<LHCustomSpriteMgr>& LHCustomSpriteMgr::instanceSlot() {
    static engine::InstanceSlot<LHCustomSpriteMgr> slot("LHCustomSpriteMgr");
    return slot;
}

LHCustomSpriteMgr* LHCustomSpriteMgr::sharedInstance() { return &instanceSlot().get(); }

void LHCustomSpriteMgr::registerCustomSpriteClassForTag(SpriteFromFileMaker fileMaker, SpriteFromBatchMaker batchMaker,
                                                         int tag) {
    // Registering a tag again replaces its whole pair: a null batchMaker the second time brings
    // the default back instead of keeping the earlier one.
    makers_[tag] = {fileMaker ? fileMaker : defaultFromFile, batchMaker ? batchMaker : defaultFromBatch};
}

LHSpriteMakers LHCustomSpriteMgr::customSpriteClassForTag(int tag) const {
    const auto found = makers_.find(tag);
    if (found != makers_.end()) return found->second;
    return {defaultFromFile, defaultFromBatch};
}

}  // namespace levels
