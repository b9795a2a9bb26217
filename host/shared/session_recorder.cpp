/*
 * Keeps a session's input twice: line by line in the file, flushed at once, and as text in memory.
 * Touches and keys go through one append step, which does nothing once the file is closed. At the
 * end the file is written again from the memory copy, now with a header that knows the frame
 * count. A null file handle marks both a failed and a finished recording.
 */
#include "host/shared/session_recorder.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <optional>

#include "engine/core/decimal_text.h"
#include "engine/core/log.h"
#include "engine/core/native_files.h"

namespace host {
namespace {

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
    // Rounding to six decimals is off by at most 0.0000005 s: frame 1 at 1/60 s is written
    // 0.016667, about 0.0000003 late and still due on that frame.
    std::snprintf(text, sizeof text, "%.6f", gameSeconds);
    return text;
}

std::FILE* openForWriting(const std::string& file) {
    std::FILE* out = engine::openFile(engine::pathFromText(file), "wb");
    if (!out) {
        engine::log("RECORD: cannot write %s: %s; the session is not recorded", engine::quotedPathForLog(file).c_str(),
                    std::strerror(errno));
    }
    return out;
}

}  // namespace

SessionRecorder::SessionRecorder(std::string file, std::int64_t seed, std::string startScene, float designHeight)
    : file_(std::move(file)), seed_(seed), startScene_(std::move(startScene)), designHeight_(designHeight),
      out_(openForWriting(file_)) {
    if (!out_) return;
    writeLine(headerLine(std::nullopt));
    engine::log("RECORD: %s (seed %lld)", engine::quotedPathForLog(file_).c_str(), static_cast<long long>(seed_));
}

std::string SessionRecorder::headerLine(std::optional<std::int64_t> frames) const {
    std::string line = "# seed " + std::to_string(seed_) + "; replay with: zandrel --headless --seed " +
                       std::to_string(seed_);
    if (!startScene_.empty()) line += " --scene " + startScene_;
    if (frames) line += " --frames " + std::to_string(*frames);
    return line + " --input " + file_;
}

// View y runs downward and file y upward: with a height of 320, a view y of 100 is written as 220,
// and the player turns it back to 100.
void SessionRecorder::touch(ScriptedEvent::Kind kind, int touchId, engine::Point viewPoint, double gameSeconds) {
    // The shortest texts that read back as the same floats, so the replay touches the same points.
    append(timeText(gameSeconds) + " " + kindWord(kind) + " " + engine::shortestDecimal(viewPoint.x) + " " +
           engine::shortestDecimal(designHeight_ - viewPoint.y) + " " + std::to_string(touchId));
}

void SessionRecorder::key(HostKey key, double gameSeconds) {
    append(timeText(gameSeconds) + " key " + std::string(hostKeyName(key)));
}

void SessionRecorder::append(const std::string& line) {
    if (!out_) return;
    events_ += line + "\n";
    writeLine(line);
}

// fputs may only fill the buffer, so a full disk can show first at the flush; both results are
// checked. Closing the file here makes finish() return false.
void SessionRecorder::writeLine(const std::string& line) {
    if (std::fputs((line + "\n").c_str(), out_.get()) < 0 || std::fflush(out_.get()) != 0) {
        engine::log("RECORD: writing %s failed; the recording stops here", engine::quotedPathForLog(file_).c_str());
        out_.reset();
    }
}

bool SessionRecorder::finish(std::int64_t frames) {
    if (!out_) return false;  // its log line said why
    // Closed before the same path is opened again with "wb", which empties it; until the write
    // below succeeds, only `events_` holds the whole session.
    out_.reset();
    std::unique_ptr<std::FILE, FileCloser> whole(openForWriting(file_));
    if (!whole) return false;
    const std::string text = headerLine(frames) + "\n" + events_;
    if (std::fputs(text.c_str(), whole.get()) < 0 || std::fflush(whole.get()) != 0) {
        engine::log("RECORD: writing %s failed", engine::quotedPathForLog(file_).c_str());
        return false;
    }
    engine::log("RECORD: %s holds %lld frames of the session", engine::quotedPathForLog(file_).c_str(),
                static_cast<long long>(frames));
    return true;
}

}  // namespace host
