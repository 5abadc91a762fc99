#pragma once

#include <span>

#include <glm/vec3.hpp>

#include "platform/render/MeshData.h"
#include "platform/render/TwinGap.h"

namespace engine {

/// One round lump of foliage: an ellipsoid.
struct Lobe {
    glm::vec3 centre{0.0f};
    glm::vec3 radii{1.0f};
};

/// Overlapping lobes as one surface (a tree's crown, a bush): each a sphere of triangles, subdivided
/// `subdivisions` times from twenty faces, with smooth normals. Triangles that lie inside another lobe,
/// or under the ground (y below 0), are left out: nothing could see them.
MeshData lobeCluster(std::span<const Lobe> lobes, int subdivisions);

/// How far the cluster made with `coarser` subdivisions strays from the one made with `finer`, at most:
/// one lobe's gap, the largest lobe's. Their hidden parts differ but are never seen.
TwinGap lobeClusterGap(std::span<const Lobe> lobes, int finer, int coarser);

}  // namespace engine
