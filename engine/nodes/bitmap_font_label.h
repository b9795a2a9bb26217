#pragma once
// A text label drawn from a bitmap font: UTF-8 text, "\n" line breaks, optional word wrapping to a
// line width and left, centred or right alignment. The content size is that of the laid-out text
// (the line width when one is set); the anchor point starts at the centre.

#include <string>
#include <vector>

#include "engine/core/ref_ptr.h"
#include "engine/nodes/bitmap_font.h"
#include "engine/nodes/label_protocol.h"
#include "engine/render/renderer.h"
#include "engine/scene/node.h"

namespace engine {

enum class TextAlignment { Left, Center, Right };

class BitmapFontLabel : public Node, public LabelProtocol {
public:
    // nullptr, with one log line, when the font cannot be loaded. Autoreleased.
    static BitmapFontLabel* create(const std::string& text, const std::string& fntFile);
    // `width` 0 means no wrapping.
    static BitmapFontLabel* create(const std::string& text, const std::string& fntFile, float width,
                                   TextAlignment alignment);
    using Node::init;
    bool init(const std::string& text, const std::string& fntFile, float width, TextAlignment alignment);
    const char* kindName() const override { return "BitmapFontLabel"; }

    void setString(const std::string& text) override;
    const std::string& getString() const override { return text_; }
    // Adds the text.
    void describe(NodeDescription& description) const override;

    // A font that cannot be loaded keeps the current one (and returns false).
    bool setFntFile(const std::string& fntFile);
    const std::string& getFntFile() const { return font_->file(); }
    BitmapFont* getFont() const { return font_.get(); }

    void setAlignment(TextAlignment alignment);
    TextAlignment getAlignment() const { return alignment_; }
    // Longest line in points before words wrap to the next line; 0 = no wrapping.
    void setWidth(float width);
    float getWidth() const { return width_; }

    // One drawn character: its code point and its quad in the label's own space (points).
    struct PlacedGlyph {
        char32_t codePoint = 0;
        Rect quad;
        int line = 0;
    };
    const std::vector<PlacedGlyph>& placedGlyphs() const { return placed_; }
    std::size_t lineCount() const { return lineCount_; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

private:
    void layout();

    RefPtr<BitmapFont> font_;
    std::string text_;
    float width_ = 0;
    TextAlignment alignment_ = TextAlignment::Left;
    std::vector<PlacedGlyph> placed_;
    std::vector<Rect> textureRects_;  // per placed glyph, pixels in its page
    std::vector<int> pages_;          // per placed glyph
    std::size_t lineCount_ = 0;
    std::vector<Vertex> scratch_;
};

}  // namespace engine
