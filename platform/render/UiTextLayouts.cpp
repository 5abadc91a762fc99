/*
 * Splits a text at its newlines and gathers the glyphs in one array, with each line holding its
 * range in it. An unchanged text gets its earlier result back; a changed one refills the same
 * buffers.
 */
#include "platform/render/UiTextLayouts.h"

namespace engine {

const UiTextLayouts::Layout& UiTextLayouts::layout(std::size_t index, std::string_view text, float pixels,
                                                   const Font& font) {
    if (index >= kept_.size()) kept_.resize(index + 1);
    Layout& kept = kept_[index];
    // Even an empty text makes one line, so a slot without lines has not been filled yet.
    if (kept.pixels == pixels && kept.text == text && !kept.lines.empty()) return kept;
    kept.text.assign(text);
    kept.pixels = pixels;
    kept.lines.clear();
    kept.glyphs.clear();
    for (std::size_t start = 0;;) {
        std::size_t end = text.find('\n', start);
        std::string_view line = text.substr(start, end == std::string_view::npos ? end : end - start);
        Line placed{font.textWidth(line, pixels), kept.glyphs.size(), 0};
        font.appendLine(line, pixels, kept.glyphs);
        placed.endGlyph = kept.glyphs.size();
        kept.lines.push_back(placed);
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return kept;
}

}  // namespace engine
