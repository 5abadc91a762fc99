/*
 * Bakes a TrueType font's glyphs at three heights into one single-channel atlas, then measures
 * text and lays it out as textured quads. The constructor does all the baking, and the later calls
 * only read the result. Measuring and layout share the UTF-8 decoder and the same '?' replacement
 * for characters outside the baked ranges, so widths match what is drawn. Quads start at x = 0
 * with the baseline at y = 0 and y growing downwards; placing them is left to the caller.
 */
#include "platform/render/Font.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include <stb/stb_truetype.h>

namespace engine {

namespace {

// Baked heights: text is drawn from the smallest one at least as tall, so it is only ever scaled down,
// by at most half.
constexpr std::array<float, 3> kBakedPixels{16.0f, 32.0f, 64.0f};
constexpr int kAsciiFirst = 32, kAsciiCount = 95;   // ' ' .. '~'
constexpr int kLatinFirst = 160, kLatinCount = 96;  // no-break space .. 'ÿ'
constexpr int kGlyphCount = kAsciiCount + kLatinCount;

// Position of a character in each baked glyph table, ASCII first and Latin after it: 'A' (65)
// gives 33, 'é' (233) gives 95 + 73 = 168, and '€', in neither range, gives 31, the slot of '?'.
std::size_t glyphIndex(char32_t codepoint) {
    if (codepoint >= kAsciiFirst && codepoint < kAsciiFirst + kAsciiCount) return codepoint - kAsciiFirst;
    if (codepoint >= kLatinFirst && codepoint < kLatinFirst + kLatinCount)
        return kAsciiCount + (codepoint - kLatinFirst);
    return '?' - kAsciiFirst;
}

// Goes through glyphIndex() and back, so an unbaked character is measured as the '?' that will be
// drawn for it.
char32_t drawableCodepoint(char32_t codepoint) {
    std::size_t index = glyphIndex(codepoint);
    return index < kAsciiCount ? static_cast<char32_t>(kAsciiFirst + index)
                               : static_cast<char32_t>(kLatinFirst + (index - kAsciiCount));
}

/// Decodes UTF-8; a malformed sequence reads as one '?' per bad byte.
template <class Visit>
void forEachCodepoint(std::string_view text, Visit visit) {
    std::size_t i = 0;
    while (i < text.size()) {
        auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte tells how many continuation bytes follow; -1 marks a byte that cannot
        // start a sequence.
        int extra = lead < 0x80           ? 0
                    : (lead >> 5) == 0x6  ? 1
                    : (lead >> 4) == 0xE  ? 2
                    : (lead >> 3) == 0x1E ? 3
                                          : -1;
        char32_t cp = extra == 0   ? lead
                      : extra == 1 ? lead & 0x1Fu
                      : extra == 2 ? lead & 0x0Fu
                                   : lead & 0x07u;
        // Checks that the whole sequence lies inside the text before the loop reads it.
        bool valid = extra >= 0 && i + static_cast<std::size_t>(extra) < text.size();
        for (int k = 1; valid && k <= extra; ++k) {
            auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            valid = (next & 0xC0u) == 0x80u;
            // Each continuation byte adds six bits: for C3 A9 the lead leaves 3, and (3 << 6) \|
            // 0x29 is 233, 'é'.
            cp = (cp << 6) | (next & 0x3Fu);
        }
        visit(valid ? cp : U'?');
        // After a bad sequence only one byte is skipped, so a valid character right behind it is
        // still found.
        i += valid ? static_cast<std::size_t>(extra) + 1 : 1;
    }
}

}  // namespace

// `info` points into `ttf`, so the bytes must stay put and unchanged as long as it is used. Living
// behind a pointer, they do not move when the Font does.
struct Font::Baked {
    std::vector<unsigned char> ttf;
    stbtt_fontinfo info{};
    int ascent = 0, descent = 0, lineGap = 0;
    int atlasSize = 0;
    std::vector<std::uint8_t> atlas;
    std::array<std::array<stbtt_packedchar, kGlyphCount>, kBakedPixels.size()> glyphs{};

    float scale(float pixels) const { return stbtt_ScaleForPixelHeight(&info, pixels); }

