#pragma once

#include <array>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace engine {

enum class UiShape { Rect, Circle, Ring };
/// A ring's hole, as a fraction of its outer size.
inline constexpr float kUiRingInnerFraction = 0.7f;
enum class UiFill { None, Horizontal, Vertical, Radial };
enum class TextAlign { Left, Center, Right };

/// One element of the 2D overlay, laid out in screen pixels (origin top-left, y down). Drawn back to front.
struct UiDrawItem {
    /// Corners in order bottom-left, top-left, top-right, bottom-right of the element's own rectangle
    /// (after rotation and scale), so a rotated steering wheel stays a rotated quad.
    std::array<glm::vec2, 4> corners{};
    glm::vec4 color{1.0f};
    UiShape shape = UiShape::Rect;
    UiFill fill = UiFill::None;
    float fillAmount = 1.0f;  ///< 0..1; horizontal fills from the left, vertical from the bottom, radial clockwise from the top
    std::string text;         ///< non-empty: draw this text instead of a filled shape
    float fontPixels = 24.0f;
    TextAlign align = TextAlign::Center;
};

using UiDrawList = std::vector<UiDrawItem>;

/// An upright rectangle from its top-left to its bottom-right corner, in screen pixels.
inline UiDrawItem uiBox(glm::vec2 min, glm::vec2 max, glm::vec4 color) {
    UiDrawItem item;
    item.corners = {glm::vec2(min.x, max.y), min, glm::vec2(max.x, min.y), max};
    item.color = color;
    return item;
}

}  // namespace engine
