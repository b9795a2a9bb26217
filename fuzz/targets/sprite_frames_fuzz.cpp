// Sprite sheets: the frame list of a property list added to the frame cache, once with the
// sheet's own texture and once with a texture given, as the level loader and the layouts do.
// Every frame that is kept has a positive size; the cache is emptied after every input.

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/nodes/sprite_frame_cache.h"
#include "engine/render/png_writer.h"
#include "engine/render/texture_cache.h"
#include "engine/services/file_access.h"
#include "engine/services/plist_dictionary.h"
#include "fuzz/fuzz_target.h"

namespace {

constexpr const char* kSheetName = "sheet.plist";

// The sheet and the picture it falls back to ("sheet.png"); the only folder the cache may read.
struct Folder : zdfuzz::ScratchFolder {
    Folder() : ScratchFolder("zd-fuzz-sheet") {
        const engine::Image image{32, 32, std::vector<std::uint8_t>(32 * 32 * 4, 255)};
        for (const char* name : {"sheet.png", "missing-texture.png"}) {
            if (!engine::writePng((path() / name).string(), image)) std::abort();
        }
        engine::FileAccess::shared().setSearchPaths({path().string()});
    }
};

// Every frame the sheet names either is in the cache with a usable size or was skipped.
void checkFrames(std::string_view bytes) {
    const std::optional<engine::PlistValue> root = engine::PlistValue::readText(bytes, kSheetName);
    const engine::PlistValue* frames = root ? root->find("frames") : nullptr;
    if (!frames || !frames->isDict()) return;
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    ZD_FUZZ_CHECK(cache->frameCount() <= frames->size());
    for (const std::string& name : frames->keys()) {
        const engine::SpriteFrame* frame = cache->findSpriteFrame(name);
        if (!frame) continue;
        const engine::Size size = frame->getRect().size;
        ZD_FUZZ_CHECK(size.width > 0 && size.height > 0);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const Folder folder;
    const std::string_view bytes = zdfuzz::asText(data, size);
    folder.write(kSheetName, bytes);
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();

    if (cache->addSpriteFramesWithFile(kSheetName)) checkFrames(bytes);
    // A second add of the same sheet is not read again.
    const std::size_t frames = cache->frameCount();
    (void)cache->addSpriteFramesWithFile(kSheetName);
    ZD_FUZZ_CHECK(cache->frameCount() == frames);
    cache->removeAll();

    engine::Texture2D* texture = engine::TextureCache::getInstance()->addImage("missing-texture.png");
    ZD_FUZZ_CHECK(texture != nullptr);
    if (cache->addSpriteFramesWithFile(kSheetName, texture)) checkFrames(bytes);
    cache->removeAll();

    engine::AutoreleasePool::shared().drain();
    engine::TextureCache::getInstance()->removeAllTextures();
    return 0;
}
