// Scene layout files: the property list is read, checked and built into a node tree, then every
// cache the build filled is emptied so the next input starts from a fresh engine.

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/nodes/bitmap_font.h"
#include "engine/nodes/sprite_frame_cache.h"
#include "engine/render/png_writer.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/director.h"
#include "engine/services/file_access.h"
#include "engine/services/plist_dictionary.h"
#include "fuzz/fuzz_target.h"
#include "scenes/scene_file_reader.h"

namespace fs = std::filesystem;

namespace {

// A resource folder with the pictures and fonts the seed layouts name, plus the stand-ins for
// missing ones; the only folder the reader may load from. Removed when the run ends normally.
struct Resources {
    fs::path path;

    Resources() {
        std::string pattern = (fs::temp_directory_path() / "zd-fuzz-scene-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            std::perror("mkdtemp");
            std::abort();
        }
        path = pattern;
        for (const char* name : {"missing-texture.png", "a.png", "b.png", "glyphs.png"}) picture(name, 16, 8);
        const std::string font =
            "common lineHeight=10 base=8 scaleW=16 scaleH=8 pages=1\npage id=0 file=\"glyphs.png\"\n"
            "char id=65 x=0 y=0 width=6 height=8 xoffset=0 yoffset=0 xadvance=7 page=0\n";
        for (const char* name : {"font.fnt", "missing-font.fnt"}) std::ofstream(path / name) << font;
        engine::FileAccess::shared().setSearchPaths({path.string()});
    }
    ~Resources() {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }

    void picture(const char* name, int width, int height) const {
        const engine::Image image{width, height,
                                  std::vector<std::uint8_t>(static_cast<std::size_t>(width * height * 4), 255)};
        if (!engine::writePng((path / name).string(), image)) std::abort();
    }
};

void resetEngine() {
    engine::AutoreleasePool::shared().drain();
    engine::Director::getInstance()->reset();
    engine::SpriteFrameCache::getInstance()->removeAll();
    engine::TextureCache::getInstance()->removeAllTextures();
    engine::BitmapFont::purgeCache();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const Resources resources;
    std::optional<engine::PlistValue> file = engine::PlistValue::readText(zdfuzz::asText(data, size), "fuzz input");
    if (file) (void)SceneFileReader::nodeGraphFromDictionaryOwner(&*file, nullptr, "fuzz input");
    resetEngine();
    return 0;
}
