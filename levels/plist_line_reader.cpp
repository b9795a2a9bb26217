#include "levels/plist_line_reader.h"

#include <algorithm>
#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "levels/lh_array.h"
#include "levels/lh_dictionary.h"
#include "levels/lh_object.h"

namespace levels {
namespace {

enum class LineKind {
    Key, String, Real, Integer, True, False,
    OpenDict, CloseDict, EmptyDict, OpenArray, CloseArray, EmptyArray,
    Other,
};

// The order of this table decides a line that holds several tags.
constexpr struct {
    std::string_view tag;
    LineKind kind;
} kTags[] = {
    {"<key>", LineKind::Key},         {"<string>", LineKind::String},     {"<real>", LineKind::Real},
    {"<integer>", LineKind::Integer}, {"<true/>", LineKind::True},        {"<false/>", LineKind::False},
    {"<dict>", LineKind::OpenDict},   {"</dict>", LineKind::CloseDict},   {"<dict/>", LineKind::EmptyDict},
    {"<array>", LineKind::OpenArray}, {"</array>", LineKind::CloseArray}, {"<array/>", LineKind::EmptyArray},
};

LineKind classify(std::string_view line) {
    for (const auto& entry : kTags) {
        if (line.find(entry.tag) != std::string_view::npos) return entry.kind;
    }
    return LineKind::Other;
}

LHObject* makeValue(LineKind kind, std::string_view line) {
    switch (kind) {
        case LineKind::String: return new LHObject(plistElementText(line));
        case LineKind::Real: return new LHObject(plistFloatFromString(plistElementText(line)));
        case LineKind::Integer: return new LHObject(plistIntFromString(plistElementText(line)));
        case LineKind::True: return new LHObject(true);
        case LineKind::False: return new LHObject(false);
        default: return nullptr;
    }
}

void collect(std::string& collected, std::string_view line) {
    collected.append(line);
    collected.push_back('\n');
}

}  // namespace

std::string plistElementText(std::string_view line) {
    const auto open = line.find('>');
    const auto close = line.rfind('<');
    if (open == std::string_view::npos || close == std::string_view::npos || close <= open) return {};
    return std::string(line.substr(open + 1, close - open - 1));
}

int plistIntFromString(const std::string& text) {
    const long value = std::strtol(text.c_str(), nullptr, 10);
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

float plistFloatFromString(const std::string& text) {
    const double value = std::strtod(text.c_str(), nullptr);
    if (std::isnan(value)) return NAN;
    if (value > FLT_MAX) return INFINITY;
    if (value < -FLT_MAX) return -INFINITY;
    return static_cast<float>(value);
}

int plistNestingDepth(std::string_view text) {
    int depth = 0;
    int deepest = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        switch (classify(line)) {
            case LineKind::OpenDict:
            case LineKind::OpenArray:
                deepest = std::max(deepest, ++depth);
                break;
            case LineKind::CloseDict:
            case LineKind::CloseArray:
                // A stray closing tag at the top restarts the count as the reader does.
                if (--depth == -1) depth = 1;
                break;
            default:
                break;
        }
    }
    return deepest;
}

void readPlistLines(std::istream& stream, PlistSink& sink) {
    int depth = 0;
    std::string collected;
    std::string line;
    while (std::getline(stream, line)) {
        const LineKind kind = classify(line);
        switch (kind) {
            case LineKind::Other:
                break;
            case LineKind::Key:
                if (depth >= 2) collect(collected, line);
                else if (sink.acceptsKeys()) sink.setKey(plistElementText(line));
                break;
            case LineKind::String:
            case LineKind::Real:
            case LineKind::Integer:
            case LineKind::True:
            case LineKind::False:
                if (depth >= 2) collect(collected, line);
                else sink.store(makeValue(kind, line));
                break;
            case LineKind::OpenDict:
            case LineKind::OpenArray:
                if (depth >= 1) collect(collected, line);
                ++depth;
                break;
            case LineKind::CloseDict:
            case LineKind::CloseArray:
                if (depth >= 2) collect(collected, line);
                --depth;
                if (depth == 1) {
                    // The closing tag alone decides what the nested block becomes.
                    std::istringstream nested(collected);
                    if (kind == LineKind::CloseDict) sink.store(new LHObject(new LHDictionary(nested)));
                    else sink.store(new LHObject(new LHArray(nested)));
                    collected.clear();
                } else if (depth == -1) {
                    collected.clear();
                    depth = 1;
                }
                break;
            case LineKind::EmptyDict:
            case LineKind::EmptyArray:
                if (depth >= 2) collect(collected, line);
                else if (kind == LineKind::EmptyDict) sink.store(new LHObject(new LHDictionary()));
                else sink.store(new LHObject(new LHArray()));
                break;
        }
    }
}

}  // namespace levels
