/*
 * Finds the tree for a set of triangles by a hash of their content and builds it on a miss. The
 * multimap lets different triangles with one hash lie side by side, told apart by sameTriangles().
 * uses_ goes up by one per request and serves as the clock for lastUse. Eviction runs only after a
 * build, so a tree let go stays at least until then.
 */
#include "platform/scenery/CollisionShapeCache.h"

#include <algorithm>
#include <cstring>

#include "platform/core/Engine.h"
#include "platform/physics/TriangleTree.h"

namespace engine {

namespace {

/// FNV-1a over the 32-bit words of the points and indices: equal triangles always hash alike, and a
/// match is still compared in full.
std::uint64_t contentHash(const std::vector<glm::vec3>& vertices, const std::vector<std::uint32_t>& indices) {
    std::uint64_t hash = 14695981039346656037ull;
    auto mix = [&hash](std::uint32_t word) { hash = (hash ^ word) * 1099511628211ull; };
    for (const glm::vec3& v : vertices)
        for (int axis = 0; axis < 3; ++axis) {
            std::uint32_t bits;
            std::memcpy(&bits, &v[axis], sizeof bits);
            mix(bits);
        }
    for (std::uint32_t index : indices) mix(index);
    return hash;
}

}  // namespace

CollisionShapeCache& CollisionShapeCache::of(Engine& engine) {
    if (auto* existing = engine.find<CollisionShapeCache>()) return *existing;
    return engine.services().add(std::make_unique<CollisionShapeCache>());
}

std::shared_ptr<const TriangleTree> CollisionShapeCache::tree(const std::vector<glm::vec3>& vertices,
                                                              const std::vector<std::uint32_t>& indices) {
    std::uint64_t key = contentHash(vertices, indices);
    ++uses_;
    auto [first, last] = entries_.equal_range(key);
    for (auto it = first; it != last; ++it)
        if (it->second.tree->sameTriangles(vertices, indices)) {
            it->second.lastUse = uses_;
            return it->second.tree;
        }
    auto made = std::make_shared<const TriangleTree>(vertices, indices);
    ++built_;
    // made is still held here, so the new tree counts as in use and evictUnused() cannot drop it.
    entries_.emplace(key, Entry{made, uses_});
    evictUnused();
    return made;
}

void CollisionShapeCache::evictUnused() {
    std::vector<decltype(entries_)::iterator> unused;
    std::size_t triangles = 0;
    // A count of 1 means the map holds the only reference.
    for (auto it = entries_.begin(); it != entries_.end(); ++it)
        if (it->second.tree.use_count() == 1) {
            unused.push_back(it);
            triangles += it->second.tree->triangleCount();
        }
    if (triangles <= keptTriangles_) return;
    std::sort(unused.begin(), unused.end(),
              [](const auto& a, const auto& b) { return a->second.lastUse < b->second.lastUse; });
    // Oldest first: with 60000 and then 50000 unused triangles and room for 100000, the first goes
    // and 50000 stay. Erasing from an unordered map leaves the other iterators valid.
    for (auto it : unused) {
        if (triangles <= keptTriangles_) break;
        triangles -= it->second.tree->triangleCount();
        entries_.erase(it);
    }
}

}  // namespace engine
