// The text format of the bitmap fonts the labels draw with.

#include <string>

#include "engine/nodes/bitmap_font.h"
#include "fuzz/fuzz_target.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    const auto font = engine::BitmapFontDescription::parse(zdfuzz::asText(data, size), &error);
    if (!font) {
        ZD_FUZZ_CHECK(!error.empty());
        return 0;
    }
    // A usable font names at least one page and one glyph.
    ZD_FUZZ_CHECK(!font->pageFiles.empty());
    ZD_FUZZ_CHECK(!font->glyphs.empty());
    for (const auto& [id, glyph] : font->glyphs) ZD_FUZZ_CHECK(glyph.id == id);
    return 0;
}
