#pragma once

#include <glm/vec4.hpp>

namespace engine::ui_palette {

// One palette for the HUD, the touch controls and the menus: dark glass faces that keep the road
// readable behind them, white icons, and one colour per meaning.
inline constexpr glm::vec4 kFace{0.05f, 0.06f, 0.09f, 0.55f};
inline constexpr glm::vec4 kFacePressed{0.22f, 0.62f, 0.95f, 0.75f};
inline constexpr glm::vec4 kRim{1.0f, 1.0f, 1.0f, 0.14f};
inline constexpr glm::vec4 kIcon{0.96f, 0.97f, 0.99f, 1.0f};
inline constexpr glm::vec4 kIconShade{0.05f, 0.06f, 0.09f, 0.85f};
inline constexpr glm::vec4 kGo{0.30f, 0.90f, 0.45f, 1.0f};
inline constexpr glm::vec4 kStop{1.00f, 0.33f, 0.30f, 1.0f};
inline constexpr glm::vec4 kAccent{1.00f, 0.72f, 0.12f, 1.0f};
inline constexpr glm::vec4 kText{0.96f, 0.97f, 0.99f, 1.0f};

}  // namespace engine::ui_palette
