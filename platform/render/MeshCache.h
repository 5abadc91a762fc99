#pragma once

#include <cstddef>
#include <memory>
#include <unordered_map>

#include "platform/render/MeshData.h"
#include "platform/render/MeshShape.h"

namespace engine {

struct MeshDescHash {
    std::size_t operator()(const MeshDesc& desc) const;
};

/// Generated meshes by description: each distinct MeshDesc is built once and kept while the cache lives;
/// custom meshes are their own data and never copied in.
class MeshCache {
public:
    const MeshData& get(const MeshDesc& desc);
    std::size_t size() const { return meshes_.size(); }

private:
    std::unordered_map<MeshDesc, std::unique_ptr<const MeshData>, MeshDescHash> meshes_;
};

}  // namespace engine
