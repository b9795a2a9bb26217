#pragma once
// AngelCode BMFont fonts in the text format: glyph metrics, kerning pairs and page pictures.
// Metrics are kept in pixels as written; labels convert them to points.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/geometry.h"
#include "engine/core/instance_slot.h"
#include "engine/core/ref.h"
#include "engine/core/ref_ptr.h"

namespace engine {

class Texture2D;

struct BitmapGlyph {
    char32_t id = 0;
    Rect rect;  // in the page picture, pixels, origin top left
    float xOffset = 0, yOffset = 0, xAdvance = 0;
    int page = 0;
};

// What a .fnt file says, before any picture is loaded.
struct BitmapFontDescription {
    std::string face;
    float size = 0;
    float lineHeight = 0;
    float base = 0;
    std::map<int, std::string> pageFiles;  // page id → file name relative to the .fnt's folder
    std::unordered_map<char32_t, BitmapGlyph> glyphs;
    std::map<std::pair<char32_t, char32_t>, float> kerning;

    // Reads the text format. std::nullopt (with the reason in `error`) when the text is not a
    // usable font: no "common" line, no page or no glyph. Unknown lines and keys are skipped.
    static std::optional<BitmapFontDescription> parse(std::string_view text, std::string* error = nullptr);
};

class BitmapFont : public Ref {
public:
    // The font of a .fnt file (a name the file access resolves), loaded once per resolved file.
    // nullptr, with one log line, when the file or one of its page pictures cannot be read.
    static BitmapFont* fontForFile(const std::string& fntFile);
    // Drops every cached font that no label still holds.
    static void purgeCache();
    // Back to a fresh start: forgets every cached font, also one a label still holds (the label
    // keeps it alive); the next fontForFile reads its file again. Tests start each case with this.
    static void resetCache();

    ~BitmapFont() override;

    const std::string& file() const { return file_; }
    const BitmapFontDescription& description() const { return description_; }
    float lineHeight() const { return description_.lineHeight; }
    float base() const { return description_.base; }
    const BitmapGlyph* glyph(char32_t codePoint) const;
    float kerningAmount(char32_t first, char32_t second) const;
    // The picture of a page; nullptr for a page the file does not name.
    Texture2D* pageTexture(int page) const;

private:
    BitmapFont() = default;

    std::string file_;
    BitmapFontDescription description_;
    std::map<int, RefPtr<Texture2D>> pages_;
};

// The fonts read so far, by resolved path: one cache per game root, so a new game reads its fonts
// afresh.
class BitmapFontCache {
public:
    static BitmapFontCache& shared();  // the current game root's
    static InstanceSlot<BitmapFontCache>& instanceSlot();

    std::unordered_map<std::string, RefPtr<BitmapFont>> fonts;
};

}  // namespace engine
