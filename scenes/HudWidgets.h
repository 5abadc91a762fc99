#pragma once

#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/ui/UiDrawList.h"
#include "platform/ui/UiIcons.h"
#include "platform/ui/UiPalette.h"

namespace engine {
class Component;
class SceneObject;
class UiButton;
class UiText;
}  // namespace engine

/// The few widgets the HUD is built from, in design pixels of the 1280x720 canvas.
namespace hud {

/// A flat shape filling its object; decoration unless it should take pointers.
void paint(engine::SceneObject& object, engine::UiShape shape, glm::vec4 color, bool takesPointers = false);
engine::UiText& label(engine::SceneObject& object, const std::string& text, float size,
                      glm::vec4 color = engine::ui_palette::kText,
                      engine::TextAlign align = engine::TextAlign::Center);
/// A text line in a child of its own.
engine::UiText& textLine(engine::SceneObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 position,
                         glm::vec2 size, const std::string& text, float fontSize,
                         glm::vec4 color = engine::ui_palette::kText,
                         engine::TextAlign align = engine::TextAlign::Center);

/// A button of `face` colour bound to `operation` of `target` with fixed text arguments.
struct Binding {
    engine::Component* target;
    std::string operation;
    std::vector<std::string> args = {};
};
engine::UiButton& button(engine::SceneObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 position,
                         glm::vec2 size, engine::UiShape shape, glm::vec4 face, const std::string& caption,
                         float fontSize, const Binding& binding);
/// The same with the skin's vector icon in place of a caption.
engine::UiButton& button(engine::SceneObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 position,
                         glm::vec2 size, engine::UiShape shape, glm::vec4 face, engine::UiIcon icon,
                         const Binding& binding);

/// The icon with a small caption under it, for a button that names the mode it is in.
engine::UiButton& button(engine::SceneObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 position,
                         glm::vec2 size, engine::UiShape shape, glm::vec4 face, engine::UiIcon icon,
                         const std::string& caption, const Binding& binding);

/// One more icon where the captioned form puts its own, built hidden: for a button that shows one of
/// several.
engine::SceneObject& addCaptionedIcon(engine::SceneObject& button, engine::UiIcon icon);

/// A full-screen scrim holding a centred panel, built hidden. Returns the panel.
engine::SceneObject& dialog(engine::SceneObject& canvas, const std::string& name, glm::vec2 panelSize,
                            const std::string& title, glm::vec4 titleColor);

}  // namespace hud
