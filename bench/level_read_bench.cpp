// Reading the game's level file and its layout files from memory, each next to pugixml's parse and
// walk of the same bytes in the same run. Reported:
//   read_ms    the game's reading: for the level, the nesting check and the line reader into the
//              root LHDictionary, as the level loader does; for a layout, PlistValue::readText
//   anchor_ms  pugixml's parse of the same text with its default options and a walk over every
//              node that touches each name and text
//   vs_anchor  read_ms / anchor_ms, one after the other in one run; goal for the level at most 2
// With as_before 1 the level is read by the reader the game used before, for comparison.

#include <benchmark/benchmark.h>

#include <pugixml.hpp>

#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>

#include "bench/bench_clock.h"
#include "engine/core/log.h"
#include "engine/services/plist_dictionary.h"
#include "levels/lh_dictionary.h"
#include "levels/plist_line_reader.h"
#include "tests/support/previous_plist_line_reader.h"

namespace {

std::string resource(const std::string& name) {
    std::ifstream in(std::string(ZD_RESOURCES_DIR) + "/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::size_t walk(const pugi::xml_node& node) {
    std::size_t touched = std::strlen(node.name()) + std::strlen(node.value());
    for (const pugi::xml_node& child : node.children()) touched += walk(child);
    return touched;
}

std::size_t pugixmlParseAndWalk(const std::string& text) {
    pugi::xml_document document;
    if (!document.load_buffer(text.data(), text.size())) return 0;
    return walk(document);
}

std::size_t readLevel(const std::string& text) {
    if (levels::plistShape(text).deepest > levels::kMaxPlistNesting) return 0;
    std::istringstream stream(text);
    const levels::LHDictionary root(stream);
    return root.count();
}

// The reader this one replaced, for the figure from before.
std::size_t readLevelAsBefore(const std::string& text) {
    std::istringstream stream(text);
    const std::unique_ptr<levels::LHDictionary> root(zdtest::previous::dictionaryFrom(stream));
    return root->count();
}

std::size_t readLayout(const std::string& text) {
    const auto value = engine::PlistValue::readText(text, "bench");
    return value ? 1 : 0;
}

void compareWithPugixml(benchmark::State& state, const std::string& file,
                        const std::function<std::size_t(const std::string&)>& read) {
    const std::string text = resource(file);
    if (text.empty() || pugixmlParseAndWalk(text) == 0) {
        state.SkipWithError(("no readable " + file + " in the resources").c_str());
        return;
    }
    engine::setLogSink([](std::string_view) {});
    double readSeconds = 0, anchorSeconds = 0;
    for (auto _ : state) {
        const double seconds = benchgame::secondsOf([&] { benchmark::DoNotOptimize(read(text)); });
        anchorSeconds += benchgame::secondsOf([&] { benchmark::DoNotOptimize(pugixmlParseAndWalk(text)); });
        readSeconds += seconds;
        state.SetIterationTime(seconds);
    }
    engine::setLogSink(nullptr);
    const double runs = static_cast<double>(state.iterations());
    state.counters["read_ms"] = 1e3 * readSeconds / runs;
    state.counters["anchor_ms"] = 1e3 * anchorSeconds / runs;
    state.counters["vs_anchor"] = readSeconds / anchorSeconds;
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
}

void BM_LevelReadVersusPugixml(benchmark::State& state) {
    compareWithPugixml(state, "zd_background.plhs", state.range(0) != 0 ? readLevelAsBefore : readLevel);
}
BENCHMARK(BM_LevelReadVersusPugixml)->ArgName("as_before")->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_LayoutReadVersusPugixml(benchmark::State& state, const char* file) { compareWithPugixml(state, file, readLayout); }
BENCHMARK_CAPTURE(BM_LayoutReadVersusPugixml, HomeLayer, "HomeLayer.ccb")->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_LayoutReadVersusPugixml, StoreLayer, "StoreLayer.ccb")->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
