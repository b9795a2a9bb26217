#pragma once
// A sprite frame: the part of a texture a sprite shows. Rects, offsets and sizes are in points.
//
// Trimmed frames: `rect` is the part kept in the texture, `originalSize` the picture before
// trimming and `offset` how far the kept part's centre lies from the original's centre (y up).
// Rotated frames are stored in the texture turned 90 degrees clockwise: they occupy a region of
// rect.size.height by rect.size.width pixels at rect.origin, while `rect.size` stays the size shown.

#include "engine/core/geometry.h"
#include "engine/core/ref.h"
#include "engine/core/ref_ptr.h"
#include "engine/render/texture.h"

namespace engine {

class SpriteFrame : public Ref {
public:
    // nullptr without a texture. Autoreleased.
    static SpriteFrame* create(Texture2D* texture, const Rect& rect);
    static SpriteFrame* create(Texture2D* texture, const Rect& rect, bool rotated, Point offset, Size originalSize);
    bool init(Texture2D* texture, const Rect& rect, bool rotated, Point offset, Size originalSize);

    Texture2D* getTexture() const { return texture_.get(); }
    const Rect& getRect() const { return rect_; }
    bool isRotated() const { return rotated_; }
    Point getOffset() const { return offset_; }
    Size getOriginalSize() const { return originalSize_; }

    SpriteFrame* clone() const;
    // Same texture and same placement: what a sprite shows would not change.
    bool showsSameAs(const SpriteFrame& other) const;

private:
    RefPtr<Texture2D> texture_;
    Rect rect_;
    bool rotated_ = false;
    Point offset_;
    Size originalSize_;
};

}  // namespace engine
