/*
 * Keeps one shared texture per resolved file path. Lookups by name go through FileAccess first, so
 * different names for one file meet at the same entry. Each entry holds a reference of its own, so
 * removing it does not destroy a texture that others still retain.
 */
#include "engine/render/texture_cache.h"

#include <iterator>

#include "engine/core/log.h"
#include "engine/services/file_access.h"

namespace engine {

TextureCache* TextureCache::getInstance() {
    static TextureCache cache;
    return &cache;
}

Texture2D* TextureCache::addImage(const std::string& name) {
    const std::string path = FileAccess::shared().fullPathForFilename(name);
    if (path.empty()) {
        log("TextureCache: image not found: %s", quotedPathForLog(name).c_str());
        return nullptr;
    }
    if (auto found = textures_.find(path); found != textures_.end()) return found->second.get();
    Texture2D* texture = Texture2D::createWithFile(name);
    if (!texture) return nullptr;  // Texture2D logged why
    // The entry's reference keeps the autoreleased texture alive past the pool's drain.
    textures_.emplace(path, texture);
    return texture;
}

Texture2D* TextureCache::textureForKey(const std::string& name) const {
    const std::string path = FileAccess::shared().fullPathForFilename(name);
    if (path.empty()) return nullptr;
    auto found = textures_.find(path);
    return found == textures_.end() ? nullptr : found->second.get();
}

void TextureCache::removeTexture(Texture2D* texture) {
    // Compares pointers across the whole map, because a texture knows its name but not the path it
    // is filed under.
    std::erase_if(textures_, [texture](const auto& entry) { return entry.second.get() == texture; });
}

void TextureCache::removeTextureForKey(const std::string& name) {
    const std::string path = FileAccess::shared().fullPathForFilename(name);
    if (!path.empty()) textures_.erase(path);
}

void TextureCache::removeUnusedTextures() {
    // A count of one is the cache's own reference. A texture loaded in this frame may still be
    // counted by the autorelease pool and then stays until a later call.
    std::erase_if(textures_, [](const auto& entry) { return entry.second->retainCount() == 1; });
}

void TextureCache::removeAllTextures() { textures_.clear(); }

void TextureCache::reloadAllTextures() {
    for (auto& entry : textures_) entry.second->releaseHandle();
}

}  // namespace engine
