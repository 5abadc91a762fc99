/*
 * Builds a mesh the first time its description is asked for and returns the stored one afterwards.
 */
#include "platform/render/MeshCache.h"

#include <functional>

#include "platform/render/MeshGenerator.h"

namespace engine {

std::size_t MeshDescHash::operator()(const MeshDesc& desc) const {
    std::size_t seed = std::hash<int>{}(static_cast<int>(desc.shape));
    // Folds each field into the running seed, so the order of fields counts.
    auto mix = [&seed](auto value) {
        seed ^= std::hash<decltype(value)>{}(value) + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2);
    };
    mix(desc.size.x);
    mix(desc.size.y);
    mix(desc.size.z);
    mix(desc.radius);
    mix(desc.thickness);
    mix(desc.sweepDegrees);
    mix(desc.segments);
    mix(static_cast<const void*>(desc.custom.get()));
    return seed;
}

const MeshData& MeshCache::get(const MeshDesc& desc) {
    // Custom data is returned as it is, so the reference lasts only as long as its owner keeps the
    // mesh.
    if (desc.custom) return *desc.custom;
    auto it = meshes_.find(desc);
    if (it == meshes_.end())
        it = meshes_.emplace(desc, std::make_unique<const MeshData>(generateMesh(desc))).first;
    return *it->second;
}

}  // namespace engine
