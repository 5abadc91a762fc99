#pragma once

#include "platform/render/MeshData.h"
#include "platform/render/MeshShape.h"

namespace engine {

/// Builds the triangles of a shape as MeshShape.h describes it; needs no GL context. Readings where the
/// description leaves room:
/// - `segments` subdivides the full circle of round shapes and the swept arc of a loop segment.
/// - Cylinder and cone span y in [-size.y/2, size.y/2]; the cone's apex is at the top.
/// - A ring's `thickness` is the tube's full diameter; `radius` reaches the tube's centre line.
/// - A loop segment's driving surface is the inner face at `radius` around (0, radius, 0); the deck
///   grows outwards from it by `thickness`.
MeshData generateMesh(const MeshDesc& desc);

}  // namespace engine
