#pragma once
// The options of the zandrel command.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/design_viewport.h"

namespace host {

// A file to write at a moment of the run: a screenshot (PNG) or a node-tree listing (text).
struct TimedFile {
    double atSeconds = 0;  // game time: host frames of 1/60 s
    std::string file;
};

struct Options {
    bool help = false;
    bool version = false;
    bool headless = false;
    bool javaHost = false;  // settings and goods kept by the app's Java part, in this process
    std::optional<double> seconds;  // stop after this much game time
    std::optional<std::int64_t> frames;  // or after this many frames
    std::string inputFile;          // scripted input
    std::vector<TimedFile> screenshots;
    std::vector<TimedFile> treeDumps;  // the running scene's node tree
    std::string startScene;            // opened by name once the home screen is up
    std::string recordFile;            // every touch and key of the session, as an input file
    std::string dataDir;    // empty: the default data folder
    std::string assetsDir;  // the resource folder the game reads
    std::optional<int> scale;  // window scale factor
    engine::ScaleMode scaleMode = engine::ScaleMode::Smooth;  // how the window's picture grows
    std::optional<std::int64_t> seed;
    std::string checkLevelFile;
    std::string checkSceneFile;
};

struct ParsedCommandLine {
    Options options;
    std::string error;  // empty when the arguments were understood
    bool ok() const { return error.empty(); }
};

// `args` are the arguments after the program name; options take "--name value" or "--name=value".
ParsedCommandLine parseCommandLine(std::span<const std::string> args, std::string_view defaultAssetsDir);

// The arguments after the program's name. On Windows they are read again from the wide command
// line as UTF-8, since `argv` there is in the local code page and loses other names.
std::vector<std::string> programArguments(int argc, char** argv);
// Standard output and errors take bytes as they are, also on Windows (where a "\n" would become
// "\r\n"), so what the game prints reads the same on every system.
void writeStandardStreamsAsBytes();

std::string usageText();

}  // namespace host
