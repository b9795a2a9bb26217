/*
 * Builds a property list text in memory and times how fast PlistValue::readText turns it into a
 * value. The text is made once before the timed loop, so neither file access nor string building
 * counts.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "engine/services/plist_dictionary.h"

namespace {

// A scene layout of about the size of the largest menu screen: 100 nodes, ~15 properties each.
std::string layoutWithNodes(int count) {
    std::string xml = R"(<?xml version="1.0" encoding="UTF-8"?><plist version="1.0"><dict>)"
                      "<key>nodeGraph</key><dict><key>children</key><array>";
    for (int n = 0; n < count; ++n) {
        xml += "<dict><key>baseClass</key><string>CCSprite</string><key>customClass</key><string></string>"
               "<key>memberVarAssignmentName</key><string>sprite" + std::to_string(n) + "</string>"
               "<key>properties</key><array>";
        // Every property gets the same type and a three-number array, whatever its name. With 15
        // names, 100 nodes give 1500 property dictionaries and 4500 numbers to parse.
        for (const char* property : {"position", "anchorPoint", "scale", "rotation", "tag", "visible", "opacity",
                                     "color", "displayFrame", "flip", "blendFunc", "ignoreAnchorPointForPosition",
                                     "contentSize", "isEnabled", "skew"}) {
            xml += std::string("<dict><key>name</key><string>") + property +
                   "</string><key>type</key><string>Position</string><key>value</key>"
                   "<array><real>120.5</real><real>64</real><integer>0</integer></array></dict>";
        }
        // Each node's own children array is empty, so the nodes are all siblings and the nesting
        // depth doesn't grow with count.
        xml += "</array><key>children</key><array/></dict>";
    }
    xml += "</array></dict><key>fileVersion</key><integer>3</integer><key>stageWidth</key><true/></dict></plist>";
    return xml;
}

void BM_ReadLayoutOf100Nodes(benchmark::State& state) {
    const std::string xml = layoutWithNodes(100);
    for (auto _ : state) {
        // The value dies at the end of each iteration, so freeing it is part of the measured time.
        auto value = engine::PlistValue::readText(xml, "bench");
        benchmark::DoNotOptimize(value);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * xml.size()));
}
BENCHMARK(BM_ReadLayoutOf100Nodes)->Unit(benchmark::kMicrosecond);

}  // namespace
