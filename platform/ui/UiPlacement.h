#pragma once

#include <array>
#include <optional>

#include <glm/vec2.hpp>

#include "platform/ui/UiFrame.h"
#include "platform/ui/UiScreenMapping.h"

namespace engine {

class SceneObject;
class UiCanvas;

/// A UI object's laid-out frame together with the canvas that puts it on screen.
struct UiPlacement {
    const UiCanvas* canvas = nullptr;
    UiScreenMapping mapping;
    UiFrame frame;

    /// A canvas object's own placement: the whole screen.
    static UiPlacement root(const UiCanvas& canvas);

    /// Corners bottom-left, top-left, top-right, bottom-right in screen pixels (origin top-left).
    std::array<glm::vec2, 4> screenCorners() const;
    glm::vec2 screenCentre() const;
    /// Edges count as inside.
    bool containsScreenPoint(glm::vec2 screenPoint) const;
    /// A screen point in 0..1 of the rectangle ((0, 0) lower-left); none when it is collapsed.
    std::optional<glm::vec2> normalizedAt(glm::vec2 screenPoint) const;
    /// Screen pixels per design pixel of this element, counting its scale and its ancestors'.
    float pixelScale() const;

    /// Lays the object out through its ancestors up to the nearest canvas (whether or not anything on
    /// the way is active). An object without a UiRect takes its parent's frame; a canvas object covers
    /// the screen. None when there is no canvas above.
    static std::optional<UiPlacement> of(const SceneObject& object);
};

}  // namespace engine
