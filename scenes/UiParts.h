#pragma once

#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace engine {
class SceneObject;
class UiButton;
}  // namespace engine

/// Small builders for the scenes' UI: a coloured panel and a text label, pinned by anchor and pivot.
namespace uiparts {

/// The points of a parent a part is pinned to; each is also the part's own pivot.
namespace anchor {
inline constexpr glm::vec2 kTopLeft{0.0f, 1.0f};
inline constexpr glm::vec2 kTop{0.5f, 1.0f};
inline constexpr glm::vec2 kTopRight{1.0f, 1.0f};
inline constexpr glm::vec2 kLeft{0.0f, 0.5f};
inline constexpr glm::vec2 kCentre{0.5f, 0.5f};
inline constexpr glm::vec2 kRight{1.0f, 0.5f};
inline constexpr glm::vec2 kBottomLeft{0.0f, 0.0f};
inline constexpr glm::vec2 kBottom{0.5f, 0.0f};
inline constexpr glm::vec2 kBottomRight{1.0f, 0.0f};
}  // namespace anchor

/// An empty child pinned at `anchor` (also its pivot), `position` away, `size` big.
engine::SceneObject& pinned(engine::SceneObject& parent, std::string name, glm::vec2 anchor, glm::vec2 position,
                            glm::vec2 size, bool active = true);

/// A rectangle with an image, pinned at `anchor` (also its pivot), `position` away, `size` big.
engine::SceneObject& panel(engine::SceneObject& parent, std::string name, glm::vec2 anchor, glm::vec2 position,
                           glm::vec2 size, glm::vec4 colour, bool active = true);
/// A panel that covers its whole parent.
engine::SceneObject& fullPanel(engine::SceneObject& parent, std::string name, glm::vec4 colour, bool active = true);
/// A panel stretched across the top of its parent, `height` tall.
engine::SceneObject& topBar(engine::SceneObject& parent, std::string name, float height, glm::vec4 colour);
engine::SceneObject& label(engine::SceneObject& parent, std::string name, std::string text, glm::vec2 anchor,
                           glm::vec2 position, glm::vec2 size, float fontSize, glm::vec4 colour);
/// A panel that takes presses, its caption centred in a "Caption" child; the caller binds what it does.
engine::UiButton& captionedButton(engine::SceneObject& parent, std::string name, std::string caption,
                                  glm::vec2 anchor, glm::vec2 position, glm::vec2 size, glm::vec4 face,
                                  float fontSize, glm::vec4 captionColour);

}  // namespace uiparts
