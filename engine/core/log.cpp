#include "engine/core/log.h"

#include <algorithm>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <optional>

namespace engine {
namespace {

struct LogState {
    LogSink sink;
    LogTap tap;
    std::optional<std::string> last;  // the line written last, which copies in a row are folded into
    std::int64_t repeats = 0;         // copies of `last` held back since it was written
};

LogState& state() {
    static LogState s;
    return s;
}

bool isControlByte(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7f;
}

// Control bytes as escapes (\n, \x1b, ...); backslashes doubled too when `doubleBackslashes`.
std::string escaped(std::string_view text, bool doubleBackslashes) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        if (c == '\\' && doubleBackslashes) out += "\\\\";
        else if (c == '\n') out += "\\n";
        else if (c == '\r') out += "\\r";
        else if (c == '\t') out += "\\t";
        else if (isControlByte(c)) {
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02x", static_cast<unsigned char>(c));
            out += hex;
        } else {
            out += c;
        }
    }
    return out;
}

void writeOut(std::string_view line) {
    if (state().sink) {
        state().sink(line);
        return;
    }
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

void writeRepeats() {
    LogState& s = state();
    if (s.repeats == 1) writeOut(*s.last);
    else if (s.repeats > 1) writeOut("... repeated " + std::to_string(s.repeats) + " times");
    s.repeats = 0;
}

}  // namespace

void flushLog() {
    writeRepeats();
    state().last.reset();
}

void setLogSink(LogSink s) {
    flushLog();
    state().sink = std::move(s);
}

void setLogTap(LogTap t) {
    flushLog();
    state().tap = std::move(t);
}

void logLine(std::string_view line) {
    // Outside text that reached a line unquoted must not move the terminal's cursor or split
    // the line; text quoted before has its backslashes doubled already.
    std::string safe;
    if (std::any_of(line.begin(), line.end(), isControlByte)) {
        safe = escaped(line, false);
        line = safe;
    }
    LogState& s = state();
    if (s.tap) s.tap(line);
    if (s.last && *s.last == line) {
        ++s.repeats;
        return;
    }
    writeRepeats();
    s.last = std::string(line);
    writeOut(line);
}

std::string quotedForLog(std::string_view text, std::size_t maxBytes) {
    const std::string_view kept = text.substr(0, maxBytes);
    std::string quoted = escaped(kept, true);
    if (kept.size() < text.size()) quoted += "...";
    return quoted;
}

void log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list copy;
    // The measuring pass consumes its argument list, so it works on a copy and leaves args for the
    // real pass.
    va_copy(copy, args);
    const int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    // A formatting error gives a negative n, and an empty line is logged.
    std::string text(n > 0 ? static_cast<std::size_t>(n) : 0, '\0');
    if (n > 0) std::vsnprintf(text.data(), text.size() + 1, format, args);
    va_end(args);
    logLine(text);
}

}  // namespace engine
