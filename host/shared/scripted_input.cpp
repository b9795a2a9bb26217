/*
 * Turns script text into a time-ordered list of events, and maps keys to names and back. Loading a
 * file reads it whole and passes its bytes to the text parser, which cuts them into lines, drops
 * comments, splits each line into fields and checks them before the event is kept. A bad line
 * costs only itself, while a file that cannot be read gives an empty list. One key table serves
 * both directions, so scripts and recordings share the same spelling.
 */
#include "host/shared/scripted_input.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>

#include "engine/core/decimal_text.h"
#include "engine/core/log.h"
#include "engine/services/file_access.h"

namespace host {
namespace {

// The highest finger id a line may give, itself included: 15 is accepted, 16 makes the line bad.
constexpr int kMaxScriptedTouchId = 15;

// One table for reading and writing scripts, so a recorded key always reads back as itself.
struct KeyName {
    HostKey key;
    std::string_view name;
};
// Names must be in lower case, because hostKeyFromName lowers the script's word before comparing.
// A new key needs a row here and a larger array size; without a row hostKeyName would write it as
// the first entry, "space".
constexpr std::array<KeyName, 13> kKeyNames = {{
    {HostKey::Space, "space"},
    {HostKey::Fullscreen, "f11"},
    {HostKey::Background, "background"},
    {HostKey::Foreground, "foreground"},
    {HostKey::Escape, "escape"},
    {HostKey::Pause, "p"},
    {HostKey::Tab, "tab"},
    {HostKey::ShiftTab, "shift-tab"},
    {HostKey::Up, "up"},
    {HostKey::Down, "down"},
    {HostKey::Left, "left"},
    {HostKey::Right, "right"},
    {HostKey::Return, "return"},
}};

// Outside text as the log lines quote it: in quotes, control bytes escaped, cut short.
std::string quoted(std::string_view text) { return "'" + engine::quotedForLog(text) + "'"; }

// The fields are views into the caller's text, so they hold only while that text lives.
std::vector<std::string_view> splitFields(std::string_view line) {
    std::vector<std::string_view> fields;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        const std::size_t start = i;
        while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        // Blanks at the end of a line leave `start` at its end, and no empty field is added. The
        // '\r' of a Windows line ending counts as a blank and goes the same way.
        if (i > start) fields.push_back(line.substr(start, i - start));
    }
    return fields;
}

std::string lowered(std::string_view text) {
    std::string out(text);
    // The cast matters: std::tolower is undefined for a negative char, which a byte above 127 can
    // be.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Fills `event` from the fields of one line; returns why the line is bad, empty when it is good.
std::string parseLine(const std::vector<std::string_view>& fields, ScriptedEvent& event) {
    if (fields.size() < 2) return "expected TIME and an event";
    const auto time = engine::parseFiniteDecimal(fields[0]);
    if (!time || *time < 0) return "bad time " + quoted(fields[0]);
    event.time = *time;

    const std::string kind = lowered(fields[1]);
    if (kind == "key") {
        if (fields.size() != 3) return "expected TIME key NAME";
        const auto key = hostKeyFromName(fields[2]);
        if (!key) return "unknown key " + quoted(fields[2]);
        event.kind = ScriptedEvent::Kind::Key;
        event.key = *key;
        return {};
    }
    if (kind == "down") event.kind = ScriptedEvent::Kind::Down;
    else if (kind == "move") event.kind = ScriptedEvent::Kind::Move;
    else if (kind == "up") event.kind = ScriptedEvent::Kind::Up;
    else return "unknown event " + quoted(fields[1]);

    if (fields.size() != 4 && fields.size() != 5) return "expected TIME " + kind + " X Y [ID]";
    const auto x = engine::parseFiniteDecimal(fields[2]);
    const auto y = engine::parseFiniteDecimal(fields[3]);
    if (!x || !y) return "bad point " + quoted(fields[2]) + " " + quoted(fields[3]);
    event.x = static_cast<float>(*x);
    event.y = static_cast<float>(*y);
    event.touchId = 0;
    if (fields.size() == 5) {
        int id = -1;
        const auto [end, ec] = std::from_chars(fields[4].data(), fields[4].data() + fields[4].size(), id);
        // from_chars stops at the first character it cannot use, so "2x" gives 2 with `end` before
        // the x; comparing `end` with the field's end refuses it.
        if (ec != std::errc() || end != fields[4].data() + fields[4].size() || id < 0 || id > kMaxScriptedTouchId) {
            return "bad touch id " + quoted(fields[4]) + " (0 to " + std::to_string(kMaxScriptedTouchId) + ")";
        }
        event.touchId = id;
    }
    return {};
}

}  // namespace

std::optional<HostKey> hostKeyFromName(std::string_view name) {
    const std::string key = lowered(name);
    const auto found =
        std::find_if(kKeyNames.begin(), kKeyNames.end(), [&](const KeyName& k) { return k.name == key; });
    if (found == kKeyNames.end()) return std::nullopt;
    return found->key;
}

std::string_view hostKeyName(HostKey key) {
    const auto found = std::find_if(kKeyNames.begin(), kKeyNames.end(), [&](const KeyName& k) { return k.key == key; });
    return found != kKeyNames.end() ? found->name : kKeyNames.front().name;
}

std::vector<ScriptedEvent> parseScriptedInput(std::string_view text, std::string_view source) {
    std::vector<ScriptedEvent> events;
    std::size_t lineNumber = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        // A last line without a newline makes find return npos, which min turns into the text's
        // size. For "a\nb" the lines end at 1 and 3, and `pos` goes to 2, then 4, which ends the
        // loop.
        const std::size_t end = std::min(text.find('\n', pos), text.size());
        const std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNumber;

        const auto fields = splitFields(line.substr(0, line.find('#')));
        if (fields.empty()) continue;
        ScriptedEvent event;
        const std::string problem = parseLine(fields, event);
        if (!problem.empty()) {
            engine::log("INPUT: %s line %zu skipped: %s", engine::quotedPathForLog(source).c_str(), lineNumber,
                        problem.c_str());
            continue;
        }
        events.push_back(event);
    }
    // Lines may stand in any order in the script. Stability keeps a down before its up when both
    // have the same time.
    std::stable_sort(events.begin(), events.end(),
                     [](const ScriptedEvent& a, const ScriptedEvent& b) { return a.time < b.time; });
    return events;
}

std::vector<ScriptedEvent> loadScriptedInput(const std::string& file) {
    using Problem = engine::RegularFileRead::Problem;
    // A device or a folder given by mistake would be read forever or not at all.
    const engine::RegularFileRead read = engine::readRegularFile(file, engine::FinalLink::Follow);
    const std::string name = engine::quotedPathForLog(file);
    switch (read.problem) {
        case Problem::None: return parseScriptedInput(read.bytes, file);
        case Problem::Missing:
        case Problem::SymbolicLink:
        case Problem::NotAFile:
            engine::log("INPUT: %s is not a file; no scripted input", name.c_str());
            break;
        case Problem::TooLarge:
            engine::log("INPUT: %s is %s; no scripted input", name.c_str(), read.reason().c_str());
            break;
        case Problem::Unreadable:
            engine::log("INPUT: cannot read %s; no scripted input", name.c_str());
            break;
    }
    return {};
}

}  // namespace host
