/*
 * Turns the UI's draw list into one triangle list for the overlay shader. buildUiVertices() sends
 * each item down one of two paths, a shape's single quad or a quad for each glyph of its text, and
 * both append to the same vector, so list order becomes drawing order.
 */
#include "platform/render/UiGeometry.h"

#include <string_view>

#include <glm/geometric.hpp>

#include "platform/render/Font.h"

namespace engine {

namespace {

// Corners run bottom-left, top-left, top-right, bottom-right; the two triangles share the diagonal
// from 0 to 2.
void appendQuad(const std::array<UiVertex, 4>& v, std::vector<UiVertex>& out) {
    out.insert(out.end(), {v[0], v[1], v[2], v[0], v[2], v[3]});
}

UiVertexKind kindOf(UiShape shape) {
    switch (shape) {
        case UiShape::Circle:
            return UiVertexKind::Circle;
        case UiShape::Ring:
            return UiVertexKind::Ring;
        case UiShape::Rect:
            break;
    }
    return UiVertexKind::Rect;
}

// Kind and fill travel as floats, the same at all four corners.
void appendShape(const UiDrawItem& item, std::vector<UiVertex>& out) {
    glm::vec4 params(static_cast<float>(kindOf(item.shape)), static_cast<float>(item.fill), item.fillAmount,
                     0.0f);
    static constexpr std::array<glm::vec2, 4> uvs{{{0, 0}, {0, 1}, {1, 1}, {1, 0}}};
    std::array<UiVertex, 4> v;
    for (std::size_t i = 0; i < 4; ++i) v[i] = {item.corners[i], uvs[i], item.color, params};
    appendQuad(v, out);
}

// An edge of almost no length has no direction; the fallback avoids dividing by zero.
glm::vec2 unitOr(glm::vec2 edge, glm::vec2 fallback) {
    float length = glm::length(edge);
    return length > 1e-4f ? edge / length : fallback;
}

/// Lines centred as a block in the item's rectangle, each aligned on its own; a rotated rectangle
/// turns its text with it.
void appendText(const UiDrawItem& item, const Font& font, const UiTextLayouts::Layout& layout,
                std::vector<UiVertex>& out) {
    glm::vec2 topLeft = item.corners[1];
    glm::vec2 across = item.corners[2] - topLeft, down = item.corners[0] - topLeft;
    float width = glm::length(across), height = glm::length(down);
    // The fallback for `uy` is `ux` turned a quarter: (1, 0) gives (0, 1), down the screen.
    glm::vec2 ux = unitOr(across, {1, 0}), uy = unitOr(down, {-ux.y, ux.x});

    float px = item.fontPixels;
    float lineHeight = font.lineHeight(px);
    // With ascent 15, descent -4 and line height 20, two lines are 39 high; in a rectangle 59 high
    // the baselines fall at 25 and 45.
    float blockHeight =
        font.ascent(px) - font.descent(px) + lineHeight * static_cast<float>(layout.lines.size() - 1);
    float baseline = (height - blockHeight) * 0.5f + font.ascent(px);
    glm::vec4 params(static_cast<float>(UiVertexKind::Glyph), 0.0f, 1.0f, 0.0f);

    for (const UiTextLayouts::Line& line : layout.lines) {
        float lineWidth = line.width;
        // A 60 pixel line in a width of 100 starts at 0, 40 or 20. A line wider than the rectangle
        // starts at a negative offset unless aligned left, and is not clipped here.
        float start = item.align == TextAlign::Left    ? 0.0f
                      : item.align == TextAlign::Right ? width - lineWidth
                                                       : (width - lineWidth) * 0.5f;
        for (std::size_t i = line.firstGlyph; i < line.endGlyph; ++i) {
            const GlyphQuad& g = layout.glyphs[i];
            // Glyph quads are relative to the line's start and baseline, with y down.
            auto at = [&](float x, float y) { return topLeft + ux * (start + x) + uy * (baseline + y); };
            appendQuad({{{at(g.min.x, g.max.y), {g.uvMin.x, g.uvMax.y}, item.color, params},
                         {at(g.min.x, g.min.y), g.uvMin, item.color, params},
                         {at(g.max.x, g.min.y), {g.uvMax.x, g.uvMin.y}, item.color, params},
                         {at(g.max.x, g.max.y), g.uvMax, item.color, params}}},
                       out);
        }
        baseline += lineHeight;
    }
}

}  // namespace

void buildUiVertices(const UiDrawList& items, const Font* font, UiTextLayouts& layouts, std::vector<UiVertex>& out) {
    // Counts texts alone, so shapes coming and going between them do not shift a text's number in
    // `layouts`.
    std::size_t texts = 0;
    for (const UiDrawItem& item : items) {
        // An item with text draws no shape of its own.
        if (item.text.empty())
            appendShape(item, out);
        else if (font)
            appendText(item, *font, layouts.layout(texts++, item.text, item.fontPixels, *font), out);
    }
}

}  // namespace engine
