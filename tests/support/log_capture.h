#pragma once
// Collects the engine log lines written while it lives. The log holds back a line repeated in a
// row until another comes or it is flushed; the queries below flush it first, so they see every
// line logged so far (a single repeat as the line itself, more as "... repeated N times").

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.h"

namespace zdtest {

class LogCapture {
public:
    LogCapture() {
        engine::setLogSink([this](std::string_view line) { lines.emplace_back(line); });
    }
    ~LogCapture() { engine::setLogSink(nullptr); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // Some line holds `part`.
    bool contains(std::string_view part) const {
        engine::flushLog();
        return std::any_of(lines.begin(), lines.end(),
                           [part](const std::string& line) { return line.find(part) != std::string::npos; });
    }
    // Some line is exactly `line`.
    bool hasLine(std::string_view line) const { return countOf(line) > 0; }
    long countOf(std::string_view line) const {
        engine::flushLog();
        return std::count(lines.begin(), lines.end(), line);
    }

    std::vector<std::string> lines;
};

}  // namespace zdtest
