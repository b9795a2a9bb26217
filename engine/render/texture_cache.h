#pragma once
// The process-wide cache of textures read from files, keyed by resolved path so two names for one
// file share a texture. Works with or without a renderer: handles are made when first drawn.

#include <string>
#include <unordered_map>

#include "engine/core/ref_ptr.h"
#include "engine/render/texture.h"

namespace engine {

class TextureCache {
public:
    static TextureCache* getInstance();

    // The cached texture, read on first request. nullptr and one log line when the file is missing
    // or unreadable (a later request tries again).
    Texture2D* addImage(const std::string& name);
    // The cached texture for a name, without reading anything; nullptr when not cached.
    Texture2D* textureForKey(const std::string& name) const;

    void removeTexture(Texture2D* texture);
    void removeTextureForKey(const std::string& name);
    // Drops textures that nothing outside the cache holds.
    void removeUnusedTextures();
    void removeAllTextures();
    // Drops every backend handle so the next draw re-creates them (a re-created surface).
    void reloadAllTextures();

    std::size_t textureCount() const { return textures_.size(); }

private:
    TextureCache() = default;
    std::unordered_map<std::string, RefPtr<Texture2D>> textures_;  // by resolved path
};

}  // namespace engine
