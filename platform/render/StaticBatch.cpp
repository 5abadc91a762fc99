#include "platform/render/StaticBatch.h"

#include <algorithm>
#include <memory>

#include <glm/common.hpp>
#include <glm/vec2.hpp>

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
    std::vector<float> areas;
    for (Group& g : groups) {
        auto merged = std::make_shared<const MeshData>(g.builder.take());
        MeshDraw draw;
        draw.desc = MeshDesc::of(merged);
        draw.mesh = merged.get();
        draw.material = g.material;
        draw.castShadows = g.castShadows;
        draw.isStatic = true;
        glm::vec2 low(1e30f), high(-1e30f);
        for (const MeshVertex& v : merged->vertices) {
            low = glm::min(low, glm::vec2(v.position.x, v.position.z));
            high = glm::max(high, glm::vec2(v.position.x, v.position.z));
        }
        areas.push_back((high.x - low.x) * (high.y - low.y));
        draws_.push_back(std::move(draw));
    }
    // Smallest first and the ground last, so most of the ground's pixels are already covered by what
    // stands on it and cost nothing to shade.
    std::vector<std::size_t> order(draws_.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return areas[a] < areas[b]; });
    std::vector<MeshDraw> sorted;
    for (std::size_t i : order) sorted.push_back(std::move(draws_[i]));
    draws_ = std::move(sorted);
    return true;
}

}  // namespace engine
