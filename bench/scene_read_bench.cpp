// Reading a scene layout file of a hundred nodes into its node tree, with the pictures and the font
// already in their caches so that image decoding stays out of the measurement.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/ref.h"
#include "engine/render/png_writer.h"
#include "engine/scene/director.h"
#include "engine/services/file_access.h"
#include "engine/services/plist_dictionary.h"
#include "scenes/scene_file_reader.h"

namespace {

// A resource folder holding the layout file, its pictures and its font.
class LayoutFolder {
public:
    LayoutFolder() {
        char pattern[] = "/tmp/zd-scene-bench-XXXXXX";
        dir_ = ::mkdtemp(pattern);
        for (const char* picture : {"a.png", "b.png", "glyphs.png", "missing-texture.png"}) {
            engine::Image image{16, 8, std::vector<std::uint8_t>(16 * 8 * 4, 255)};
            engine::writePng((dir_ / picture).string(), image);
        }
        std::ofstream(dir_ / "font.fnt") << "common lineHeight=10 base=8 scaleW=16 scaleH=8 pages=1\n"
                                            "page id=0 file=\"glyphs.png\"\n"
                                            "char id=65 x=0 y=0 width=6 height=8 xoffset=0 yoffset=0 xadvance=7 page=0\n"
                                            "char id=66 x=8 y=0 width=6 height=8 xoffset=0 yoffset=0 xadvance=7 page=0\n";
        std::filesystem::copy_file(std::filesystem::path(ZD_TEST_DATA_DIR) / "scenes/fixtures/hundred_nodes.ccb",
                                   dir_ / "hundred_nodes.ccb");
        engine::FileAccess::shared().setSearchPaths({dir_.string()});
        engine::setLogSink([](std::string_view) {});
        // Warm the caches: the first read decodes every picture and the font.
        SceneFileReader::nodeGraphFromFile(kFile);
        engine::AutoreleasePool::shared().drain();
    }
    ~LayoutFolder() {
        engine::Director::getInstance()->reset();
        engine::setLogSink(nullptr);
        std::filesystem::remove_all(dir_);
    }

    static constexpr const char* kFile = "hundred_nodes.ccb";

private:
    std::filesystem::path dir_;
};

void BM_ReadSceneFileOf100Nodes(benchmark::State& state) {
    LayoutFolder folder;
    for (auto _ : state) {
        engine::Node* root = SceneFileReader::nodeGraphFromFile(LayoutFolder::kFile);
        benchmark::DoNotOptimize(root);
        state.PauseTiming();
        engine::AutoreleasePool::shared().drain();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ReadSceneFileOf100Nodes)->Unit(benchmark::kMicrosecond);

// The tree alone, from a dictionary already read.
void BM_BuildTreeOf100Nodes(benchmark::State& state) {
    LayoutFolder folder;
    const std::optional<engine::PlistValue> dict = engine::PlistValue::readFile(LayoutFolder::kFile);
    for (auto _ : state) {
        engine::Node* root = SceneFileReader::nodeGraphFromDictionary(&*dict);
        benchmark::DoNotOptimize(root);
        state.PauseTiming();
        engine::AutoreleasePool::shared().drain();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BuildTreeOf100Nodes)->Unit(benchmark::kMicrosecond);

}  // namespace
