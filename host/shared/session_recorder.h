#pragma once
// Writes a session's touches and keys as an input file (scripted_input.h): each event at the
// game time at which it reached the game, touches with their finger and their point. The first
// line is a comment with the seed and the command that replays the session headless:
//   # seed 1766491234; replay with: zandrel --headless --seed 1766491234 --frames 1800 --input FILE
// (with --scene NAME when the session began on another screen). Replaying needs a copy of the
// data folder as it was when the session began.
//
// Events are appended and flushed as they come, so a session that crashes keeps what it did;
// finish() rewrites the file whole with the session's length in its first line.
// Failure: a file that cannot be written gets one log line and the session goes on unrecorded;
// finish() then says the recording is missing, so the run can end with a failing status.

#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/geometry.h"
#include "host/shared/scripted_input.h"

namespace host {

class SessionRecorder {
public:
    // `designHeight` turns view points (origin top left) into the file's (origin bottom left).
    SessionRecorder(std::string file, std::int64_t seed, std::string startScene, float designHeight);

    bool recording() const { return out_ != nullptr; }
    void touch(ScriptedEvent::Kind kind, int touchId, engine::Point viewPoint, double gameSeconds);
    void key(HostKey key, double gameSeconds);
    // The session ended after `frames` host frames. True when the whole session is in the file.
    bool finish(std::int64_t frames);

private:
    struct FileCloser {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };

    std::string headerLine(std::optional<std::int64_t> frames) const;
    void append(const std::string& line);
    void writeLine(const std::string& line);

    std::string file_;
    std::int64_t seed_;
    std::string startScene_;
    float designHeight_;
    std::string events_;  // every line written after the header
    std::unique_ptr<std::FILE, FileCloser> out_;
};

}  // namespace host
