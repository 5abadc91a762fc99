#pragma once

#include <string_view>

#include "platform/render/Font.h"

namespace engine {

inline constexpr const char* kDefaultFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

/// DejaVu Sans, loaded on first use and shared (thread-safe). Throws FontError when it is not installed;
/// a later call tries again.
const Font& defaultFont();

/// Width in pixels of the widest line of `text` in the default font; what the UI lays text out with and
/// what the renderer draws.
float measureText(std::string_view text, float pixels);

}  // namespace engine