    // Tries one atlas size and returns false if any glyph found no room. Each try starts from a
    // cleared atlas and rewrites the glyph tables, so a failed one can be repeated larger. One
    // pixel of padding separates neighbouring glyphs.
    bool pack(int size) {
        atlas.assign(static_cast<std::size_t>(size) * static_cast<std::size_t>(size), 0);
        stbtt_pack_context context;
        if (!stbtt_PackBegin(&context, atlas.data(), size, size, 0, 1, nullptr)) return false;
        std::vector<stbtt_pack_range> ranges;
        for (std::size_t s = 0; s < kBakedPixels.size(); ++s) {
            // The two ranges fill one table back to back, in the order glyphIndex() counts.
            ranges.push_back({kBakedPixels[s], kAsciiFirst, nullptr, kAsciiCount, glyphs[s].data(), 0, 0});
            ranges.push_back(
                {kBakedPixels[s], kLatinFirst, nullptr, kLatinCount, glyphs[s].data() + kAsciiCount, 0, 0});
        }
        int packed =
            stbtt_PackFontRanges(&context, ttf.data(), 0, ranges.data(), static_cast<int>(ranges.size()));
        stbtt_PackEnd(&context);
        atlasSize = size;
        return packed != 0;
    }
};

Font::Font(std::vector<unsigned char> ttf) : baked_(std::make_unique<Baked>()) {
    baked_->ttf = std::move(ttf);
    Baked& b = *baked_;
    // The font header is looked at only if its four-byte tag is there; shorter data takes the
    // error path.
    int offset = b.ttf.size() >= 4 ? stbtt_GetFontOffsetForIndex(b.ttf.data(), 0) : -1;
    if (offset < 0 || !stbtt_InitFont(&b.info, b.ttf.data(), offset)) throw FontError("not a TrueType font");
    stbtt_GetFontVMetrics(&b.info, &b.ascent, &b.descent, &b.lineGap);
    bool packed = false;
    // Tries 512, 1024, 2048 and 4096, keeping the first size that holds every glyph.
    for (int size = 512; !packed && size <= 4096; size *= 2) packed = b.pack(size);
    if (!packed) throw FontError("font glyphs do not fit a 4096 pixel atlas");
}

Font Font::fromFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw FontError("cannot open font file '" + path + "'");
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    try {
        return Font(std::move(bytes));
    } catch (const FontError& e) {
        // Rethrown to add the path, which the constructor does not know.
        throw FontError("font file '" + path + "': " + e.what());
    }
}

// Defined here, where Baked is complete, because destroying or moving its owner needs the full
// type.
Font::~Font() = default;
Font::Font(Font&&) noexcept = default;
Font& Font::operator=(Font&&) noexcept = default;

// The width of the longest line; '\n' starts a new one. The last line has no newline to close it,
// so it is compared at the return.
float Font::textWidth(std::string_view text, float pixels) const {
    float scale = baked_->scale(pixels);
    float widest = 0.0f, line = 0.0f;
    forEachCodepoint(text, [&](char32_t cp) {
        if (cp == U'\n') {
            widest = std::max(widest, line);
            line = 0.0f;
            return;
        }
        int advance = 0, bearing = 0;
        stbtt_GetCodepointHMetrics(&baked_->info, static_cast<int>(drawableCodepoint(cp)), &advance,
                                   &bearing);
        line += static_cast<float>(advance) * scale;
    });
    return std::max(widest, line);
}

float Font::ascent(float pixels) const {
    return static_cast<float>(baked_->ascent) * baked_->scale(pixels);
}

float Font::descent(float pixels) const {
    return static_cast<float>(baked_->descent) * baked_->scale(pixels);
}

float Font::lineHeight(float pixels) const {
    // The font's descent is normally negative, so subtracting it adds the part below the baseline.
    return static_cast<float>(baked_->ascent - baked_->descent + baked_->lineGap) * baked_->scale(pixels);
}

std::vector<GlyphQuad> Font::layoutLine(std::string_view line, float pixels) const {
    std::vector<GlyphQuad> quads;
    appendLine(line, pixels, quads);
    return quads;
}

// Adds to `quads` without clearing it. Expects a single line: '\n' has no special meaning here and
// would come out as '?'.
void Font::appendLine(std::string_view line, float pixels, std::vector<GlyphQuad>& quads) const {
    std::size_t size = 0;
    while (size + 1 < kBakedPixels.size() && kBakedPixels[size] < pixels) ++size;
    // For 20 pixels the 32 pixel glyphs are chosen and scaled by 0.625. Anything above 32 uses the
    // last set.
    float scale = pixels / kBakedPixels[size];
    float texel = 1.0f / static_cast<float>(baked_->atlasSize);
    float pen = 0.0f;
    forEachCodepoint(line, [&](char32_t cp) {
        const stbtt_packedchar& g = baked_->glyphs[size][glyphIndex(cp)];
        // Blank glyphs such as the space have no pixels and get no quad, but still move the pen.
        if (g.x1 > g.x0) {
            quads.push_back({{pen + g.xoff * scale, g.yoff * scale},
                             {pen + g.xoff2 * scale, g.yoff2 * scale},
                             {g.x0 * texel, g.y0 * texel},
                             {g.x1 * texel, g.y1 * texel}});
        }
        pen += g.xadvance * scale;
    });
}

int Font::atlasSize() const {
    return baked_->atlasSize;
}

const std::vector<std::uint8_t>& Font::atlas() const {
    return baked_->atlas;
}

}  // namespace engine
