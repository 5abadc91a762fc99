/*
 * Merges static opaque meshes into a few world-space ones and keeps them until their inputs
 * change. update() hashes the meshes it takes, and on a new hash groups them by material, shadow
 * casting and ground cell, sorts the groups and builds a full and a coarse mesh for each. The
 * parts then choose between the two by distance through seenFrom() and castFrom().
 */
#include "platform/render/StaticBatch.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshCache.h"

namespace engine {

namespace {

// FNV-1a over raw bytes, continuing from `h`. The result depends on order, so the same meshes
// listed differently count as a change.
void mix(std::uint64_t& h, const void* bytes, std::size_t size) {
    const auto* p = static_cast<const unsigned char*>(bytes);
    for (std::size_t i = 0; i < size; ++i) h = (h ^ p[i]) * 0x100000001b3ull;
}

}  // namespace

// Meshes count by address, not content: vertices edited in place do not cause a rebuild. A new
// Material field that affects grouping or looks needs its own line here.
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
        const void* coarse = m.coarse;
        mix(h, &coarse, sizeof coarse);
        mix(h, &m.coarseGap, sizeof m.coarseGap);
    }
    return h;
}

// Without twins `coarse` is a copy of `draw`, so either answer shows the same mesh.
const MeshDraw& StaticBatch::Part::seenFrom(float distance, const DetailDistance& detail) const {
    return detail.unseen(coarseGap, distance) ? coarse : draw;
}

const MeshDraw& StaticBatch::Part::castFrom(float distance, float drift, float texel,
                                            const DetailDistance& detail) const {
    // A gap of 0.05 m in a map of 0.1 m texels takes the coarse mesh at any distance. Otherwise
    // the nearest the eye may come decides: 30 m away with 8 m of drift is judged at 22 m, and
    // never below 0.
    if (coarseGap <= texel) return coarse;
    return seenFrom(std::max(distance - drift, 0.0f), detail);
}

bool StaticBatch::update(const std::vector<MeshDraw>& meshes) {
    std::uint64_t now = signature(meshes);
    // `built_` makes the first call build whatever the hash is.
    if (built_ && now == signature_) return false;
    signature_ = now;
    built_ = true;

    constexpr int kWide = 1 << 30;  // the cell of meshes wider than a cell
    // A road piece longer than a small cell still goes to the cell of its middle, to be left out with it.
    constexpr float kWideMesh = 64.0f;
    struct Group {
        Material material;
        bool castShadows;
        glm::ivec2 cell;
        std::vector<const MeshDraw*> members;
        Bounds bounds;
        float coarseGap = 0.0f;
        bool twinned = false;
    };
    std::vector<Group> groups;
    auto placedBounds = [](const MeshData& mesh, const glm::mat4& world) {
        Bounds placed;
        for (const MeshVertex& v : mesh.vertices) placed.add(glm::vec3(world * glm::vec4(v.position, 1.0f)));
        return placed;
    };
    for (const MeshDraw& m : meshes) {
        if (!takes(m) || !m.mesh) continue;
        Bounds placed = placedBounds(*m.mesh, m.world);
        if (placed.empty()) continue;
        glm::vec3 size = placed.size(), centre = placed.centre();
        // floor, not truncation, keeps cells equal in size around zero: with 32 m cells a centre
        // at x = -5 falls in cell -1 and one at 5 in cell 0. Wide meshes all share one marker
        // cell.
        glm::ivec2 cell = std::max(size.x, size.z) > std::max(cellSize_, kWideMesh)
                              ? glm::ivec2(kWide)
                              : glm::ivec2(static_cast<int>(std::floor(centre.x / cellSize_)),
                                           static_cast<int>(std::floor(centre.z / cellSize_)));
        auto it = std::find_if(groups.begin(), groups.end(), [&](const Group& g) {
            return g.cell == cell && g.material == m.material && g.castShadows == m.castShadows;
        });
        if (it == groups.end()) it = groups.insert(groups.end(), Group{m.material, m.castShadows, cell, {}, {}});
        // Points into the caller's `meshes`, so the groups must not outlive this call.
        it->members.push_back(&m);
        it->bounds.add(placed);
        if (m.coarse) {
            it->twinned = true;
            it->bounds.add(placedBounds(*m.coarse, m.world));
            // A scaled placement scales how far the twin strays.
            float scale = std::max({glm::length(glm::vec3(m.world[0])), glm::length(glm::vec3(m.world[1])),
                                    glm::length(glm::vec3(m.world[2]))});
            // The longest axis bounds the stretch: a 0.1 m gap under a scale of (1, 2, 1) counts
            // as 0.2 m. The group keeps its largest.
            it->coarseGap = std::max(it->coarseGap, m.coarseGap * scale);
        }
    }
    // Cells first, then the wide groups from the smallest to the ground, so most of the ground's pixels
    // are already covered by what stands on it and cost nothing to shade.
    auto area = [](const Group& g) { return g.bounds.size().x * g.bounds.size().z; };
    // Two ordinary cells compare as equal, and the stable sort leaves them in order of first
    // appearance.
    std::stable_sort(groups.begin(), groups.end(), [&](const Group& a, const Group& b) {
        bool aWide = a.cell.x == kWide, bWide = b.cell.x == kWide;
        if (aWide != bWide) return bWide;
        return aWide && area(a) < area(b);
    });
    // References taken earlier from parts() end here.
    parts_.clear();
    auto merged = [](const Group& g, bool coarse) {
        MeshBuilder builder;
        // A member without a twin puts its full mesh into the coarse version, so nothing vanishes
        // at a distance.
        for (const MeshDraw* m : g.members) builder.append(coarse && m->coarse ? *m->coarse : *m->mesh, m->world);
        MeshDraw draw;
        auto mesh = std::make_shared<const MeshData>(builder.take());
        draw.desc = MeshDesc::of(mesh);
        // A bare pointer to the mesh `desc` was made from; the local shared pointer ends with this
        // call.
        draw.mesh = mesh.get();
        draw.material = g.material;
        draw.castShadows = g.castShadows;
        draw.isStatic = true;
        return draw;
    };
    for (const Group& g : groups) {
        Part part;
        part.draw = merged(g, false);
        part.coarse = g.twinned ? merged(g, true) : part.draw;
        part.coarseGap = g.coarseGap;
        part.bounds = g.bounds;
        part.spansCells = g.cell.x == kWide;
        parts_.push_back(std::move(part));
    }
    return true;
}

}  // namespace engine
