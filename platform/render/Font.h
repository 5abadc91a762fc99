#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

namespace engine {

class FontError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// One glyph placed on a line: pixel corners relative to the pen's start on the baseline (y down) and
/// where it sits in the atlas (0..1).
struct GlyphQuad {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};
    glm::vec2 uvMin{0.0f};
    glm::vec2 uvMax{0.0f};
};

/// A TrueType font baked at a few pixel sizes into one alpha atlas. Measuring and layout need no GL, so
/// the UI can size its boxes headless; the renderer uploads the atlas. Text is UTF-8; characters outside
/// ASCII and Latin-1 show as '?'.
class Font {
public:
    /// Throws FontError when the bytes are not a usable font.
    explicit Font(std::vector<unsigned char> ttf);
    /// Throws FontError naming the path when the file cannot be read or is not a font.
    static Font fromFile(const std::string& path);
    ~Font();
    Font(Font&&) noexcept;
    Font& operator=(Font&&) noexcept;

    /// Width of the widest line of `text` at `pixels` height.
    float textWidth(std::string_view text, float pixels) const;
    float ascent(float pixels) const;
    float descent(float pixels) const;  ///< negative: below the baseline
    float lineHeight(float pixels) const;
    /// One line of text (no line breaks) laid out from the pen's start.
    std::vector<GlyphQuad> layoutLine(std::string_view line, float pixels) const;
    /// The same, added to the end of `quads` (which keeps its storage from one layout to the next).
    void appendLine(std::string_view line, float pixels, std::vector<GlyphQuad>& quads) const;

    int atlasSize() const;
    /// atlasSize() x atlasSize() coverage bytes, row 0 at the top.
    const std::vector<std::uint8_t>& atlas() const;

private:
    struct Baked;
    std::unique_ptr<Baked> baked_;
};

}  // namespace engine
