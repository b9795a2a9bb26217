/*
 * Builds, copies and compares sprite frames. Both create functions lead to init, which refuses a
 * null texture, and clone passes the frame's own values through create again, so the copy is a
 * separate object on the same texture.
 */
#include "engine/nodes/sprite_frame.h"

namespace engine {

SpriteFrame* SpriteFrame::create(Texture2D* texture, const Rect& rect) {
    return create(texture, rect, false, {}, rect.size);
}

SpriteFrame* SpriteFrame::create(Texture2D* texture, const Rect& rect, bool rotated, Point offset,
                                 Size originalSize) {
    return createAutoreleased<SpriteFrame>(texture, rect, rotated, offset, originalSize);
}

bool SpriteFrame::init(Texture2D* texture, const Rect& rect, bool rotated, Point offset, Size originalSize) {
    if (!texture) return false;
    texture_ = texture;
    rect_ = rect;
    rotated_ = rotated;
    offset_ = offset;
    originalSize_ = originalSize;
    return true;
}

SpriteFrame* SpriteFrame::clone() const {
    return create(texture_.get(), rect_, rotated_, offset_, originalSize_);
}

bool SpriteFrame::showsSameAs(const SpriteFrame& other) const {
    // Textures are compared by pointer, so equal pictures in two texture objects count as
    // different.
    return texture_.get() == other.texture_.get() && rect_ == other.rect_ && rotated_ == other.rotated_ &&
           offset_ == other.offset_ && originalSize_ == other.originalSize_;
}

}  // namespace engine
