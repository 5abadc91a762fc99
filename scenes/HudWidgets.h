#pragma once

#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/ui/UiDrawList.h"

namespace engine {
class Component;
class SceneObject;
class UiButton;
class UiText;
}  // namespace engine

/// The HUD's look and the few widgets it is built from, in design pixels of the 1280x720 canvas.
namespace hud {

inline constexpr glm::vec4 kPanel{0.06f, 0.08f, 0.13f, 0.90f};
inline constexpr glm::vec4 kChip{0.06f, 0.07f, 0.10f, 0.60f};
inline constexpr glm::vec4 kSecondary{0.25f, 0.29f, 0.38f, 1.0f};
inline constexpr glm::vec4 kScrim{0.0f, 0.0f, 0.0f, 0.55f};
inline constexpr glm::vec4 kText{0.95f, 0.96f, 0.98f, 1.0f};
inline constexpr glm::vec4 kMuted{0.70f, 0.74f, 0.82f, 1.0f};
inline constexpr glm::vec4 kAccent{1.00f, 0.62f, 0.16f, 1.0f};
inline constexpr glm::vec4 kGo{0.22f, 0.74f, 0.40f, 1.0f};
inline constexpr glm::vec4 kStop{0.90f, 0.28f, 0.26f, 1.0f};
inline constexpr glm::vec4 kCalm{0.23f, 0.45f, 0.85f, 1.0f};
inline constexpr glm::vec4 kGold{1.00f, 0.84f, 0.30f, 1.0f};

/// A child pinned by `anchor` (also its pivot) at `position` from that point of the parent.
engine::SceneObject& pinned(engine::SceneObject& parent, const std::string& name, glm::vec2 anchor,
                            glm::vec2 position, glm::vec2 size);
/// A flat shape filling its object; decoration unless it should take pointers.
void paint(engine::SceneObject& object, engine::UiShape shape, glm::vec4 color, bool takesPointers = false);
engine::UiText& label(engine::SceneObject& object, const std::string& text, float size, glm::vec4 color = kText,
                      engine::TextAlign align = engine::TextAlign::Center);
/// A text line in a child of its own.
engine::UiText& textLine(engine::SceneObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 position,
                         glm::vec2 size, const std::string& text, float fontSize, glm::vec4 color = kText,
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

/// A full-screen scrim holding a centred panel, built hidden. Returns the panel.
engine::SceneObject& dialog(engine::SceneObject& canvas, const std::string& name, glm::vec2 panelSize,
                            const std::string& title, glm::vec4 titleColor);

}  // namespace hud
