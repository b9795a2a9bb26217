#pragma once
// The options of the zandrel command.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace host {

// A file to write at a moment of the run: a screenshot (PNG) or a node-tree listing (text).
struct TimedFile {
    double atSeconds = 0;  // game time: host frames of 1/60 s
    std::string file;
};

struct Options {
    bool help = false;
    bool headless = false;
    bool javaHost = false;  // settings and goods kept by the app's Java part, in this process
    std::optional<double> seconds;  // stop after this much game time
    std::optional<long> frames;     // or after this many frames
    std::string inputFile;          // scripted input
    std::vector<TimedFile> screenshots;
    std::vector<TimedFile> treeDumps;  // the running scene's node tree
    std::string startScene;            // opened by name once the home screen is up
    std::string recordFile;            // every touch and key of the session, as an input file
    std::string dataDir;    // empty: the default data folder
    std::string assetsDir;  // the resource folder the game reads
    std::optional<int> scale;  // window scale factor
    std::optional<long> seed;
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

std::string usageText();

}  // namespace host
