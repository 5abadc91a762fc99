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
    /// Frees the custom meshes nobody else holds any more (the scene that made them is gone), so loading
    /// levels again and again does not pile up GPU buffers.
    void dropUnused();
    /// Meshes uploaded since the cache was made: each is a buffer made and filled on the drawing thread.
    std::size_t uploads() const { return uploads_; }

private:
    std::unordered_map<MeshDesc, std::unique_ptr<GlMesh>, MeshDescHash> meshes_;
    std::size_t uploads_ = 0;
};

}  // namespace engine
