#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/Font.h"

namespace engine {

/// Text laid out once and kept while it stays the same. The overlay draws its texts in the same order
/// frame after frame, so the n-th text of a frame keeps the n-th layout until its text or size changes:
/// a steady frame lays out nothing and allocates nothing for its labels.
class UiTextLayouts {
public:
    struct Line {
        float width = 0.0f;
        std::size_t firstGlyph = 0;
        std::size_t endGlyph = 0;
    };
    /// Lines split at '\n', each with its glyphs placed from the pen's start on the baseline.
    struct Layout {
        std::string text;
        float pixels = 0.0f;
        std::vector<Line> lines;
        std::vector<GlyphQuad> glyphs;
    };

    /// The layout of this frame's `index`-th text.
    const Layout& layout(std::size_t index, std::string_view text, float pixels, const Font& font);

private:
    std::vector<Layout> kept_;
};

}  // namespace engine
