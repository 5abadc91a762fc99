#pragma once

#include <string>

#include <glm/common.hpp>
#include <glm/vec2.hpp>

#include "platform/core/SceneObject.h"
#include "platform/ui/UiRect.h"

namespace uitest {

/// Where a UI object stands on the screen, screen pixels from the top-left corner, y down.
struct ScreenBox {
    std::string name;
    glm::vec2 min{0.0f}, max{0.0f};
    bool overlaps(const ScreenBox& o) const {
        return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y;
    }
};

/// The box round the object's placed corners, named `name`.
inline ScreenBox screenBoxOf(const engine::SceneObject& o, std::string name) {
    auto corners = o.getComponent<engine::UiRect>()->placement()->screenCorners();
    ScreenBox b{std::move(name), corners[0], corners[0]};
    for (glm::vec2 c : corners) {
        b.min = glm::min(b.min, c);
        b.max = glm::max(b.max, c);
    }
    return b;
}

}  // namespace uitest
