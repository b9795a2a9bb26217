#include "scenes/scene_assets.h"

#include "engine/nodes/bitmap_font_label.h"
#include "engine/nodes/sprite.h"
#include "engine/nodes/sprite_frame_cache.h"
#include "engine/render/texture_cache.h"
#include "scenes/scene_file_reader.h"

namespace scene_file {
namespace {

engine::Sprite* spriteOrEmpty(engine::Texture2D* texture) {
    // Even the stand-in may be gone: an empty sprite still carries the node's layout.
    return texture != nullptr ? engine::Sprite::createWithTexture(texture) : engine::Sprite::create();
}

}  // namespace

bool PictureSource::useSpriteSheet(const std::string& sheet) const {
    if (sheet.empty()) return false;
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(assetsDir_ + sheet);
    return true;
}

engine::Texture2D* PictureSource::textureAt(const std::string& path) {
    // A failed load stays in the map as nullptr, so a missing file is tried once per source and
    // not again for each node.
    const auto [entry, added] = textures_.try_emplace(path, nullptr);
    if (added) entry->second = engine::TextureCache::getInstance()->addImage(path);
    return entry->second;
}

engine::Texture2D* PictureSource::texture(const std::string& name) { return textureAt(assetsDir_ + name); }

engine::Sprite* PictureSource::pictureOrStandIn(const std::string& name, bool fromSheet) {
    if (fromSheet) {
        if (engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(name)) return sprite;
    } else if (engine::Texture2D* picture = texture(name)) {
        return engine::Sprite::createWithTexture(picture);
    }
    return spriteOrEmpty(textureAt(kMissingTexture));
}

engine::Sprite* pictureFileOrStandIn(const std::string& file) {
    if (engine::Sprite* sprite = engine::Sprite::create(file)) return sprite;
    return spriteOrEmpty(engine::TextureCache::getInstance()->addImage(kMissingTexture));
}

engine::BitmapFontLabel* labelOrStandIn(const std::string& text, const std::string& font) {
    // The fallback keeps the text and changes only the font.
    if (engine::BitmapFontLabel* label = engine::BitmapFontLabel::create(text, font)) return label;
    return engine::BitmapFontLabel::create(text, kMissingFont);
}

}  // namespace scene_file
