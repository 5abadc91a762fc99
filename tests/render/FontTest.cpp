/*
 * Checks text measuring, line layout and error reporting of the font class. Widths are mostly
 * compared with each other instead of with fixed numbers, so the tests do not depend on the exact
 * metrics of the default font.
 */
#include <gtest/gtest.h>

#include "platform/render/Font.h"
#include "platform/render/TextMeasure.h"

namespace {

using engine::defaultFont;
using engine::Font;
using engine::FontError;

TEST(Font, WidthGrowsWithTextAndScalesWithSize) {
    const Font& font = defaultFont();
    EXPECT_EQ(font.textWidth("", 24), 0.0f);
    EXPECT_GT(font.textWidth("ab", 24), font.textWidth("a", 24));
    EXPECT_NEAR(font.textWidth("Lap 3/5", 48), 2.0f * font.textWidth("Lap 3/5", 24), 1e-3f);
    // Text with line breaks is as wide as its widest line, not as the sum of its lines.
    EXPECT_EQ(font.textWidth("short\nthe longest line\nmid", 20), font.textWidth("the longest line", 20));
    EXPECT_EQ(engine::measureText("Score", 30), font.textWidth("Score", 30));
    // Latin-1 is baked; anything beyond it falls back to '?'.
    EXPECT_GT(font.textWidth("\xC3\xA9", 20), 0.0f);                         // é
    // Three UTF-8 bytes must give one fallback glyph, so the width equals a single question mark,
    // not three.
    EXPECT_EQ(font.textWidth("\xE2\x82\xAC", 20), font.textWidth("?", 20));  // €
    EXPECT_EQ(font.textWidth("\xFF", 20), font.textWidth("?", 20));          // a stray byte
}

TEST(Font, LayoutSpansTheMeasuredWidthWithGlyphsInTheAtlas) {
    const Font& font = defaultFont();
    for (float pixels : {12.0f, 24.0f, 40.0f, 90.0f}) {
        SCOPED_TRACE(pixels);
        auto quads = font.layoutLine("Hello World", pixels);
        ASSERT_EQ(quads.size(), 10u);  // the space has no quad
        float width = font.textWidth("Hello World", pixels);
        // The last glyph must end near the measured width: at 24 pixels it may stop up to a tenth
        // of the width short or run at most 2.4 pixels past it.
        EXPECT_GT(quads.back().max.x, width * 0.9f);
        EXPECT_LE(quads.back().max.x, width + pixels * 0.1f);
        for (const auto& q : quads) {
            // Y grows downwards from the baseline at zero, so the top of a letter is negative.
            EXPECT_LT(q.min.y, 0.0f) << "every letter of this line reaches above the baseline";
            EXPECT_GE(q.min.y, -font.ascent(pixels) - 1.0f);
            EXPECT_GE(q.uvMin.x, 0.0f);
            EXPECT_LE(q.uvMax.x, 1.0f);
            EXPECT_LE(q.uvMax.y, 1.0f);
        }
    }
}

TEST(Font, UnreadableFontsAreReportedByName) {
    // The exception is caught by hand because its message has to name the path; EXPECT_THROW would
    // check only the type.
    try {
        Font::fromFile("/no/such/font.ttf");
        FAIL() << "expected FontError";
    } catch (const FontError& e) {
        EXPECT_NE(std::string(e.what()).find("/no/such/font.ttf"), std::string::npos);
    }
    EXPECT_THROW(Font(std::vector<unsigned char>{'n', 'o', 't', ' ', 'a', ' ', 'f', 'o', 'n', 't'}),
                 FontError);
    EXPECT_THROW(Font(std::vector<unsigned char>{}), FontError);
}

}  // namespace
