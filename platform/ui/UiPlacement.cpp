/*
 * Ties a frame in canvas space to the mapping onto the screen. Queries about screen points go
 * through the mapping into the canvas and then to the frame; corners and centre take the opposite
 * way.
 */
#include "platform/ui/UiPlacement.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiRect.h"

namespace engine {

UiPlacement UiPlacement::root(const UiCanvas& canvas) {
    UiScreenMapping mapping = canvas.mapping();
    return {&canvas, mapping, canvas.rootFrame()};
}

std::array<glm::vec2, 4> UiPlacement::screenCorners() const {
    std::array<glm::vec2, 4> corners = frame.canvasCorners();
    for (glm::vec2& corner : corners) corner = mapping.toScreen(corner);
    return corners;
}

glm::vec2 UiPlacement::screenCentre() const {
    return mapping.toScreen(frame.canvasPointAt({0.5f, 0.5f}));
}

bool UiPlacement::containsScreenPoint(glm::vec2 screenPoint) const {
    return frame.contains(mapping.toCanvas(screenPoint));
}

std::optional<glm::vec2> UiPlacement::normalizedAt(glm::vec2 screenPoint) const {
    return frame.normalizedAt(mapping.toCanvas(screenPoint));
}

float UiPlacement::pixelScale() const {
    // Both factors multiply: 2 screen pixels per design pixel and an element scaled 1.5 give 3.
    return mapping.scale * frame.linearScale();
}

std::optional<UiPlacement> UiPlacement::of(const SceneObject& object) {
    if (const UiCanvas* canvas = object.getComponent<UiCanvas>()) return root(*canvas);
    if (!object.parent()) return std::nullopt;
    // The recursion climbs to the nearest canvas first, then applies each UiRect on the way back
    // down, since every frame needs its parent's finished one.
    std::optional<UiPlacement> placed = of(*object.parent());
    if (!placed) return std::nullopt;
    if (const UiRect* rect = object.getComponent<UiRect>()) placed->frame = rect->frameIn(placed->frame);
    return placed;
}

}  // namespace engine
