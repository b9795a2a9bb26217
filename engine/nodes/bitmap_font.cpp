/*
 * Turns the text form of a bitmap font description into glyph, kerning and page tables, loads the
 * page textures and shares the finished fonts through a cache. A request resolves the file name,
 * looks for that path in the cache, and otherwise reads the file, parses it line by line and loads
 * each page. A font enters the cache only when all of that has worked, so a failed one is tried
 * again on the next request.
 */
#include "engine/nodes/bitmap_font.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <unordered_map>

#include "engine/core/log.h"
#include "engine/render/texture.h"
#include "engine/render/texture_cache.h"
#include "engine/services/file_access.h"

namespace engine {

namespace {

constexpr std::int64_t kLargestCodePoint = 0x10FFFF;
constexpr std::int64_t kLargestPage = 0xFFFF;  // far beyond any real font; keeps ids in int range

// One line of the text format: a tag followed by key=value pairs; values may be quoted.
struct FntLine {
    std::string_view tag;
    // Tag and pairs are views into the text being parsed, so they must not outlive it; parse
    // copies the strings it keeps.
    std::vector<std::pair<std::string_view, std::string_view>> pairs;

    // The first of several equal keys wins. A key written without '=' gives an empty value, which
    // differs from std::nullopt for an absent key.
    std::optional<std::string_view> value(std::string_view key) const {
        for (const auto& [k, v] : pairs) {
            if (k == key) return v;
        }
        return std::nullopt;
    }
    // Anything that is no finite float (nan, inf, 1e300) reads as the fallback.
    float number(std::string_view key, float fallback = 0) const {
        auto v = value(key);
        if (!v) return fallback;
        std::string text(*v);  // strtod needs a terminated string
        // strtod stops at the first character that does not belong to the number, so "12px" reads
        // as 12.
        const double parsed = std::strtod(text.c_str(), nullptr);
        // The range test must come before the cast: converting a double beyond float's range is
        // undefined behaviour.
        if (!std::isfinite(parsed) || std::fabs(parsed) > std::numeric_limits<float>::max()) return fallback;
        return static_cast<float>(parsed);
    }
    // A whole number within [lowest, highest]; std::nullopt for text, fractions or out of range.
    std::optional<std::int64_t> integer(std::string_view key, std::int64_t lowest, std::int64_t highest) const {
        auto v = value(key);
        if (!v) return std::nullopt;
        std::int64_t parsed = 0;
        const char* end = v->data() + v->size();
        const auto [stop, error] = std::from_chars(v->data(), end, parsed);
        // The whole value has to be digits: "65" passes, while "65x" and "6.5" leave stop short of
        // end and an empty value sets error. "-1" parses but falls below a lowest of 0.
        if (error != std::errc{} || stop != end || parsed < lowest || parsed > highest) return std::nullopt;
        return parsed;
    }
};

// Lines are cut at '\n' alone, so counting '\r' as blank keeps it out of the last value of a line
// ending in "\r\n".
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// Example: page id=0 file="my font.png" gives the tag page and the pairs id, 0 and file, my
// font.png; the quotes are dropped and the blank inside them stays.
FntLine splitLine(std::string_view line) {
    FntLine result;
    std::size_t i = 0;
    auto skipBlanks = [&] {
        while (i < line.size() && isBlank(line[i])) ++i;
    };
    skipBlanks();
    std::size_t tagStart = i;
    while (i < line.size() && !isBlank(line[i])) ++i;
    result.tag = line.substr(tagStart, i - tagStart);
    while (true) {
        skipBlanks();
        if (i >= line.size()) break;
        std::size_t keyStart = i;
        while (i < line.size() && line[i] != '=' && !isBlank(line[i])) ++i;
        std::string_view key = line.substr(keyStart, i - keyStart);
        if (i >= line.size() || line[i] != '=') {
            // Here the key has at least one character, so the loop has moved on. A blank also ends
            // a key: "x =5" gives x with an empty value, then an empty key with 5.
            result.pairs.emplace_back(key, std::string_view{});
            continue;
        }
        ++i;  // '='
        std::string_view value;
        if (i < line.size() && line[i] == '"') {
            // There are no escapes: the next quote ends the value, and without one it runs to the
            // end of the line.
            std::size_t valueStart = ++i;
            while (i < line.size() && line[i] != '"') ++i;
            value = line.substr(valueStart, i - valueStart);
            if (i < line.size()) ++i;  // closing quote
        } else {
            std::size_t valueStart = i;
            while (i < line.size() && !isBlank(line[i])) ++i;
            value = line.substr(valueStart, i - valueStart);
        }
        result.pairs.emplace_back(key, value);
    }
    return result;
}

std::unordered_map<std::string, RefPtr<BitmapFont>>& fontCache() { return BitmapFontCache::shared().fonts; }

}  // namespace

// Lines with other tags are passed over. On failure the reason goes to `error` if the caller gave
// one; on success `error` is left untouched.
std::optional<BitmapFontDescription> BitmapFontDescription::parse(std::string_view text, std::string* error) {
    auto fail = [&](const char* reason) -> std::optional<BitmapFontDescription> {
        if (error) *error = reason;
        return std::nullopt;
    };
    if (text.starts_with("BMF")) return fail("binary font files are not supported");

    BitmapFontDescription font;
    bool sawCommon = false;
    std::size_t lineStart = 0;
    while (lineStart < text.size()) {
        std::size_t lineEnd = text.find('\n', lineStart);
        if (lineEnd == std::string_view::npos) lineEnd = text.size();
        FntLine line = splitLine(text.substr(lineStart, lineEnd - lineStart));
        // For a last line without '\n' this lands one past the size, which ends the loop.
        lineStart = lineEnd + 1;

        if (line.tag == "info") {
            font.face = std::string(line.value("face").value_or(""));
            font.size = line.number("size");
        } else if (line.tag == "common") {
            sawCommon = true;
            font.lineHeight = line.number("lineHeight");
            font.base = line.number("base");
        } else if (line.tag == "page") {
            auto file = line.value("file");
            auto id = line.integer("id", 0, kLargestPage);
            if (file && !file->empty() && id) font.pageFiles[static_cast<int>(*id)] = std::string(*file);
        } else if (line.tag == "char") {
            auto id = line.integer("id", 0, kLargestCodePoint);
            // A missing page means page 0, but a page that is present and malformed drops the
            // glyph.
            auto page = line.value("page") ? line.integer("page", 0, kLargestPage) : std::optional<std::int64_t>(0);
            if (!id || !page) continue;
            BitmapGlyph glyph;
            glyph.id = static_cast<char32_t>(*id);
            glyph.rect = {{line.number("x"), line.number("y")}, {line.number("width"), line.number("height")}};
            glyph.xOffset = line.number("xoffset");
            glyph.yOffset = line.number("yoffset");
            glyph.xAdvance = line.number("xadvance");
            glyph.page = static_cast<int>(*page);
            // A later line with the same id replaces the earlier glyph.
            font.glyphs[glyph.id] = glyph;
        } else if (line.tag == "kerning") {
            auto first = line.integer("first", 0, kLargestCodePoint);
            auto second = line.integer("second", 0, kLargestCodePoint);
            if (!first || !second) continue;
            // The pair is ordered: an amount for A then V says nothing about V then A.
            font.kerning[{static_cast<char32_t>(*first), static_cast<char32_t>(*second)}] = line.number("amount");
        }
    }
    if (!sawCommon) return fail("no common line");
    if (font.pageFiles.empty()) return fail("no page");
    if (font.glyphs.empty()) return fail("no glyph");
    return font;
}

// Returns a pointer borrowed from the cache; a caller that keeps it must retain it, or purgeCache
// may destroy the font.
BitmapFont* BitmapFont::fontForFile(const std::string& fntFile) {
    // Keyed by resolved path, so the cache follows changes of the search paths.
    const std::string path = FileAccess::shared().fullPathForFilename(fntFile);
    auto& cache = fontCache();
    if (auto it = cache.find(path); !path.empty() && it != cache.end()) return it->second.get();

    std::optional<std::string> text = path.empty() ? std::nullopt : FileAccess::shared().readFile(fntFile);
    if (!text) {
        log("BitmapFont: cannot read font file %s", quotedPathForLog(fntFile).c_str());
        return nullptr;
    }
    std::string error;
    std::optional<BitmapFontDescription> description = BitmapFontDescription::parse(*text, &error);
    if (!description) {
        log("BitmapFont: %s is not a usable font (%s)", quotedPathForLog(fntFile).c_str(), error.c_str());
        return nullptr;
    }

    // Adopting the new object's own reference means the early return for a missing page destroys
    // the half-built font and releases the pages it already took.
    RefPtr<BitmapFont> font = adoptRef(new BitmapFont());
    font->file_ = fntFile;
    font->description_ = std::move(*description);
    const std::string folder = directoryOf(fntFile);
    for (const auto& [page, file] : font->description_.pageFiles) {
        // Page names are relative to the font's folder: "fonts/a.fnt" with page "a_0.png" asks for
        // "fonts/a_0.png".
        Texture2D* texture = TextureCache::getInstance()->addImage(folder + file);
        if (!texture) {
            log("BitmapFont: page %s of %s cannot be loaded", quotedPathForLog(file).c_str(),
                quotedPathForLog(fntFile).c_str());
            return nullptr;
        }
        font->pages_[page] = texture;
    }
    // The cache takes its own reference here. The local one goes on return, leaving a count of 1
    // for a font nobody else holds.
    cache[path] = font;
    return font.get();
}

void BitmapFont::purgeCache() {
    auto& cache = fontCache();
    for (auto it = cache.begin(); it != cache.end();) {
        // A count of 1 is the cache's own reference, so nobody else has retained the font.
        if (it->second->retainCount() == 1) {
            // erase returns the next entry, so only the other branch advances the iterator.
            it = cache.erase(it);
        } else {
            ++it;
        }
    }
}

// Unlike purgeCache this drops fonts still in use as well. Their owners keep them alive, but the
// next request for such a file loads a second object.
void BitmapFont::resetCache() { fontCache().clear(); }

BitmapFont::~BitmapFont() = default;

InstanceSlot<BitmapFontCache>& BitmapFontCache::instanceSlot() {
    static InstanceSlot<BitmapFontCache> slot("BitmapFontCache");
    return slot;
}

BitmapFontCache& BitmapFontCache::shared() { return instanceSlot().get(); }

// The result points into this font's table, so it is good only while the font lives; nullptr means
// the font lacks that code point.
const BitmapGlyph* BitmapFont::glyph(char32_t codePoint) const {
    auto it = description_.glyphs.find(codePoint);
    return it == description_.glyphs.end() ? nullptr : &it->second;
}

float BitmapFont::kerningAmount(char32_t first, char32_t second) const {
    auto it = description_.kerning.find({first, second});
    return it == description_.kerning.end() ? 0.f : it->second;
}

// Glyph pages are not checked against the page list while parsing, so a glyph may name a page that
// gives nullptr here.
Texture2D* BitmapFont::pageTexture(int page) const {
    auto it = pages_.find(page);
    return it == pages_.end() ? nullptr : it->second.get();
}

}  // namespace engine
