/*
 * Formats log text and sends each finished line to the tap, if set, and then to either the sink or
 * standard output. Both hooks live in function-local statics, so they are constructed on first
 * use, even when another static initialiser logs.
 */
#include "engine/core/log.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

namespace engine {
namespace {
LogSink& sink() {
    static LogSink s;
    return s;
}
LogTap& tap() {
    static LogTap t;
    return t;
}
}  // namespace

void setLogSink(LogSink s) { sink() = std::move(s); }
void setLogTap(LogTap t) { tap() = std::move(t); }

void logLine(std::string_view line) {
    if (tap()) tap()(line);
    if (sink()) {
        sink()(line);
        return;
    }
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

std::string quotedForLog(std::string_view text, std::size_t maxBytes) {
    std::string quoted;
    const std::string_view kept = text.substr(0, maxBytes);
    for (const char c : kept) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\\') quoted += "\\\\";
        else if (c == '\n') quoted += "\\n";
        else if (c == '\r') quoted += "\\r";
        else if (c == '\t') quoted += "\\t";
        else if (byte < 0x20 || byte == 0x7f) {
            // Holds a backslash, x, two hex digits and the terminator: byte 27 becomes \x1b.
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02x", byte);
            quoted += hex;
        } else {
            quoted += c;
        }
    }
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
