/*
 * Maps each resolved path to one texture and a serial number that grows with every addition. Names
 * are resolved before each lookup, so different names for one file meet at the same entry. Callers
 * get raw pointers, good only while the cache or another holder keeps the texture.
 */
#include "engine/render/texture_cache.h"

#include <algorithm>
#include <iterator>

#include "engine/core/log.h"
#include "engine/services/file_access.h"

namespace engine {

InstanceSlot<TextureCache>& TextureCache::instanceSlot() {
    static InstanceSlot<TextureCache> slot("TextureCache");
    return slot;
}

TextureCache* TextureCache::getInstance() { return &instanceSlot().get(); }

Texture2D* TextureCache::addImage(const std::string& name) {
    const std::string path = FileAccess::shared().fullPathForFilename(name);
    if (path.empty()) {
        log("TextureCache: image not found: %s", quotedPathForLog(name).c_str());
        return nullptr;
    }
    if (auto found = textures_.find(path); found != textures_.end()) return found->second.texture.get();
    Texture2D* texture = Texture2D::createWithFile(name);
    if (!texture) return nullptr;  // Texture2D logged why
    // Counted up first, so serials start at 1 and texturesAddedAfter(0) returns every entry; a
    // failed load uses none.
    textures_.emplace(path, Entry{texture, ++lastSerial_});
    return texture;
}

Texture2D* TextureCache::textureForKey(const std::string& name) const {
    const std::string path = FileAccess::shared().fullPathForFilename(name);
    if (path.empty()) return nullptr;
    auto found = textures_.find(path);
    return found == textures_.end() ? nullptr : found->second.texture.get();
}

std::vector<Texture2D*> TextureCache::texturesAddedAfter(std::uint64_t serial) const {
    std::vector<const Entry*> added;
    for (const auto& [path, entry] : textures_) {
        if (entry.serial > serial) added.push_back(&entry);
    }
    // The hash map has no useful order; the serials restore the order of adding.
    std::sort(added.begin(), added.end(), [](const Entry* a, const Entry* b) { return a->serial < b->serial; });
    std::vector<Texture2D*> textures;
    textures.reserve(added.size());
    for (const Entry* entry : added) textures.push_back(entry->texture.get());
    return textures;
}

void TextureCache::removeTexture(Texture2D* texture) {
    // The map is keyed by path, so finding a texture by pointer takes a full scan.
    std::erase_if(textures_, [texture](const auto& entry) { return entry.second.texture.get() == texture; });
}

void TextureCache::removeTextureForKey(const std::string& name) {
    const std::string path = FileAccess::shared().fullPathForFilename(name);
    if (!path.empty()) textures_.erase(path);
}

void TextureCache::removeUnusedTextures() {
    // A count of 1 is the cache's own reference.
    std::erase_if(textures_, [](const auto& entry) { return entry.second.texture->retainCount() == 1; });
}

void TextureCache::removeAllTextures() { textures_.clear(); }

void TextureCache::reloadAllTextures() {
    // Entries stay cached, so pointers held elsewhere remain good; a picture whose pixels were
    // dropped after upload reads its file again at the next draw.
    for (auto& entry : textures_) entry.second.texture->releaseHandle();
}

}  // namespace engine
