/*
 * Records a session's input as script text that the parser can read back. The constructor opens
 * the file and writes a header; each touch or key then becomes one line, kept in memory and also
 * written out at once. Finishing writes the file anew from the kept lines, this time with the
 * frame count in the header. An empty out_ means that nothing is being recorded, and later events
 * and finish() then do nothing.
 */
#include "host/session_recorder.h"

#include <cerrno>
#include <charconv>
#include <cstring>
#include <optional>

#include "engine/core/log.h"

namespace host {
namespace {

// The shortest text that reads back as the same float, so the replay touches the same points.
std::string exactNumber(float value) {
    char text[32];
    const auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    return ec == std::errc() ? std::string(text, end) : std::string("0");
}

const char* kindWord(ScriptedEvent::Kind kind) {
    switch (kind) {
        case ScriptedEvent::Kind::Down: return "down";
        case ScriptedEvent::Kind::Move: return "move";
        case ScriptedEvent::Kind::Up: return "up";
        case ScriptedEvent::Kind::Key: break;
    }
    return "key";
}

// Six decimals put every event within the player's tolerance of its frame's start.
std::string timeText(double gameSeconds) {
    char text[48];
    // Frame 1 starts at 1/60 s and is written as 0.016667, about 0.0000003 s late, which the
    // player's tolerance of 0.000001 s absorbs.
    std::snprintf(text, sizeof text, "%.6f", gameSeconds);
    return text;
}

std::FILE* openForWriting(const std::string& file) {
    std::FILE* out = std::fopen(file.c_str(), "wb");
    if (!out) {
        engine::log("RECORD: cannot write %s: %s; the session is not recorded", engine::quotedPathForLog(file).c_str(),
                    std::strerror(errno));
    }
    return out;
}

}  // namespace

// out_ is opened from file_, which works because members are initialised in the order of their
// declaration, file_ before out_.
SessionRecorder::SessionRecorder(std::string file, long seed, std::string startScene, float designHeight)
    : file_(std::move(file)), seed_(seed), startScene_(std::move(startScene)), designHeight_(designHeight),
      out_(openForWriting(file_)) {
    if (!out_) return;
    writeLine(headerLine(std::nullopt));
    engine::log("RECORD: %s (seed %ld)", engine::quotedPathForLog(file_).c_str(), seed_);
}

// `frames` is empty while the session runs, since its length is known only at finish().
std::string SessionRecorder::headerLine(std::optional<long> frames) const {
    std::string line = "# seed " + std::to_string(seed_) + "; replay with: zandrel --headless --seed " +
                       std::to_string(seed_);
    if (!startScene_.empty()) line += " --scene " + startScene_;
    if (frames) line += " --frames " + std::to_string(*frames);
    return line + " --input " + file_;
}

void SessionRecorder::touch(ScriptedEvent::Kind kind, int touchId, engine::Point viewPoint, double gameSeconds) {
    // The player flips y back with the same subtraction: at a height of 320 a view y of 100 is
    // written as 220 and replayed as 100.
    append(timeText(gameSeconds) + " " + kindWord(kind) + " " + exactNumber(viewPoint.x) + " " +
           exactNumber(designHeight_ - viewPoint.y) + " " + std::to_string(touchId));
}

void SessionRecorder::key(HostKey key, double gameSeconds) {
    append(timeText(gameSeconds) + " key " + std::string(hostKeyName(key)));
}

void SessionRecorder::append(const std::string& line) {
    if (!out_) return;
    // Kept besides being written, because finish() rebuilds the file from this text.
    events_ += line + "\n";
    writeLine(line);
}

void SessionRecorder::writeLine(const std::string& line) {
    if (std::fputs((line + "\n").c_str(), out_.get()) < 0 || std::fflush(out_.get()) != 0) {
        engine::log("RECORD: writing %s failed; the recording stops here", engine::quotedPathForLog(file_).c_str());
        // Closing here turns recording off, so a failing disk gives one log line and not one for
        // each event.
        out_.reset();
    }
}

void SessionRecorder::finish(long frames) {
    if (!out_) return;
    // The file must be closed before it is opened again, as the second open cuts it to zero length
    // and writes from the start.
    out_.reset();
    std::unique_ptr<std::FILE, FileCloser> whole(openForWriting(file_));
    if (!whole) return;
    const std::string text = headerLine(frames) + "\n" + events_;
    if (std::fputs(text.c_str(), whole.get()) < 0 || std::fflush(whole.get()) != 0) {
        engine::log("RECORD: writing %s failed", engine::quotedPathForLog(file_).c_str());
        return;
    }
    engine::log("RECORD: %s holds %ld frames of the session", engine::quotedPathForLog(file_).c_str(), frames);
}

}  // namespace host
