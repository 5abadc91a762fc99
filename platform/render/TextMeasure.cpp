/*
 * Keeps one shared font, loaded when first needed, and measures text widths with it.
 */
#include "platform/render/TextMeasure.h"

namespace engine {

const Font& defaultFont() {
    static const Font font = Font::fromFile(kDefaultFontPath);
    return font;
}

float measureText(std::string_view text, float pixels) {
    return defaultFont().textWidth(text, pixels);
}

}  // namespace engine
