// "{x, y}" and "{{x, y}, {w, h}}" texts from level and layout files.

#include "engine/core/geometry.h"
#include "fuzz/fuzz_target.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = zdfuzz::asText(data, size);
    const engine::Point point = engine::pointFromString(text);
    const engine::Size extent = engine::sizeFromString(text);
    const engine::Rect rect = engine::rectFromString(text);
    // Keep the results alive so the calls are not optimised away.
    volatile float sink = point.x + point.y + extent.width + extent.height + rect.origin.x + rect.size.height;
    (void)sink;
    return 0;
}
