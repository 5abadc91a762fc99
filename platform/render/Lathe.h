#pragma once

#include <span>

#include <glm/vec2.hpp>

#include "platform/render/MeshData.h"

namespace engine {

/// A point of a profile turned about the Y axis: its distance from the axis, its height, and the
/// surface's normal there in (away from the axis, up).
struct ProfilePoint {
    float radius = 0.0f;
    float height = 0.0f;
    glm::vec2 normal{1.0f, 0.0f};
};

/// The surface swept by turning `profile` once about the Y axis in `segments` steps, smooth around and
/// along, facing the way the profile's normals point. A point on the axis closes the surface there.
MeshData lathe(std::span<const ProfilePoint> profile, int segments);

}  // namespace engine
