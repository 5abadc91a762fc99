#pragma once

#include <glm/vec2.hpp>

#include "platform/ads/AdTypes.h"

namespace engine::ads {

/// A rectangle in screen pixels, origin top-left, y down.
struct AdRect {
    glm::vec2 origin{0.0f};
    glm::vec2 size{0.0f};
    bool contains(glm::vec2 point) const {
        return point.x >= origin.x && point.y >= origin.y && point.x <= origin.x + size.x && point.y <= origin.y + size.y;
    }
    bool operator==(const AdRect&) const = default;
};

/// Where ads sit on a screen. Sizes are density-independent (1/160 inch) and scale with the screen's
/// dots per inch, as on a phone.
class AdLayout {
public:
    static constexpr glm::vec2 kBannerSize{320.0f, 50.0f};
    static constexpr glm::vec2 kMRecSize{300.0f, 250.0f};
    static constexpr float kCloseButtonSize = 44.0f;

    AdLayout(glm::vec2 screenPixels, float dotsPerInch);

    float pixelsPerUnit() const { return scale_; }
    glm::vec2 screen() const { return screen_; }

    /// Where an anchor sits in the space an ad leaves free: 0 to 1 across, and 0 to 1 down from the top.
    /// A position out of range sits where phones put banners, at the bottom centre.
    static glm::vec2 anchorFraction(AdPosition position);
    /// An ad of `units` size at one of the nine anchors.
    AdRect anchored(AdPosition position, glm::vec2 units) const;
    AdRect banner(AdPosition position) const { return anchored(position, kBannerSize); }
    AdRect mrec(AdPosition position) const { return anchored(position, kMRecSize); }
    AdRect fullscreen() const { return {{0.0f, 0.0f}, screen_}; }
    /// The close control of a full-screen ad, in its top-right corner, kept clear of the screen edge.
    AdRect closeButton() const;

private:
    glm::vec2 screen_;
    float scale_;
};

}  // namespace engine::ads
