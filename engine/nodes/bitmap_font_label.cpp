/*
 * Lays out UTF-8 text into glyph quads and draws them, one page texture at a time. layout decodes
 * the text, splits it at newlines, wraps each paragraph in pixels, then aligns the lines and
 * stores quads in points along with the content size. Setters rerun it when their value changes,
 * and draw only transforms the stored quads into triangles. The font must be set before the first
 * layout, which init ensures by failing without one.
 */
#include "engine/nodes/bitmap_font_label.h"

#include <algorithm>

#include "engine/core/utf8.h"
#include "engine/render/texture.h"
#include "engine/scene/director.h"
#include "engine/scene/node_description.h"

namespace engine {

namespace {

struct LaidOutLine {
    std::u32string text;
    float width = 0;  // up to the end of the last character that is not a space, in pixels
};

bool isSpace(char32_t c) { return c == U' ' || c == U'\t'; }

// Pen advance of `c` after `previous` (0 at the start of a line), in pixels.
float advanceOf(const BitmapFont& font, char32_t previous, char32_t c) {
    const BitmapGlyph* glyph = font.glyph(c);
    if (!glyph) return 0;
    // A `previous` of 0 marks the start of a line, where there is no pair to kern.
    return glyph->xAdvance + (previous ? font.kerningAmount(previous, c) : 0.f);
}

float widthOf(const BitmapFont& font, const std::u32string& line) {
    float pen = 0, visible = 0;
    char32_t previous = 0;
    for (char32_t c : line) {
        pen += advanceOf(font, previous, c);
        // Trailing spaces move the pen but not the result: with advances of 10, "ab  " ends with
        // the pen at 40 and returns 20.
        if (!isSpace(c)) visible = pen;
        previous = c;
    }
    return visible;
}

// Greedy wrapping: a line takes words while they fit; a word wider than the whole width is split
// between characters. Spaces where a line breaks are dropped.
std::vector<LaidOutLine> wrapParagraph(const BitmapFont& font, const std::u32string& paragraph, float maxWidth) {
    std::vector<LaidOutLine> lines;
    if (maxWidth <= 0) {
        lines.push_back({paragraph, widthOf(font, paragraph)});
        return lines;
    }
    std::u32string current;
    // Trailing spaces are removed from the text as well, so the finished line holds none of the
    // spaces at the break.
    auto flush = [&] {
        while (!current.empty() && isSpace(current.back())) current.pop_back();
        lines.push_back({current, widthOf(font, current)});
        current.clear();
    };
    std::size_t i = 0;
    while (i < paragraph.size()) {
        std::size_t wordStart = i;
        while (i < paragraph.size() && isSpace(paragraph[i])) ++i;
        while (i < paragraph.size() && !isSpace(paragraph[i])) ++i;
        // A piece is a word together with the spaces before it. With advances of 10 and a width of
        // 50, "one two three" gives "one", " two" and " three"; "one two" needs 70, so "one" is
        // flushed, and "two three" needs 90, so "two" is flushed. The result is three lines.
        std::u32string piece = paragraph.substr(wordStart, i - wordStart);
        // The joined text is measured afresh because kerning may apply where the two parts meet.
        if (widthOf(font, current + piece) <= maxWidth) {
            current += piece;
            continue;
        }
        if (!current.empty()) {
            flush();
            std::size_t firstVisible = 0;
            while (firstVisible < piece.size() && isSpace(piece[firstVisible])) ++firstVisible;
            // Leading spaces go only after a break; those at the start of a paragraph stay as
            // indentation.
            piece.erase(0, firstVisible);
        }
        for (char32_t c : piece) {
            // The emptiness test puts at least one character on a line, even one wider than
            // `maxWidth`; without it such a character would flush empty lines.
            if (!current.empty() && widthOf(font, current + c) > maxWidth) flush();
            current += c;
        }
    }
    // Pushed even when empty, so a blank paragraph still takes up one line.
    lines.push_back({current, widthOf(font, current)});
    return lines;
}

Color4B premultipliedColor(Color3B color, std::uint8_t opacity) {
    auto scale = [opacity](std::uint8_t channel) {
        // Adding 127 rounds to the nearest value: channel 101 at opacity 128 gives (12928 + 127) /
        // 255 = 51, where plain division would give 50.
        return static_cast<std::uint8_t>((channel * opacity + 127) / 255);
    };
    return {scale(color.r), scale(color.g), scale(color.b), opacity};
}

}  // namespace

BitmapFontLabel* BitmapFontLabel::create(const std::string& text, const std::string& fntFile) {
    return create(text, fntFile, 0, TextAlignment::Left);
}

BitmapFontLabel* BitmapFontLabel::create(const std::string& text, const std::string& fntFile, float width,
                                         TextAlignment alignment) {
    return createAutoreleased<BitmapFontLabel>(text, fntFile, width, alignment);
}

bool BitmapFontLabel::init(const std::string& text, const std::string& fntFile, float width,
                           TextAlignment alignment) {
    if (!Node::init()) return false;
    BitmapFont* font = BitmapFont::fontForFile(fntFile);
    if (!font) return false;
    font_ = font;
    text_ = text;
    // Negative widths become 0, which turns wrapping off; setWidth applies the same limit so that
    // its comparison works on stored values.
    width_ = std::max(0.f, width);
    alignment_ = alignment;
    setAnchorPoint({0.5f, 0.5f});
    // Runs last because it dereferences the font and reads the text, width and alignment set
    // above.
    layout();
    return true;
}

void BitmapFontLabel::describe(NodeDescription& description) const {
    Node::describe(description);
    description.text = text_;
}

void BitmapFontLabel::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    layout();
}

