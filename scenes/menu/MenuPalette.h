/*
 * Shared RGBA colour constants with channels from 0 to 1, where the fourth value is opacity.
 */
#pragma once

#include <glm/vec4.hpp>

/// The menu's colours: deep night-blue cards, a warm orange for the way forward, green for play.
namespace menupalette {
// The same blue as kBar at a higher opacity, 0.92 against 0.80, so a change of hue belongs in
// both.
inline constexpr glm::vec4 kCard{0.07f, 0.09f, 0.16f, 0.92f};
inline constexpr glm::vec4 kCardEdge{1.0f, 0.62f, 0.10f, 1.0f};
// Black at 55 percent: what lies behind is darkened but still shows through.
inline constexpr glm::vec4 kDim{0.0f, 0.0f, 0.0f, 0.55f};
inline constexpr glm::vec4 kBar{0.07f, 0.09f, 0.16f, 0.80f};
inline constexpr glm::vec4 kAccent{1.0f, 0.58f, 0.08f, 1.0f};
inline constexpr glm::vec4 kPlay{0.18f, 0.70f, 0.30f, 1.0f};
inline constexpr glm::vec4 kNeutral{0.22f, 0.27f, 0.40f, 1.0f};
inline constexpr glm::vec4 kDanger{0.86f, 0.22f, 0.20f, 1.0f};
inline constexpr glm::vec4 kDay{0.25f, 0.60f, 0.95f, 1.0f};
inline constexpr glm::vec4 kNight{0.20f, 0.16f, 0.45f, 1.0f};
inline constexpr glm::vec4 kGold{1.0f, 0.82f, 0.20f, 1.0f};
inline constexpr glm::vec4 kText{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr glm::vec4 kSoftText{0.78f, 0.84f, 0.95f, 1.0f};
inline constexpr glm::vec4 kDarkText{0.10f, 0.12f, 0.18f, 1.0f};
inline constexpr glm::vec4 kTrack{0.25f, 0.28f, 0.38f, 1.0f};
// Slightly see-through, unlike kLockedLevel, which is opaque and hides what it covers.
inline constexpr glm::vec4 kLocked{0.03f, 0.04f, 0.08f, 0.82f};
inline constexpr glm::vec4 kLockedLevel{0.09f, 0.10f, 0.15f, 1.0f};
}  // namespace menupalette
