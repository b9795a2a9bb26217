/*
 * Checks how a bitmap font gets from its text description to drawn glyphs: parsing, caching by
 * file, line layout and the vertices handed to a renderer. The fixture writes a small font and its
 * page picture into a scratch directory, and labels then load them by path. Parser tests call
 * BitmapFontDescription directly, while label tests read the placed glyphs, the content size or
 * the recorded draws. The expected sizes rest on tiny.fnt, where a line is 10 high, A and B
 * advance 6 and the space advances 4. Fonts are cached between labels, so the cache is emptied
 * after each test.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/core/utf8.h"
#include "engine/nodes/bitmap_font.h"
#include "engine/nodes/bitmap_font_label.h"
#include "render_fixture.h"
#include "tests/support/log_capture.h"

namespace engine::testing {
namespace {

// Binary mode keeps the bytes as they are on disk, without line-end conversion. A file that cannot
// be opened gives an empty string, so a wrong name shows up only later, when the text is parsed or
// used.
std::string readFixture(const std::string& name) {
    std::ifstream in(std::string(ZD_TEST_DATA_DIR) + "/engine/fixtures/" + name, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

class BitmapFontTest : public RenderTest {
protected:
    // The picture has to carry the name given in the font's page line and lie beside the font, or
    // the font does not load. Its 64 by 64 size is the divisor of the texture coordinates in the
    // drawing test.
    void SetUp() override {
        RenderTest::SetUp();
        scratch_.write("fonts/tiny.fnt", readFixture("tiny.fnt"));
        writePicture("fonts/tiny.png", solidImage(64, 64, {255, 255, 255, 255}));
    }
    // Runs in the reverse order of SetUp: what the tests built on top of the base fixture goes
    // before the base fixture itself.
    void TearDown() override {
        Director::getInstance()->reset();  // labels go first, then the fonts they held
        BitmapFont::purgeCache();
        RenderTest::TearDown();
    }

    // Follows the order in which glyphs were placed. Spaces have no placed glyph, so "A B" would
    // come back as "AB".
    static std::u32string codePointsOf(const BitmapFontLabel& label) {
        std::u32string out;
        for (const auto& glyph : label.placedGlyphs()) out.push_back(glyph.codePoint);
        return out;
    }
};

TEST_F(BitmapFontTest, ParsesTheTextFormat) {
    auto font = BitmapFontDescription::parse(readFixture("tiny.fnt"));
    // ASSERT ends the test here on failure, before the lines below would dereference an empty
    // optional.
    ASSERT_TRUE(font.has_value());
    EXPECT_EQ(font->face, "Tiny Sans");
    EXPECT_EQ(font->lineHeight, 10);
    EXPECT_EQ(font->base, 8);
    ASSERT_EQ(font->pageFiles.size(), 1u);
    EXPECT_EQ(font->pageFiles.at(0), "tiny.png");
    EXPECT_EQ(font->glyphs.size(), 7u);
    const BitmapGlyph& cedilla = font->glyphs.at(U'ç');
    EXPECT_EQ(cedilla.rect, (Rect{{40, 0}, {5, 9}}));
    EXPECT_EQ(cedilla.yOffset, 4);
    EXPECT_EQ(cedilla.xAdvance, 5);
    // Kerning is keyed by the ordered pair of first and second character, so A before V says
    // nothing about V before A.
    EXPECT_EQ(font->kerning.at({U'A', U'V'}), -2);
}

TEST_F(BitmapFontTest, RejectsTextThatIsNoFont) {
    const std::string glyph = "char id=65 x=0 y=0 width=6 height=8 xoffset=0 yoffset=2 xadvance=6 page=0\n";
    const std::string common = "common lineHeight=10 base=8\n";
    const std::string page = "page id=0 file=\"tiny.png\"\n";
    // Each text lacks just one required part, so the reason names that part. The binary case has a
    // valid common line after its four-byte mark and still gets the binary reason, so the mark
    // decides before any missing page is noticed. Empty text is reported by the first missing
    // part, the common line.
    const struct {
        std::string text;
        std::string reason;
    } cases[] = {
        {page + glyph, "no common line"},
        {common + glyph, "no page"},
        {common + page, "no glyph"},
        {std::string("BMF\x03") + common, "binary font files are not supported"},
        {"", "no common line"},
    };
    for (const auto& c : cases) {
        // A fresh string for each case, so a reason left over from the case before cannot satisfy
        // the check.
        std::string error;
        EXPECT_FALSE(BitmapFontDescription::parse(c.text, &error).has_value()) << c.text;
        EXPECT_EQ(error, c.reason) << c.text;
    }
}

// Ids and page numbers outside what a font can mean are skipped line by line; metrics that are no
// finite number read as 0. The rest of the font still loads.
TEST_F(BitmapFontTest, UnusableNumbersAreSkippedNotConverted) {
    // A complete font with one usable glyph, A. Whatever the lines appended below add to it shows
    // up as a changed count.
    const std::string head = "common lineHeight=10 base=8\npage id=0 file=\"tiny.png\"\n"
                             "char id=65 x=0 y=0 width=6 height=8 xoffset=0 yoffset=2 xadvance=6 page=0\n";
    // Two of these sit on a boundary: 4294967361 is 2^32 + 65 and would turn into 65, the A, if
    // cut to 32 bits, and 1114112 is 0x110000, one past the last Unicode code point. 6.5 is finite
    // and in range but not whole.
    const char* badIds[] = {"nan", "inf", "-inf", "1e30", "4294967361", "1114112", "-5", "abc", "", "6.5"};
    // The bad number is tried in all four places that take an id: a glyph, a kerning pair, a page
    // and a glyph's reference to its page. The last line has a good id, 66, so B must be dropped
    // for its page alone.
    for (const char* id : badIds) {
        const std::string text = head + "char id=" + id + " x=0 y=0 width=6 height=8 xadvance=6 page=0\n" +
                                 "kerning first=" + id + " second=65 amount=-1\n" + "page id=" + id +
                                 " file=\"other.png\"\n" + "char id=66 x=0 y=0 width=6 height=8 page=" + id + "\n";
        auto font = BitmapFontDescription::parse(text);
        ASSERT_TRUE(font.has_value()) << id;
        EXPECT_EQ(font->glyphs.size(), 1u) << id;
        EXPECT_TRUE(font->glyphs.contains(U'A')) << id;
        EXPECT_TRUE(font->kerning.empty()) << id;
        EXPECT_EQ(font->pageFiles.size(), 1u) << id;
        EXPECT_EQ(font->pageFiles.begin()->second, "tiny.png") << id;
    }

    // The second common line comes after the good one in head and replaces its values, so
    // lineHeight ends as 0 and does not stay at 10. 1e300 is finite as a double, yet it must read
    // as 0 as well.
    auto font = BitmapFontDescription::parse(
        head + "common lineHeight=nan base=1e300\n" +
        "char id=67 x=inf y=-inf width=nan height=8 xoffset=1e300 yoffset=-1e300 xadvance=nan page=0\n");
    ASSERT_TRUE(font.has_value());
    EXPECT_EQ(font->lineHeight, 0);
    EXPECT_EQ(font->base, 0);
    const BitmapGlyph& c = font->glyphs.at(U'C');
    // Each metric falls back on its own: the width becomes 0 while the valid height of 8 is kept.
    EXPECT_EQ(c.rect, (Rect{{0, 0}, {0, 8}}));
    EXPECT_EQ(c.xOffset, 0);
    EXPECT_EQ(c.yOffset, 0);
    EXPECT_EQ(c.xAdvance, 0);
}

TEST_F(BitmapFontTest, DecodesUtf8IntoCodePoints) {
    // A malformed sequence gives one U+FFFD however many bytes it spans: two for the overlong
    // form, three for the surrogate. The literal with \xFF is split in two because a hex escape
    // would otherwise take the following b as another digit.
    const struct {
        std::string text;
        std::u32string expected;
    } cases[] = {
        {"Ação", U"Ação"},
        {"\xE2\x82\xAC", U"\u20AC"},
        {"\xF0\x9F\x98\x80", U"\U0001F600"},
        {"a\xC3", U"a\uFFFD"},                // truncated at the end
        {"\xC0\xAF", U"\uFFFD"},              // overlong
        {"\xED\xA0\x80", U"\uFFFD"},          // surrogate
        {"a\xFF" "b", U"a\uFFFD" "b"},        // impossible byte
        {"\xC3(", U"\uFFFD("},                // broken sequence keeps the next character
    };
    for (const auto& c : cases) EXPECT_EQ(decodeUtf8(c.text), c.expected) << c.text;
}

TEST_F(BitmapFontTest, AccentedLettersUseTheirOwnGlyphs) {
    BitmapFontLabel* label = BitmapFontLabel::create("Ação", "fonts/tiny.fnt");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(codePointsOf(*label), U"Ação");
    // The width is the sum of the four advances, 21, and the height is one line.
    EXPECT_EQ(label->getContentSize(), (Size{6 + 5 + 5 + 5, 10}));
    EXPECT_EQ(label->getAnchorPoint(), (Point{0.5f, 0.5f}));
    EXPECT_STREQ(label->kindName(), "BitmapFontLabel");
    // ç hangs below the baseline: its quad starts lower than the A beside it.
    EXPECT_EQ(label->placedGlyphs()[1].quad, (Rect{{6, -3}, {5, 9}}));
    // Quads count upward from the bottom of the text, while yOffset counts down from the top of
    // the line. The bottom edge is line height - yOffset - glyph height: 10 - 2 - 8 = 0 for the A,
    // and 10 - 4 - 9 = -3 for the ç.
    EXPECT_EQ(label->placedGlyphs()[0].quad, (Rect{{0, 0}, {6, 8}}));
}

TEST_F(BitmapFontTest, KerningAndSpacesShapeTheLine) {
    BitmapFontLabel* label = BitmapFontLabel::create("AV", "fonts/tiny.fnt");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getContentSize().width, 10);
    // A advances 6 and the kerning of -2 pulls the V back to 4; the line then ends at 4 + 6 = 10.
    EXPECT_EQ(label->placedGlyphs()[1].quad.origin.x, 4);

    label->setString("A B ");  // the trailing space does not widen the text; spaces draw nothing
    EXPECT_EQ(label->getString(), "A B ");
    // 6 for the A, 4 for the inner space and 6 for the B.
    EXPECT_EQ(label->getContentSize().width, 16);
    EXPECT_EQ(label->placedGlyphs().size(), 2u);

    label->setString("");
    EXPECT_EQ(label->getContentSize(), (Size{0, 0}));
    // Empty text has no lines at all, not one empty line, which is why its height is 0 and not 10.
    EXPECT_EQ(label->lineCount(), 0u);
}

TEST_F(BitmapFontTest, LineBreaksAndWrapping) {
    // A width of 0 means no wrapping. Height is the number of lines times 10, and an empty line
    // between two breaks counts too. With a width set, the content is that wide even when the
    // lines are shorter: AB measures 12 but reports 14.
    const struct {
        std::string text;
        float width;
        std::size_t lines;
        Size size;
    } cases[] = {
        {"A\nB", 0, 2, {6, 20}},
        {"A\n\nB", 0, 3, {6, 30}},
        {"AB AB", 0, 1, {28, 10}},
        {"AB AB", 14, 2, {14, 20}},    // wraps at the space, which is dropped
        {"AB AB", 28, 1, {28, 10}},    // fits exactly
        {"ABABAB", 14, 3, {14, 30}},   // a word wider than the line is split
        {"AB  \nAB", 14, 2, {14, 20}},
    };
    for (const auto& c : cases) {
        BitmapFontLabel* label = BitmapFontLabel::create(c.text, "fonts/tiny.fnt", c.width, TextAlignment::Left);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->lineCount(), c.lines) << c.text << " / " << c.width;
        EXPECT_EQ(label->getContentSize(), c.size) << c.text << " / " << c.width;
    }

    BitmapFontLabel* wrapped = BitmapFontLabel::create("AB AB", "fonts/tiny.fnt", 14, TextAlignment::Left);
    ASSERT_NE(wrapped, nullptr);
    // Two glyphs on each line; the space dropped at the wrap leaves none behind, so index 2 is the
    // A of the second line.
    ASSERT_EQ(wrapped->placedGlyphs().size(), 4u);
    EXPECT_EQ(wrapped->placedGlyphs()[2].line, 1);
    EXPECT_EQ(wrapped->placedGlyphs()[2].quad.origin, (Point{0, 0}));  // second line starts at the left
    // y grows upward, so the first line sits one line height above the last.
    EXPECT_EQ(wrapped->placedGlyphs()[0].quad.origin, (Point{0, 10}));
}

TEST_F(BitmapFontTest, AlignsEachLineWithinTheText) {
    // The lines measure 6 and 12. Without a set width the longer line is the room to align in, so
    // the lone A is centred at (12 - 6) / 2 = 3; with a width of 20 it is centred at (20 - 6) / 2
    // = 7.
    const struct {
        TextAlignment alignment;
        float width;
        float shortLineX;
    } cases[] = {
        {TextAlignment::Left, 0, 0},
        {TextAlignment::Center, 0, 3},
        {TextAlignment::Right, 0, 6},
        {TextAlignment::Center, 20, 7},  // within the set width
        {TextAlignment::Right, 20, 14},
    };
    for (const auto& c : cases) {
        BitmapFontLabel* label = BitmapFontLabel::create("A\nAB", "fonts/tiny.fnt", c.width, c.alignment);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->placedGlyphs()[0].quad.origin.x, c.shortLineX) << static_cast<int>(c.alignment);
    }

    BitmapFontLabel* label = BitmapFontLabel::create("A\nAB", "fonts/tiny.fnt");
    ASSERT_NE(label, nullptr);
    // Both setters must lay the text out again at once, since the glyphs are read right after each
    // call: 12 - 6 = 6 first, then 30 - 6 = 24.
    label->setAlignment(TextAlignment::Right);
    EXPECT_EQ(label->placedGlyphs()[0].quad.origin.x, 6);
    label->setWidth(30);
    EXPECT_EQ(label->placedGlyphs()[0].quad.origin.x, 24);
    EXPECT_EQ(label->getContentSize().width, 30);
}

TEST_F(BitmapFontTest, MissingFontGivesNoLabelAndOneLogLine) {
    // Has to exist before the call whose log line it is meant to catch.
    zdtest::LogCapture log;
    EXPECT_EQ(BitmapFontLabel::create("Hi", "fonts/absent.fnt"), nullptr);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("fonts/absent.fnt"), std::string::npos);

    BitmapFontLabel* label = BitmapFontLabel::create("A", "fonts/tiny.fnt");
    ASSERT_NE(label, nullptr);
    EXPECT_FALSE(label->setFntFile("fonts/absent.fnt"));
    EXPECT_EQ(label->getFntFile(), "fonts/tiny.fnt");  // keeps its font
}

TEST_F(BitmapFontTest, MissingPagePictureGivesNoFont) {
    // A folder of its own is needed here, because the fixture has already put a tiny.png into
    // fonts.
    scratch_.write("broken/tiny.fnt", readFixture("tiny.fnt"));  // no tiny.png beside it
    EXPECT_EQ(BitmapFont::fontForFile("broken/tiny.fnt"), nullptr);
}

TEST_F(BitmapFontTest, FontsAreLoadedOncePerFile) {
    BitmapFontLabel* one = BitmapFontLabel::create("A", "fonts/tiny.fnt");
    BitmapFontLabel* two = BitmapFontLabel::create("B", "fonts/tiny.fnt");
    ASSERT_TRUE(one && two);
    // Both labels are still alive here, so equal pointers mean one shared font and not a reused
    // address.
    EXPECT_EQ(one->getFont(), two->getFont());
}

// A fresh start reads the file again, also for a font a label still holds; the label keeps its own.
TEST_F(BitmapFontTest, AResetCacheReadsTheFileAgain) {
    BitmapFontLabel* before = BitmapFontLabel::create("A", "fonts/tiny.fnt");
    ASSERT_NE(before, nullptr);
    std::string taller = readFixture("tiny.fnt");
    const std::string lineHeight = "lineHeight=10";
    ASSERT_NE(taller.find(lineHeight), std::string::npos);
    taller.replace(taller.find(lineHeight), lineHeight.size(), "lineHeight=12");
    scratch_.write("fonts/tiny.fnt", taller);
    // Rewriting the file alone changes nothing: the cache answers by path and does not look at the
    // file again.
    EXPECT_EQ(BitmapFont::fontForFile("fonts/tiny.fnt"), before->getFont());

    BitmapFont::resetCache();
    BitmapFont* reread = BitmapFont::fontForFile("fonts/tiny.fnt");
    ASSERT_NE(reread, nullptr);
    // The label still holds the old font, so the new one cannot have been given the same address
    // and the comparison is reliable.
    EXPECT_NE(reread, before->getFont());
    EXPECT_EQ(reread->lineHeight(), 12);
    EXPECT_EQ(before->getFont()->lineHeight(), 10);
    // The label's layout also stays as it was, one line of the old height of 10.
    EXPECT_EQ(before->getContentSize(), (Size{6, 10}));
}

TEST_F(BitmapFontTest, DrawsOneTexturedTriangleListWithPremultipliedColour) {
    BitmapFontLabel* label = BitmapFontLabel::create("AB", "fonts/tiny.fnt");
    ASSERT_NE(label, nullptr);
    label->setColor({255, 0, 0});
    label->setOpacity(128);
    label->setPosition(100, 50);

    RecordingRenderer renderer;
    label->visit(renderer, AffineTransform::identity());
    ASSERT_EQ(renderer.draws.size(), 1u);
    const RecordedDraw& draw = renderer.draws[0];
    EXPECT_NE(draw.texture, nullptr);
    EXPECT_EQ(draw.blend, BlendFunc::premultiplied());
    // Two glyphs of two triangles each, with six vertices per glyph and no shared corners. Both
    // lie on the same page, so one draw is enough.
    ASSERT_EQ(draw.vertices.size(), 12u);
    // Premultiplied: red is 255 * 128 / 255 = 128, the same as the alpha.
    EXPECT_EQ(draw.vertices[0].color, (Color4B{128, 0, 0, 128}));
    // Anchor in the middle: the text's bottom-left corner sits half its size left of and below
    // the position. The A shows the top-left 6 by 8 pixels of the page.
    EXPECT_EQ(draw.vertices[0].position, (Point{100 - 6, 50 - 5}));
    // Vertex 0 is the bottom-left corner and vertex 3 the top-right one. v counts down from the
    // top of the picture, so the bottom edge of the A has the larger value, 8 / 64.
    EXPECT_FLOAT_EQ(draw.vertices[0].u, 0);
    EXPECT_FLOAT_EQ(draw.vertices[0].v, 8.f / 64);
    EXPECT_FLOAT_EQ(draw.vertices[3].u, 6.f / 64);
    EXPECT_FLOAT_EQ(draw.vertices[3].v, 0);
}

}  // namespace
}  // namespace engine::testing
