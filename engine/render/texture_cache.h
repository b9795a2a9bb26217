#pragma once
// The process-wide cache of textures read from files, keyed by resolved path so two names for one
// file share a texture. Works with or without a renderer: handles are made when first drawn.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/instance_slot.h"
#include "engine/core/ref_ptr.h"
#include "engine/render/texture.h"

namespace engine {

class TextureCache {
public:
    static TextureCache* getInstance();  // the current game root's
    static InstanceSlot<TextureCache>& instanceSlot();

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
    // The cached textures added after the one numbered `serial` (0: all of them), oldest first;
    // lastSerial() numbers the newest, so a caller can pick up only what came since it last looked.
    std::vector<Texture2D*> texturesAddedAfter(std::uint64_t serial) const;
    std::uint64_t lastSerial() const { return lastSerial_; }

private:
    friend class Installed<TextureCache>;
    TextureCache() = default;
    struct Entry {
        RefPtr<Texture2D> texture;
        std::uint64_t serial = 0;  // the order it was added in, from 1
    };
    std::unordered_map<std::string, Entry> textures_;  // by resolved path
    std::uint64_t lastSerial_ = 0;
};

}  // namespace engine
