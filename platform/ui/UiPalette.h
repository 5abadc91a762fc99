#pragma once

#include <glm/vec4.hpp>

namespace engine::ui_palette {

// One palette for the HUD, the touch controls and the menus: dark glass faces that keep the road
// readable behind them, deep night-blue panels, white text and icons, and one colour per meaning.

// Touch controls and the HUD's readouts.
inline constexpr glm::vec4 kFace{0.05f, 0.06f, 0.09f, 0.55f};
inline constexpr glm::vec4 kFacePressed{0.22f, 0.62f, 0.95f, 0.75f};
inline constexpr glm::vec4 kRim{1.0f, 1.0f, 1.0f, 0.14f};
inline constexpr glm::vec4 kIcon{0.96f, 0.97f, 0.99f, 1.0f};
inline constexpr glm::vec4 kIconShade{0.05f, 0.06f, 0.09f, 0.85f};
/// Icon tints, bright enough on a dark face.
inline constexpr glm::vec4 kGo{0.30f, 0.90f, 0.45f, 1.0f};
inline constexpr glm::vec4 kStop{1.00f, 0.33f, 0.30f, 1.0f};

// Panels, dialogs and bars.
inline constexpr glm::vec4 kPanel{0.07f, 0.09f, 0.16f, 0.92f};
inline constexpr glm::vec4 kBar{0.07f, 0.09f, 0.16f, 0.80f};
inline constexpr glm::vec4 kScrim{0.0f, 0.0f, 0.0f, 0.55f};
inline constexpr glm::vec4 kLocked{0.03f, 0.04f, 0.08f, 0.82f};
inline constexpr glm::vec4 kLockedLevel{0.09f, 0.10f, 0.15f, 1.0f};

// Button faces: a warm orange for the way forward, green for play, red for giving up.
inline constexpr glm::vec4 kAccent{1.0f, 0.58f, 0.08f, 1.0f};
inline constexpr glm::vec4 kPlay{0.18f, 0.70f, 0.30f, 1.0f};
inline constexpr glm::vec4 kDanger{0.86f, 0.22f, 0.20f, 1.0f};
inline constexpr glm::vec4 kNeutral{0.22f, 0.27f, 0.40f, 1.0f};
inline constexpr glm::vec4 kCalm{0.23f, 0.45f, 0.85f, 1.0f};
inline constexpr glm::vec4 kDay{0.25f, 0.60f, 0.95f, 1.0f};
inline constexpr glm::vec4 kNight{0.20f, 0.16f, 0.45f, 1.0f};
inline constexpr glm::vec4 kGold{1.0f, 0.82f, 0.20f, 1.0f};

// Text.
inline constexpr glm::vec4 kText{0.96f, 0.97f, 0.99f, 1.0f};
inline constexpr glm::vec4 kSoftText{0.78f, 0.84f, 0.95f, 1.0f};
inline constexpr glm::vec4 kDarkText{0.10f, 0.12f, 0.18f, 1.0f};

}  // namespace engine::ui_palette
