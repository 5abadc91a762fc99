/*
 * Uploads a mesh on the first request for its description, then reuses it.
 */
#include "platform/render/GlMeshCache.h"

namespace engine {

const GlMesh& GlMeshCache::get(const MeshDraw& draw) {
    auto it = meshes_.find(draw.desc);
    if (it == meshes_.end()) {
        it = meshes_.emplace(draw.desc, std::make_unique<GlMesh>(*draw.mesh)).first;
        ++uploads_;
    }
    return *it->second;
}

void GlMeshCache::dropUnused() {
    // A use count of one means the cache's own key is the last holder.
    std::erase_if(meshes_, [](const auto& entry) { return entry.first.custom && entry.first.custom.use_count() == 1; });
}

}  // namespace engine
