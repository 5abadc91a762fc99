#pragma once

#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/core/TextArgs.h"

namespace engine {
class Component;
class SceneObject;
class UiText;
}  // namespace engine

/// The menu's building blocks, laid out in design pixels of a 1280 x 720 landscape canvas.
namespace menuwidgets {

/// The least side of anything a thumb presses, design pixels: 9 mm on the phone with the fewest design
/// pixels to the millimetre the menu is laid out for (326 dpi at 1334 x 750, 111 design pixels), and
/// more than 9 mm on every denser or larger one. The menu's layout is fixed, so it is met everywhere.
inline constexpr float kThumb = 112.0f;
/// Height of a panel's title bar: the back button stands in it.
inline constexpr float kTitleBar = 136.0f;

/// A full-screen panel that the panel manager zooms in and out ("zoomin", "zoomout"); it starts hidden.
engine::SceneObject& animatedPanel(engine::SceneObject& canvas, const std::string& name, glm::vec4 backdrop);
/// A button pinned at `anchor` (also its pivot), with a centred caption, calling `operation` on `target`.
engine::SceneObject& button(engine::SceneObject& parent, const std::string& name, const std::string& caption,
                            glm::vec2 anchor, glm::vec2 position, glm::vec2 size, glm::vec4 colour,
                            engine::Component& target, const std::string& operation, engine::TextArgs args = {},
                            float fontSize = 30.0f);
/// A round button with a short symbol ("<", ">", "X").
engine::SceneObject& roundButton(engine::SceneObject& parent, const std::string& name, const std::string& symbol,
                                 glm::vec2 anchor, glm::vec2 position, float diameter, glm::vec4 colour,
                                 engine::Component& target, const std::string& operation, engine::TextArgs args = {});
/// A panel's title across the top.
engine::SceneObject& title(engine::SceneObject& panel, const std::string& text);
/// The cash box of a panel's top-right corner; its label joins the manager's cash labels.
engine::UiText& cashBox(engine::SceneObject& panel);
/// The caption of a button made above.
engine::UiText& caption(engine::SceneObject& button);

}  // namespace menuwidgets
