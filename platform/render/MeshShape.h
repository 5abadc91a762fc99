#pragma once

#include <memory>

#include <glm/vec3.hpp>

#include "platform/render/MeshData.h"

namespace engine {

enum class MeshShape { Box, Cylinder, Ramp, LoopSegment, Ring, Cone, Plane, Sphere, Custom };

/// A procedural mesh, centred on its object's origin unless noted. Dimensions in metres.
/// - Box: `size` is the full extent (x width, y height, z length).
/// - Plane: `size.x` by `size.z`, facing +Y.
/// - Cylinder, Cone: `radius`, height `size.y`, axis along Y.
/// - Sphere: `radius`.
/// - Ramp: a wedge `size.x` wide and `size.z` long whose top rises from 0 at +Z/2 to `size.y` at -Z/2
///   (driving forward, along -Z, climbs it); its origin is the centre of its bottom face.
/// - LoopSegment: a strip `size.x` wide bent into a vertical circle of `radius` (driving surface on the
///   inside), swept `sweepDegrees` starting at the bottom, with the track entering along -Z; origin at the
///   bottom of the circle. `thickness` is the deck's thickness.
/// - Ring: a torus of `radius` and tube `thickness`, standing upright in the XY plane (drive through along Z).
/// - Custom: the triangles in `custom` (vehicle bodies, road pieces), shared by every user of the same
///   pointer; two customs are the same mesh only when they share it.
struct MeshDesc {
    MeshShape shape = MeshShape::Box;
    glm::vec3 size{1.0f};
    float radius = 0.5f;
    float thickness = 0.2f;
    float sweepDegrees = 360.0f;
    int segments = 32;
    std::shared_ptr<const MeshData> custom{};

    bool operator==(const MeshDesc&) const = default;

    static MeshDesc of(std::shared_ptr<const MeshData> triangles) {
        MeshDesc desc;
        desc.shape = MeshShape::Custom;
        desc.custom = std::move(triangles);
        return desc;
    }
};

}  // namespace engine
