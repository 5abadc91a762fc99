/*
 * Makes fine and coarse meshes into shared, immutable pairs; a resized pair gets new meshes but
 * derives its gap from the source pair's.
 */
#include "platform/scenery/TwinnedMesh.h"

#include <utility>

#include <glm/ext/matrix_transform.hpp>

#include "platform/render/MeshBuilder.h"
#include "platform/render/SurfaceGap.h"

namespace engine {

namespace {

// Builds a new mesh, since other pairs may share the source.
std::shared_ptr<const MeshData> grown(const MeshData& mesh, float scale) {
    MeshBuilder b;
    b.append(mesh, glm::scale(glm::mat4(1.0f), glm::vec3(scale)));
    return std::make_shared<const MeshData>(b.take());
}

}  // namespace

TwinnedMesh TwinnedMesh::measured(MeshData fine, MeshData coarse) {
    auto near = std::make_shared<const MeshData>(std::move(fine));
    auto far = std::make_shared<const MeshData>(std::move(coarse));
    // The lambda co-owns both meshes, so they outlive this pair if measuring comes later.
    return {near, {far, TwinGap::measuredLater([near, far] { return surfaceGap(*near, *far); })}};
}

TwinnedMesh TwinnedMesh::scaled(float scale) const {
    return {grown(*fine, scale), {grown(*coarse.mesh, scale), coarse.gap.scaled(scale)}};
}

}  // namespace engine
