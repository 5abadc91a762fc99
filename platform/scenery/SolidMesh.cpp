/*
 * Gives scene objects a static look and a matching collider. The showStatic overloads funnel into
 * the MeshDesc one, which adds the renderer and marks it static; the others only adapt their
 * input. addCollision works apart from them, on a mesh's vertex positions and indices.
 */
#include "platform/scenery/SolidMesh.h"

#include "platform/core/SceneObject.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/TriangleTree.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scenery/CollisionShapeCache.h"

namespace engine {

MeshRenderer& showStatic(SceneObject& object, const MeshDesc& mesh, const Material& look) {
    auto& renderer = object.addComponent<MeshRenderer>(mesh, look);
    renderer.isStatic = true;
    return renderer;
}

MeshRenderer& showStatic(SceneObject& object, std::shared_ptr<const MeshData> mesh, const Material& look) {
    return showStatic(object, MeshDesc::of(std::move(mesh)), look);
}

MeshRenderer& showStatic(SceneObject& object, const TwinnedMesh& mesh, const Material& look) {
    MeshRenderer& renderer = showStatic(object, mesh.fine, look);
    // The fine mesh is already on the renderer, so only the twin is left to hand over.
    renderer.coarse = mesh.coarse;
    return renderer;
}

void addCollision(SceneObject& object, const MeshData& mesh) {
    std::vector<glm::vec3> points;
    points.reserve(mesh.vertices.size());
    // Order and duplicates are kept, because the indices refer to vertices by their place.
    for (const auto& v : mesh.vertices) points.push_back(v.position);
    // Unusable triangles go to a collider of their own, which says what is wrong with them when enabled.
    if (TriangleTree::problem(points, mesh.indices))
        object.addComponent<MeshCollider>(std::move(points), mesh.indices);
    else
        object.addComponent<MeshCollider>(CollisionShapeCache::of(object.engine()).tree(points, mesh.indices));
}

}  // namespace engine
