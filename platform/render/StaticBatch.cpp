#include "platform/render/StaticBatch.h"

#include <algorithm>
#include <memory>

#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshCache.h"

namespace engine {

namespace {

void mix(std::uint64_t& h, const void* bytes, std::size_t size) {
    const auto* p = static_cast<const unsigned char*>(bytes);
    for (std::size_t i = 0; i < size; ++i) h = (h ^ p[i]) * 0x100000001b3ull;
}

}  // namespace

std::uint64_t StaticBatch::signature(const std::vector<MeshDraw>& meshes) {
    std::uint64_t h = 0xcbf29ce484222325ull;
    for (const MeshDraw& m : meshes) {
        if (!takes(m)) continue;
        const void* data = m.mesh;
        mix(h, &data, sizeof data);
        mix(h, &m.world, sizeof m.world);
        // Field by field: padding bytes inside a Material hold whatever was there.
        mix(h, &m.material.color, sizeof m.material.color);
        mix(h, &m.material.emissive, sizeof m.material.emissive);
        mix(h, &m.material.unlit, sizeof m.material.unlit);
        mix(h, &m.material.surface, sizeof m.material.surface);
        mix(h, &m.material.detail, sizeof m.material.detail);
        mix(h, &m.castShadows, sizeof m.castShadows);
    }
    return h;
}

bool StaticBatch::update(const std::vector<MeshDraw>& meshes) {
    std::uint64_t now = signature(meshes);
    if (built_ && now == signature_) return false;
    signature_ = now;
    built_ = true;

    struct Group {
        Material material;
        bool castShadows;
        MeshBuilder builder;
    };
    std::vector<Group> groups;
    for (const MeshDraw& m : meshes) {
        if (!takes(m) || !m.mesh) continue;
        auto it = std::find_if(groups.begin(), groups.end(), [&](const Group& g) {
            return g.material == m.material && g.castShadows == m.castShadows;
        });
        if (it == groups.end()) it = groups.insert(groups.end(), Group{m.material, m.castShadows, {}});
        it->builder.append(*m.mesh, m.world);
    }
    draws_.clear();
    for (Group& g : groups) {
        auto merged = std::make_shared<const MeshData>(g.builder.take());
        MeshDraw draw;
        draw.desc = MeshDesc::of(merged);
        draw.mesh = merged.get();
        draw.material = g.material;
        draw.castShadows = g.castShadows;
        draw.isStatic = true;
        draws_.push_back(std::move(draw));
    }
    return true;
}

}  // namespace engine
