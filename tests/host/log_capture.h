/*
 * Gathers log lines for a test by setting itself as the engine's log sink when built and clearing
 * the sink when destroyed. The sink keeps a pointer to the object, so copying is deleted. The
 * destructor sets a null sink and does not bring back an earlier one.
 */
#pragma once
// Collects the log lines written while it lives.

#include <string>
#include <vector>

#include "engine/log.h"

class LogCapture {
public:
    LogCapture() {
        engine::setLogSink([this](std::string_view line) { lines.emplace_back(line); });
    }
    ~LogCapture() { engine::setLogSink(nullptr); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    bool contains(std::string_view part) const {
        for (const auto& line : lines) {
            if (line.find(part) != std::string::npos) return true;
        }
        return false;
    }

    std::vector<std::string> lines;
};
