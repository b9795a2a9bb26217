/*
 * Parses arguments against one table whose rows hold an option's name, help text, value count and
 * a function that checks and stores its values. usageText prints the same table, so a new row is
 * both parsed and listed in the help. Parsing stops at the first bad argument, and what was stored
 * before it stays in the result, so callers have to look at ok() before using the options. Rules
 * that involve two options are checked only after the loop, when their order no longer matters.
 */
#include "host/shared/command_line.h"

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <limits>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#endif

#include "engine/core/decimal_text.h"
#include "engine/core/log.h"
#include "host/shared/run_plan.h"

namespace host {
namespace {

// Also keeps the parsed 64-bit number within int before --scale narrows it.
constexpr int kMaxScale = 16;

// Stores an option's values; returns an error text, empty on success.
using Apply = std::function<std::string(Options&, std::span<const std::string>)>;

// One row of the table. parseCommandLine hands apply exactly valueCount values, so the functions
// index v[0] and v[1] without checking the size; a row whose function reads more than its
// valueCount would read past the span.
struct OptionDefinition {
    std::string_view name;
    std::string_view valueNames;  // empty for flags
    std::string_view help;
    int valueCount;
    Apply apply;
};

// Reads the whole text as a decimal number or gives nothing. A minus sign is accepted, so callers
// check the range themselves; a leading plus or space is not.
std::optional<std::int64_t> parseWhole(std::string_view text) {
    std::int64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use, so "12x" parses as 12 with end before
    // the x and is refused here. A number too large for 64 bits is reported through ec.
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

std::string notAllowed(std::string_view option, std::string_view value, std::string_view expected) {
    return std::string(option) + ": '" + engine::quotedForLog(value) + "' is not " + std::string(expected);
}

// Runs and the moments in them are counted in whole frames of a 64-bit number; a time whose frame count
// would not fit could never be reached, and converting it would be undefined.
bool frameCountFits(double seconds) {
    // The 64-bit maximum is not exact as a double and rounds up to 2^63, one more than fits. The
    // strict comparison therefore keeps 2^63 itself out.
    return seconds / kFrameSeconds < static_cast<double>(std::numeric_limits<std::int64_t>::max());
}

std::string tooLong(std::string_view option, std::string_view value) {
    return std::string(option) + ": '" + engine::quotedForLog(value) + "' is longer than a run can count";
}

// A file, folder or scene name that must not be empty; `what` says which.
Apply storeName(std::string Options::*field, std::string_view option, std::string_view what) {
    // The lambda copies the string views, not their characters. That works because the table
    // passes string literals, which outlive it; a view of a temporary string would dangle.
    return [=](Options& o, std::span<const std::string> v) {
        if (v[0].empty()) return std::string(option) + ": the " + std::string(what) + " name is empty";
        // A repeated option replaces the earlier name, unlike addTimedFile, which appends.
        o.*field = v[0];
        return std::string();
    };
}

// TIME FILE, for the options that write a file at a moment of the run.
Apply addTimedFile(std::vector<TimedFile> Options::*field, std::string_view option) {
    return [=](Options& o, std::span<const std::string> v) {
        const auto t = engine::parseFiniteDecimal(v[0]);
        // Zero is a valid moment here, while --seconds refuses it as a length.
        if (!t || *t < 0) return notAllowed(option, v[0], "a time in seconds");
        if (!frameCountFits(*t)) return tooLong(option, v[0]);
        if (v[1].empty()) return std::string(option) + ": the file name is empty";
        (o.*field).push_back({*t, v[1]});
        return std::string();
    };
}

const std::vector<OptionDefinition>& optionDefinitions() {
    // Built on the first call and then left unchanged; findOption returns pointers into this
    // vector, so it must not grow or be reordered later.
    static const std::vector<OptionDefinition> options = {
        {"--help", "", "show this help and exit", 0,
         [](Options& o, auto) { o.help = true; return std::string(); }},
        {"--version", "", "show the game's version and exit", 0,
         [](Options& o, auto) { o.version = true; return std::string(); }},
        {"--headless", "", "run without a window or sound device, at a fixed 1/60 s a frame", 0,
         [](Options& o, auto) { o.headless = true; return std::string(); }},
        {"--java-host", "", "keep settings and goods with the app's Java part, started in this process", 0,
         [](Options& o, auto) { o.javaHost = true; return std::string(); }},
        {"--seconds", "S", "stop after S seconds of game time (headless default: 10)", 1,
         [](Options& o, std::span<const std::string> v) {
             const auto s = engine::parseFiniteDecimal(v[0]);
             if (!s || *s <= 0) return notAllowed("--seconds", v[0], "a positive number of seconds");
             if (!frameCountFits(*s)) return tooLong("--seconds", v[0]);
             o.seconds = *s;
             return std::string();
         }},
        {"--frames", "N", "stop after N frames", 1,
         [](Options& o, std::span<const std::string> v) {
             const auto n = parseWhole(v[0]);
             if (!n || *n <= 0) return notAllowed("--frames", v[0], "a positive whole number");
             o.frames = *n;
             return std::string();
         }},
        {"--input", "FILE", "play the touches and keys listed in FILE", 1,
         storeName(&Options::inputFile, "--input", "file")},
        {"--screenshot-at", "TIME FILE", "save the frame at TIME seconds of game time as a PNG (repeatable)", 2,
         addTimedFile(&Options::screenshots, "--screenshot-at")},
        {"--dump-tree-at", "TIME FILE", "write the scene's node tree at TIME seconds of game time (repeatable)", 2,
         addTimedFile(&Options::treeDumps, "--dump-tree-at")},
        {"--scene", "NAME", "open the scene NAME (Store, GamePlay, ...) once the home screen is up", 1,
         storeName(&Options::startScene, "--scene", "scene")},
        {"--record", "FILE", "write every touch and key of the session to FILE, for --input", 1,
         storeName(&Options::recordFile, "--record", "file")},
        {"--data-dir", "DIR", "keep saved progress in DIR (default $XDG_DATA_HOME/zandrel)", 1,
         storeName(&Options::dataDir, "--data-dir", "folder")},
        {"--assets", "DIR", "read the game's resources from DIR", 1,
         storeName(&Options::assetsDir, "--assets", "folder")},
        {"--scale", "N", "show the 480x320 frame N times larger (window default 2, headless 1)", 1,
         [](Options& o, std::span<const std::string> v) {
             const auto n = parseWhole(v[0]);
             // The range is checked on the 64-bit value, before the cast to int, so a huge number
             // cannot wrap into the accepted range.
             if (!n || *n < 1 || *n > kMaxScale) {
                 return notAllowed("--scale", v[0], "a whole number from 1 to " + std::to_string(kMaxScale));
             }
             o.scale = static_cast<int>(*n);
             return std::string();
         }},
        {"--scale-mode", "MODE", "fill the window smoothly (smooth, the default) or by whole steps (pixel)", 1,
         [](Options& o, std::span<const std::string> v) {
             const std::optional<engine::ScaleMode> mode = engine::scaleModeNamed(v[0]);
             if (!mode) return notAllowed("--scale-mode", v[0], "smooth or pixel");
             o.scaleMode = *mode;
             return std::string();
         }},
        {"--seed", "N", "seed the game's random numbers with N instead of the clock", 1,
         [](Options& o, std::span<const std::string> v) {
             const auto n = parseWhole(v[0]);
             // Zero and negative seeds are accepted; only text that is not a whole 64-bit number
             // is refused.
             if (!n) return notAllowed("--seed", v[0], "a whole number");
             o.seed = *n;
             return std::string();
         }},
        {"--check-level", "FILE", "read a level file, report what is wrong with it and exit", 1,
         storeName(&Options::checkLevelFile, "--check-level", "file")},
        {"--check-scene", "FILE", "read a scene layout file, report what is wrong with it and exit", 1,
         storeName(&Options::checkSceneFile, "--check-scene", "file")},
    };
    return options;
}

const OptionDefinition* findOption(std::string_view name) {
    // Names must match in full, so abbreviations are unknown options. The caller has already cut
    // off any "=value" part.
    for (const OptionDefinition& option : optionDefinitions()) {
        if (option.name == name) return &option;
    }
    return nullptr;
}

}  // namespace

ParsedCommandLine parseCommandLine(std::span<const std::string> args, std::string_view defaultAssetsDir) {
    ParsedCommandLine result;
    // Set before the loop so that --assets can replace it.
    result.options.assetsDir = std::string(defaultAssetsDir);
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string_view arg = args[i];
        std::vector<std::string> values;
        // Splits at the first '=' only: "--input=a=b" gives the option --input and the value
        // "a=b". "--input=" gives one empty value, which counts as given and is left to the
        // option's own check.
        if (const auto eq = arg.find('='); arg.starts_with("--") && eq != std::string_view::npos) {
            values.emplace_back(arg.substr(eq + 1));
            arg = arg.substr(0, eq);
        }
        const OptionDefinition* option = findOption(arg);
        if (!option) {
            result.error = arg.starts_with("-") ? "unknown option " + engine::quotedForLog(arg)
                                                : "unexpected argument " + engine::quotedForLog(arg);
            return result;
        }
        // Tests whether a value was given, not whether it has text, so "--help=" is refused too.
        if (option->valueCount == 0 && !values.empty()) {
            result.error = engine::quotedForLog(arg) + " takes no value";
            return result;
        }
        // Takes only what is still lacking: "--screenshot-at=1.5 shot.png" has its time from the
        // '=' and takes the file from the next argument. A single dash is let through, so "--seed
        // -5" works, while a value that starts with two dashes has to be written with '='.
        while (static_cast<int>(values.size()) < option->valueCount) {
            // An option name where a value should be means the value was left out.
            if (++i >= args.size() || std::string_view(args[i]).starts_with("--")) {
                result.error = std::string(arg) + " needs " + std::string(option->valueNames);
                return result;
            }
            values.push_back(args[i]);
        }
        // An empty text from apply means success, which is also what ok() tests.
        result.error = option->apply(result.options, values);
        if (!result.ok()) return result;
    }
    if (result.options.seconds && result.options.frames) result.error = "give --seconds or --frames, not both";
    if (!result.options.checkLevelFile.empty() && !result.options.checkSceneFile.empty()) {
        result.error = "give --check-level or --check-scene, not both";
    }
    return result;
}

std::string usageText() {
    std::string text = "usage: zandrel [options]\n";
    for (const OptionDefinition& option : optionDefinitions()) {
        std::string left = "  " + std::string(option.name);
        if (!option.valueNames.empty()) left += " " + std::string(option.valueNames);
        // Help texts line up at column 28: "  --seconds S" has 13 characters and gets 15 spaces. A
        // left part of 28 or more is kept whole and followed by two spaces.
        if (left.size() < 28) left.resize(28, ' ');
        else left += "  ";
        text += left + std::string(option.help) + "\n";
    }
    return text;
}

#ifdef _WIN32
std::vector<std::string> programArguments(int, char**) {
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> args;
    // Starts at 1 to skip the program's name. If the command line could not be split, wide is null
    // and the result is empty.
    for (int i = 1; wide != nullptr && i < count; ++i) {
        // With a length of -1 the returned size includes the terminating null, so a two-byte
        // character gives 3 and the string is made 2 long. A failed conversion returns 0 and adds
        // an empty argument, which keeps the later ones in their places.
        const int bytes = WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, nullptr, 0, nullptr, nullptr);
        std::string arg(bytes > 0 ? bytes - 1 : 0, '\0');
        // The second call writes the null as well; it lands on the string's own terminator, just
        // past its last character.
        if (bytes > 1) WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, arg.data(), bytes, nullptr, nullptr);
        args.push_back(std::move(arg));
    }
    // The array and its strings are one block, released by this single call.
    LocalFree(wide);
    return args;
}

void writeStandardStreamsAsBytes() {
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
}
#else
// Needs argc to be at least 1; with just the program's name the range is empty.
std::vector<std::string> programArguments(int argc, char** argv) { return std::vector<std::string>(argv + 1, argv + argc); }

void writeStandardStreamsAsBytes() {}
#endif

}  // namespace host
