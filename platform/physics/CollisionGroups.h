#pragma once

namespace engine::collision {

// Broadphase filter bits. Trigger volumes pair with moving bodies only: testing them against the static
// level mesh made every step about a hundred times slower in a bare-Bullet measurement.
constexpr int kStatic = 1 << 0;
constexpr int kDynamic = 1 << 1;
constexpr int kKinematic = 1 << 2;
constexpr int kTrigger = 1 << 3;
constexpr int kQuery = 1 << 4;  ///< ray casts: everything solid, never trigger volumes

constexpr int kStaticMask = kDynamic | kQuery;
constexpr int kDynamicMask = kStatic | kDynamic | kKinematic | kTrigger | kQuery;
constexpr int kKinematicMask = kDynamic | kTrigger | kQuery;
constexpr int kTriggerMask = kDynamic | kKinematic;
constexpr int kQueryMask = kStatic | kDynamic | kKinematic;

}  // namespace engine::collision
