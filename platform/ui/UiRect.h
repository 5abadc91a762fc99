#pragma once

#include <optional>

#include <glm/vec2.hpp>

#include "platform/core/Component.h"
#include "platform/ui/UiFrame.h"
#include "platform/ui/UiPlacement.h"

namespace engine {

/// The rectangle of a UI object, laid out in its parent's rectangle (the nearest ancestor with a UiRect,
/// or the canvas). Layout uses y up: anchor and pivot (0, 0) are the lower-left, (1, 1) the upper-right.
///
/// The anchors mark a region of the parent (equal anchors: a point). The pivot sits at the point of that
/// region given by the pivot's own fractions, moved by `anchoredPosition`; the size is the anchor region
/// plus `sizeDelta` (with equal anchors, `sizeDelta` is the size). Rotation (degrees, counter-clockwise
/// as seen on screen) and scale apply about the pivot and carry over to the children. The object's
/// 3D Transform plays no part.
class UiRect : public Component {
public:
    UiRect();

    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 anchoredPosition{0.0f};  ///< design pixels
    glm::vec2 sizeDelta{100.0f};       ///< design pixels
    float localRotation = 0.0f;        ///< degrees
    glm::vec2 localScale{1.0f};

    /// Both anchors at one point of the parent, and the pivot too: the common corner-pinned layout.
    void pinTo(glm::vec2 anchorAndPivot, glm::vec2 position, glm::vec2 size);
    /// Anchors spanning the whole parent, edges inset by nothing.
    void stretchToParent();
    void setAnchoredPosition(float x, float y) { anchoredPosition = {x, y}; }

    /// This rectangle laid out inside the parent's frame.
    UiFrame frameIn(const UiFrame& parent) const;
    /// Where it is on screen now; none when no canvas is above it.
    std::optional<UiPlacement> placement() const { return UiPlacement::of(object()); }

    void inspect(InspectFields& out) const override;
};

}  // namespace engine
