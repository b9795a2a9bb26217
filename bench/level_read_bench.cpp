// Loading the game's level file and reading its layout files, each next to pugixml's parse and
// walk of the same bytes in the same run; every figure is the median of its iterations.
//
// LevelLoadVersusPugixml: the whole load, as a gameplay scene starts it: LandhavenLoader's
// constructor, which reads the file, checks its nesting, reads its lines into the tree and keeps
// the arrays it builds from. Of the game's level file and of one 16 times its size, made here
// from the same file by repeating the entries of each of its top-level arrays 16 times.
//   load_ms, load16_ms      the load of the file and of the 16-times file
//   anchor_ms, anchor16_ms  pugixml's load_file of the same file with its default options and a
//                           walk over every node that touches each name and text
//   vs_anchor, vs_anchor16  load / anchor; goal at most 1.5
//   growth                  load16_ms / load_ms; goal at most 17 (anchor_growth: the anchor's)
//
// LayoutReadVersusPugixml: PlistValue::readText of a layout file from memory against pugixml's
// parse of the same text with the reader's own parse options and the same walk.
//   read_ms, anchor_ms, vs_anchor

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <pugixml.hpp>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "bench/bench_clock.h"
#include "engine/core/log.h"
#include "engine/scene/director.h"
#include "engine/services/file_access.h"
#include "engine/services/plist_dictionary.h"
#include "levels/landhaven_loader.h"

namespace {

constexpr const char* kLevelFile = "zd_background.plhs";
constexpr int kGrowth = 16;

std::string resource(const std::string& name) {
    std::ifstream in(std::string(ZD_RESOURCES_DIR) + "/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::size_t walk(const pugi::xml_node& node) {
    std::size_t touched = std::strlen(node.name()) + std::strlen(node.value());
    for (const pugi::xml_node& child : node.children()) touched += walk(child);
    return touched;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// The level editor writes a top-level array of the root dictionary as "\t<array>" ... "\t</array>",
// one element a line; the lines between are its entries.
std::string withArraysRepeated(std::string_view text, int times) {
    std::string out;
    out.reserve(text.size() * static_cast<std::size_t>(times));
    std::string entries;
    bool inArray = false;
    while (!text.empty()) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        const std::string_view line = text.substr(0, end + (end < text.size() ? 1 : 0));
        text.remove_prefix(line.size());
        const std::string_view bare = line.substr(0, line.find_last_not_of("\r\n") + 1);
        if (inArray && bare == "\t</array>") {
            for (int n = 0; n < times; ++n) out += entries;
            inArray = false;
        }
        if (inArray) {
            entries += line;
            continue;
        }
        out += line;
        if (bare == "\t<array>") {
            inArray = true;
            entries.clear();
        }
    }
    return out;
}

// The level file and its 16-times version in a folder of their own, which FileAccess searches.
class LevelFolder {
public:
    explicit LevelFolder(const std::string& text) {
        char pattern[] = "/tmp/zd-level-bench-XXXXXX";
        dir_ = ::mkdtemp(pattern);
        std::ofstream(dir_ / kOnce, std::ios::binary) << text;
        std::ofstream(dir_ / kGrown, std::ios::binary) << withArraysRepeated(text, kGrowth);
        engine::FileAccess::shared().setSearchPaths({dir_.string()});
    }
    ~LevelFolder() {
        // Back to the game's resources, which the other benchmarks read.
        engine::FileAccess::shared().setSearchPaths({ZD_RESOURCES_DIR});
        std::filesystem::remove_all(dir_);
    }
    LevelFolder(const LevelFolder&) = delete;
    LevelFolder& operator=(const LevelFolder&) = delete;

    std::string path(const char* name) const { return (dir_ / name).string(); }

    static constexpr const char* kOnce = "level.plhs";
    static constexpr const char* kGrown = "level16.plhs";

private:
    std::filesystem::path dir_;
};

double secondsToLoad(const char* file) {
    levels::LandhavenLoader* loader = nullptr;
    const double seconds = benchgame::secondsOf([&] { loader = new levels::LandhavenLoader(file); });
    benchmark::DoNotOptimize(loader->hasContent());
    loader->release();
    return seconds;
}

double secondsOfAnchor(const std::string& path) {
    pugi::xml_document document;
    return benchgame::secondsOf([&] {
        if (document.load_file(path.c_str())) benchmark::DoNotOptimize(walk(document));
    });
}

void BM_LevelLoadVersusPugixml(benchmark::State& state) {
    const std::string text = resource(kLevelFile);
    if (text.empty()) {
        state.SkipWithError("no level file in the resources");
        return;
    }
    engine::setLogSink([](std::string_view) {});
    const LevelFolder folder(text);
    std::vector<double> load, anchor, load16, anchor16;
    for (auto _ : state) {
        load.push_back(secondsToLoad(LevelFolder::kOnce));
        anchor.push_back(secondsOfAnchor(folder.path(LevelFolder::kOnce)));
        load16.push_back(secondsToLoad(LevelFolder::kGrown));
        anchor16.push_back(secondsOfAnchor(folder.path(LevelFolder::kGrown)));
    }
    engine::Director::getInstance()->reset();
    engine::setLogSink(nullptr);
    const double m = 1e3;
    state.counters["load_ms"] = m * median(load);
    state.counters["anchor_ms"] = m * median(anchor);
    state.counters["vs_anchor"] = median(load) / median(anchor);
    state.counters["load16_ms"] = m * median(load16);
    state.counters["anchor16_ms"] = m * median(anchor16);
    state.counters["vs_anchor16"] = median(load16) / median(anchor16);
    state.counters["growth"] = median(load16) / median(load);
    state.counters["anchor_growth"] = median(anchor16) / median(anchor);
}
BENCHMARK(BM_LevelLoadVersusPugixml)->Unit(benchmark::kMillisecond)->Iterations(40);

std::size_t pugixmlParseAndWalk(const std::string& text) {
    pugi::xml_document document;
    if (!document.load_buffer(text.data(), text.size(), engine::PlistValue::xmlParseOptions())) return 0;
    return walk(document);
}

std::size_t readLayout(const std::string& text) {
    const auto value = engine::PlistValue::readText(text, "bench");
    return value ? 1 : 0;
}

void BM_LayoutReadVersusPugixml(benchmark::State& state, const char* file) {
    const std::string text = resource(file);
    if (text.empty() || pugixmlParseAndWalk(text) == 0) {
        state.SkipWithError((std::string("no readable ") + file + " in the resources").c_str());
        return;
    }
    std::vector<double> read, anchor;
    for (auto _ : state) {
        const double seconds = benchgame::secondsOf([&] { benchmark::DoNotOptimize(readLayout(text)); });
        anchor.push_back(benchgame::secondsOf([&] { benchmark::DoNotOptimize(pugixmlParseAndWalk(text)); }));
        read.push_back(seconds);
        state.SetIterationTime(seconds);
    }
    state.counters["read_ms"] = 1e3 * median(read);
    state.counters["anchor_ms"] = 1e3 * median(anchor);
    state.counters["vs_anchor"] = median(read) / median(anchor);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
}
BENCHMARK_CAPTURE(BM_LayoutReadVersusPugixml, HomeLayer, "HomeLayer.ccb")->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_LayoutReadVersusPugixml, StoreLayer, "StoreLayer.ccb")->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
