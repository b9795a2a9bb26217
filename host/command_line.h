#pragma once
// The options of the zandrel command.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace host {

struct ScreenshotRequest {
    double atSeconds = 0;  // game time
    std::string file;      // PNG
};

struct Options {
    bool help = false;
    bool headless = false;
    std::optional<double> seconds;  // stop after this much game time
    std::optional<long> frames;     // or after this many frames
    std::string inputFile;          // scripted input
    std::vector<ScreenshotRequest> screenshots;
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
