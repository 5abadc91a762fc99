#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "platform/ui/UiPlacement.h"

namespace engine {

class Engine;
class SceneObject;
class UiPointerHandler;

/// One active object of a live canvas, laid out.
struct UiElement {
    SceneObject* object = nullptr;
    UiPlacement placement;
};

/// The UI as drawn: live canvases in ascending sort order (ties in scene order), each with its active
/// objects in pre-order, so later siblings and children come over earlier ones. Objects below a nested
/// canvas belong to that canvas only.
class UiTree {
public:
    /// Fills `out` (cleared first).
    static void collect(Engine& engine, std::vector<UiElement>& out);
    /// The topmost object at a screen point that has a live raycast-target graphic; nullptr for none.
    static SceneObject* raycast(Engine& engine, glm::vec2 screenPoint);
    /// The widget a press on `hit` goes to: the first live pointer handler on it or its ancestors, up to
    /// its canvas.
    static UiPointerHandler* handlerFor(SceneObject* hit);
};

}  // namespace engine