bool BitmapFontLabel::setFntFile(const std::string& fntFile) {
    BitmapFont* font = BitmapFont::fontForFile(fntFile);
    if (!font) return false;
    // Replaced only after the new font has loaded, so a failure leaves both the font and the
    // layout untouched.
    font_ = font;
    layout();
    return true;
}

void BitmapFontLabel::setAlignment(TextAlignment alignment) {
    if (alignment == alignment_) return;
    alignment_ = alignment;
    layout();
}

void BitmapFontLabel::setWidth(float width) {
    width = std::max(0.f, width);
    if (width == width_) return;
    width_ = width;
    layout();
}

void BitmapFontLabel::layout() {
    // `placed_`, `textureRects_` and `pages_` run in parallel, one entry per drawn glyph, and must
    // be cleared and filled together.
    placed_.clear();
    textureRects_.clear();
    pages_.clear();
    lineCount_ = 0;

    const BitmapFont& font = *font_;
    // The scale is read once per layout, so a later change of it shows only after the next layout.
    // At a scale of 2, a width of 100 points allows 200 font pixels.
    const float pointsPerPixel = 1.f / Director::getInstance()->getContentScaleFactor();
    const float maxWidthPixels = width_ / pointsPerPixel;

    std::vector<LaidOutLine> lines;
    if (!text_.empty()) {
        std::u32string all = decodeUtf8(text_);
        std::size_t start = 0;
        while (true) {
            std::size_t end = all.find(U'\n', start);
            std::u32string paragraph = all.substr(start, end == std::u32string::npos ? std::u32string::npos : end - start);
            for (LaidOutLine& line : wrapParagraph(font, paragraph, maxWidthPixels)) lines.push_back(std::move(line));
            if (end == std::u32string::npos) break;
            // Text ending in a newline leaves an empty last paragraph, so "a\n" counts as two
            // lines.
            start = end + 1;
        }
    }
    lineCount_ = lines.size();

    float longest = 0;
    for (const LaidOutLine& line : lines) longest = std::max(longest, line.width);
    // A set width is kept as the content width even when the lines are shorter, which gives
    // alignment its spare room.
    const float contentWidth = width_ > 0 ? width_ : longest * pointsPerPixel;
    const float lineHeight = font.lineHeight() * pointsPerPixel;
    const float contentHeight = lineHeight * static_cast<float>(lines.size());

    for (std::size_t index = 0; index < lines.size(); ++index) {
        const LaidOutLine& line = lines[index];
        // Negative when a single character is wider than the set width; centred text then sticks
        // out on both sides and right-aligned text on the left.
        float spare = contentWidth - line.width * pointsPerPixel;
        float startX = alignment_ == TextAlignment::Left     ? 0
                       : alignment_ == TextAlignment::Center ? spare * 0.5f
                                                             : spare;
        // y grows upwards, while the font measures offsets down from the line's top. With line
        // height 32 at scale 1, the second of two lines has its top at 64 - 32 = 32; a glyph with
        // offset 4 and height 20 gets its lower edge at 32 - 4 - 20 = 8.
        const float top = contentHeight - lineHeight * static_cast<float>(index);
        float pen = 0;
        char32_t previous = 0;
        for (char32_t c : line.text) {
            const BitmapGlyph* glyph = font.glyph(c);
            if (!glyph) continue;  // characters the font lacks are left out
            if (previous) pen += font.kerningAmount(previous, c);
            previous = c;
            // Glyphs without a picture, as spaces often are, get no quad but still advance the pen
            // below.
            if (glyph->rect.size.width > 0 && glyph->rect.size.height > 0) {
                PlacedGlyph placed;
                placed.codePoint = c;
                placed.line = static_cast<int>(index);
                const float height = glyph->rect.size.height * pointsPerPixel;
                // The pen stays in font pixels and is converted to points only here.
                placed.quad = {{startX + (pen + glyph->xOffset) * pointsPerPixel,
                                top - glyph->yOffset * pointsPerPixel - height},
                               {glyph->rect.size.width * pointsPerPixel, height}};
                placed_.push_back(placed);
                textureRects_.push_back(glyph->rect);
                pages_.push_back(glyph->page);
            }
            pen += glyph->xAdvance;
        }
    }
    setContentSize({contentWidth, contentHeight});
}

