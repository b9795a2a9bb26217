// Input scripts (--input): every line is an event, a comment or a logged bad line; whatever the
// text, the events come out in time order with values the players can replay.

#include <cmath>
#include <cstddef>
#include <string>

#include "fuzz/fuzz_target.h"
#include "host/shared/scripted_input.h"

namespace {

// The largest touch id a script may name; ids beyond it are refused as bad lines.
constexpr int kLastTouchId = 15;

std::size_t lineCount(std::string_view text) {
    std::size_t lines = 0;
    for (char c : text) lines += c == '\n' ? 1 : 0;
    return lines + 1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = zdfuzz::asText(data, size);
    const std::vector<host::ScriptedEvent> events = host::parseScriptedInput(text, "fuzz input");
    ZD_FUZZ_CHECK(events.size() <= lineCount(text));
    double previous = 0;
    for (const host::ScriptedEvent& event : events) {
        ZD_FUZZ_CHECK(std::isfinite(event.time) && event.time >= previous);
        previous = event.time;
        ZD_FUZZ_CHECK(event.touchId >= 0 && event.touchId <= kLastTouchId);
        if (event.kind != host::ScriptedEvent::Kind::Key) {
            ZD_FUZZ_CHECK(!std::isnan(event.x) && !std::isnan(event.y));
        }
    }
    return 0;
}
