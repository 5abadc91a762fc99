#pragma once

#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace engine {
class SceneObject;
}

/// Small builders for the scenes' UI: a coloured panel and a text label, pinned by anchor and pivot.
namespace uiparts {

/// A rectangle with an image, pinned at `anchor` (also its pivot), `position` away, `size` big.
engine::SceneObject& panel(engine::SceneObject& parent, std::string name, glm::vec2 anchor, glm::vec2 position,
                           glm::vec2 size, glm::vec4 colour, bool active = true);
/// A panel that covers its whole parent.
engine::SceneObject& fullPanel(engine::SceneObject& parent, std::string name, glm::vec4 colour, bool active = true);
engine::SceneObject& label(engine::SceneObject& parent, std::string name, std::string text, glm::vec2 anchor,
                           glm::vec2 position, glm::vec2 size, float fontSize, glm::vec4 colour);

}  // namespace uiparts