void BitmapFontLabel::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (placed_.empty()) return;
    const Color4B color = premultipliedColor(getColor(), getOpacity());
    // Sorted as a copy, since `pages_` must keep its order to match `placed_`.
    std::vector<int> pagesUsed = pages_;
    std::sort(pagesUsed.begin(), pagesUsed.end());
    pagesUsed.erase(std::unique(pagesUsed.begin(), pagesUsed.end()), pagesUsed.end());

    for (int page : pagesUsed) {
        Texture2D* texture = font_->pageTexture(page);
        // The size check also prevents a division by zero in the texture coordinates. Glyphs on a
        // skipped page are left out while the other pages still draw.
        if (!texture || texture->getPixelsWide() <= 0 || texture->getPixelsHigh() <= 0) continue;
        const TextureHandle* handle = texture->handleFor(renderer);
        if (!handle) continue;
        const float pageWide = static_cast<float>(texture->getPixelsWide());
        const float pageHigh = static_cast<float>(texture->getPixelsHigh());
        // Clearing keeps the allocated storage, so the buffer is reused between pages and frames.
        scratch_.clear();
        for (std::size_t i = 0; i < placed_.size(); ++i) {
            if (pages_[i] != page) continue;
            const Rect& q = placed_[i].quad;
            const Rect& t = textureRects_[i];
            const float u0 = t.minX() / pageWide, u1 = t.maxX() / pageWide;
            const float v0 = t.minY() / pageHigh, v1 = t.maxY() / pageHigh;  // v0 is the glyph's top row
            const Vertex bottomLeft{nodeToWorld.apply({q.minX(), q.minY()}), u0, v1, color};
            const Vertex bottomRight{nodeToWorld.apply({q.maxX(), q.minY()}), u1, v1, color};
            const Vertex topLeft{nodeToWorld.apply({q.minX(), q.maxY()}), u0, v0, color};
            const Vertex topRight{nodeToWorld.apply({q.maxX(), q.maxY()}), u1, v0, color};
            // Two triangles per glyph, sharing the diagonal from top left to bottom right: six
            // vertices each.
            scratch_.insert(scratch_.end(), {bottomLeft, bottomRight, topLeft, topRight, topLeft, bottomRight});
        }
        // One call per page, because a call takes a single texture. The blend mode expects colours
        // already multiplied by opacity, as `color` is.
        renderer.drawTriangles(handle, scratch_.data(), scratch_.size(), BlendFunc::premultiplied());
    }
}

}  // namespace engine
