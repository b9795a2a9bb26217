#pragma once
// Scripted input: one event per line, times in seconds of game time, points in design points with
// the origin at the bottom left of the 480x320 frame.
//   TIME down X Y [ID]     a finger touches (ID: which finger, default 0)
//   TIME move X Y [ID]
//   TIME up X Y [ID]
//   TIME key NAME          a key is pressed and released: space, f11, escape, p, background,
//                          foreground, and the menu keys tab, shift-tab, up, down, left, right,
//                          return
// A '#' starts a comment that runs to the end of its line; empty lines are ignored; a bad line is
// logged with its number and skipped.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace host {

enum class HostKey {
    Space,       // in flight a tap at the centre of the frame, in a menu a press of the focused button
    Fullscreen,  // F11
    Background,  // the app goes to the background
    Foreground,  // and comes back
    Escape,      // pauses a run, or leaves a menu screen by its back button
    Pause,       // P: pauses a run
    // The menu keys (menu_keys.h): the focus moves, or the focused button is pressed.
    Tab,
    ShiftTab,
    Up,
    Down,
    Left,
    Right,
    Return,
};

// Key names as scripts spell them (any case); hostKeyName gives the name written for a key.
std::optional<HostKey> hostKeyFromName(std::string_view name);
std::string_view hostKeyName(HostKey key);

struct ScriptedEvent {
    enum class Kind { Down, Move, Up, Key };
    double time = 0;
    Kind kind = Kind::Down;
    float x = 0, y = 0;  // design points, origin bottom left
    int touchId = 0;
    HostKey key = HostKey::Space;
};

// Events in time order (events of the same time keep their line order). `source` names the input
// in the log lines.
std::vector<ScriptedEvent> parseScriptedInput(std::string_view text, std::string_view source);

// Reads and parses a file; an unreadable file is logged and gives no events.
std::vector<ScriptedEvent> loadScriptedInput(const std::string& file);

}  // namespace host
