#pragma once
// The platform log: single lines, no levels. Lines go to standard output unless a sink is set.
// A line is always one line: control bytes in it are written escaped, as quotedForLog escapes
// them (backslashes are left alone, so text quoted before reads the same). A line logged again
// and again in a row is written once, then "... repeated N times" when another line comes or the
// log is flushed; one repeat alone is written out as the line itself.
// Main thread only. Failure: none; a full standard output loses lines silently.

#include <functional>
#include <string>
#include <string_view>

namespace engine {

// MinGW checks "printf" formats against Microsoft's C library; the game's formatting goes through
// MinGW's own, which follows C99 (%zu, %lld) as glibc does, so that is the one to check against.
#ifdef __MINGW32__
#define ZD_LOG_FORMAT gnu_printf
#else
#define ZD_LOG_FORMAT printf
#endif
void log(const char* format, ...) __attribute__((format(ZD_LOG_FORMAT, 1, 2)));
void logLine(std::string_view line);

// Outside text as a log line may quote it: control bytes and backslashes escaped (\n, \x1b, ...),
// cut after `maxBytes` bytes of the original with "..." so one bad input cannot flood the log.
std::string quotedForLog(std::string_view text, std::size_t maxBytes = 80);
// File and folder names are quoted in full up to this length; they run longer than other texts.
inline constexpr std::size_t kQuotedPathBytes = 1024;
inline std::string quotedPathForLog(std::string_view path) { return quotedForLog(path, kQuotedPathBytes); }

// While a tap is set, every line logged goes to it as well as to the sink or standard output,
// repeats one by one (folding is for what is written); a check counts the warnings of its step
// this way. nullptr removes it. Changing the tap flushes the log first.
using LogTap = std::function<void(std::string_view line)>;
void setLogTap(LogTap tap);

// Tests capture lines here; nullptr restores standard output. The count of a line held back as
// repeated goes to the old sink before the new one is set, and the new sink starts afresh.
using LogSink = std::function<void(std::string_view line)>;
void setLogSink(LogSink sink);

// Writes the count of the line held back as repeated, if any, so that nothing is left unsaid;
// the next line is written whatever it is. Call before the program ends.
void flushLog();

}  // namespace engine
