#pragma once

#include <memory>
#include <unordered_map>

#include "platform/render/GlMesh.h"
#include "platform/render/MeshCache.h"
#include "platform/render/RenderFrame.h"

namespace engine {

/// GPU meshes by description: each distinct MeshDesc is uploaded once.
class GlMeshCache {
public:
    const GlMesh& get(const MeshDraw& draw);

private:
    std::unordered_map<MeshDesc, std::unique_ptr<GlMesh>, MeshDescHash> meshes_;
};

}  // namespace engine
