#pragma once
// The platform log: single lines, no levels. Lines go to standard output unless a sink is set.

#include <functional>
#include <string>
#include <string_view>

namespace engine {

void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logLine(std::string_view line);

// Tests capture lines here; nullptr restores standard output.
using LogSink = std::function<void(std::string_view line)>;
void setLogSink(LogSink sink);

}  // namespace engine
