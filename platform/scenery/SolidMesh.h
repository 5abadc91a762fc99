#pragma once

#include <memory>

#include "platform/render/Material.h"
#include "platform/render/MeshData.h"
#include "platform/render/MeshShape.h"
#include "platform/scenery/TwinnedMesh.h"

namespace engine {

class MeshRenderer;
class SceneObject;

/// Shows `mesh` on `object` as static scenery.
MeshRenderer& showStatic(SceneObject& object, const MeshDesc& mesh, const Material& look);
MeshRenderer& showStatic(SceneObject& object, std::shared_ptr<const MeshData> mesh, const Material& look);
/// The same with its coarse twin, which is drawn in its place far away.
MeshRenderer& showStatic(SceneObject& object, const TwinnedMesh& mesh, const Material& look);

/// Static scenery that collides exactly as it looks: the same triangles as a MeshCollider, whose tree is
/// shared with every other piece of the same triangles (CollisionShapeCache).
void addCollision(SceneObject& object, const MeshData& mesh);

}  // namespace engine
