#include "platform/ads/AdLayout.h"

#include <algorithm>

#include <glm/common.hpp>

namespace engine::ads {

namespace {
constexpr float kBaselineDpi = 160.0f;
// A desktop monitor reports about 96 dpi; ads that small could not be read or closed with a thumb.
constexpr float kSmallestScale = 1.0f;
}  // namespace

AdLayout::AdLayout(glm::vec2 screenPixels, float dotsPerInch)
    : screen_(screenPixels), scale_(std::max(kSmallestScale, dotsPerInch / kBaselineDpi)) {}

glm::vec2 AdLayout::anchorFraction(AdPosition position) {
    int index = static_cast<int>(position);
    // Columns and rows of the nine anchors: 0 left/top, 1 centre, 2 right/bottom.
    static constexpr int kColumn[9] = {0, 1, 2, 1, 0, 2, 0, 1, 2};
    static constexpr int kRow[9] = {0, 0, 0, 1, 1, 1, 2, 2, 2};
    int column = index >= 0 && index < 9 ? kColumn[index] : 1;
    int row = index >= 0 && index < 9 ? kRow[index] : 2;
    return {0.5f * static_cast<float>(column), 0.5f * static_cast<float>(row)};
}

AdRect AdLayout::anchored(AdPosition position, glm::vec2 units) const {
    glm::vec2 size = glm::min(units * scale_, screen_);
    return {(screen_ - size) * anchorFraction(position), size};
}

AdRect AdLayout::closeButton() const {
    float side = kCloseButtonSize * scale_;
    float margin = 12.0f * scale_;
    return {{screen_.x - side - margin, margin}, {side, side}};
}

}  // namespace engine::ads
