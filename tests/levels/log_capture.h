/*
 * Installs a sink in the engine's log on construction and clears it on destruction, keeping each
 * line as an owned string so tests can compare exact text.
 */
#pragma once
// Collects the log lines written while it lives.

#include <algorithm>
#include <string>
#include <vector>

#include "engine/log.h"

class LogCapture {
public:
    LogCapture() {
        engine::setLogSink([this](std::string_view line) { lines.emplace_back(line); });
    }
    ~LogCapture() { engine::setLogSink(nullptr); }
    // The sink captured this object's address, so a copy would receive no lines.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    bool contains(const std::string& line) const { return std::find(lines.begin(), lines.end(), line) != lines.end(); }
    long countOf(const std::string& line) const { return std::count(lines.begin(), lines.end(), line); }

    std::vector<std::string> lines;
};
