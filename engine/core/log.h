#pragma once
// The platform log: single lines, no levels. Lines go to standard output unless a sink is set.

#include <functional>
#include <string>
#include <string_view>

namespace engine {

void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logLine(std::string_view line);

// Outside text as a log line may quote it: control bytes and backslashes escaped (\n, \x1b, ...),
// cut after `maxBytes` bytes of the original with "..." so one bad input cannot flood the log.
std::string quotedForLog(std::string_view text, std::size_t maxBytes = 80);
// File and folder names are quoted in full up to this length; they run longer than other texts.
inline constexpr std::size_t kQuotedPathBytes = 1024;
inline std::string quotedPathForLog(std::string_view path) { return quotedForLog(path, kQuotedPathBytes); }

// While a tap is set, every line logged goes to it as well as to the sink or standard output;
// a check counts the warnings of its step this way. nullptr removes it.
using LogTap = std::function<void(std::string_view line)>;
void setLogTap(LogTap tap);

// Tests capture lines here; nullptr restores standard output.
using LogSink = std::function<void(std::string_view line)>;
void setLogSink(LogSink sink);

}  // namespace engine
