#pragma once

#include "platform/render/MeshData.h"

namespace engine {

/// How far apart two meshes' surfaces are at most, in their own units: the larger of the distance from
/// any point of one to the nearest point of the other, sampled at each triangle's corners, edge middles
/// and centre. A coarse twin of a mesh is only ever that far from it, so seen from a distance its
/// difference covers at most that much of the view. Each sample looks for its nearest triangle through a
/// tree of boxes over the other mesh, so a prop's pair takes a moment, not a good part of a start.
float surfaceGap(const MeshData& a, const MeshData& b);

}  // namespace engine
