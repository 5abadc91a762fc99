#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include <glm/vec3.hpp>

namespace engine {

class Engine;
class TriangleTree;

/// The triangle trees of static scenery by content. Building them was most of a level's load, and a
/// restart or another attempt builds the very same road pieces again: here it finds them made. Trees in
/// use are always kept; of the others the most recently used stay while they hold at most
/// `keptTriangles`, so the level just left is still there and memory stays bounded however many levels
/// are played.
class CollisionShapeCache {
public:
    /// The road of all twenty levels is some 93 000 triangles (a level up to 15 000): about 6 MB of trees.
    static constexpr std::size_t kKeptTriangles = 100000;

    explicit CollisionShapeCache(std::size_t keptTriangles = kKeptTriangles) : keptTriangles_(keptTriangles) {}

    /// The engine's cache, added on first use.
    static CollisionShapeCache& of(Engine& engine);

    /// The tree of these triangles, built on first request; they must make one (TriangleTree::problem).
    std::shared_ptr<const TriangleTree> tree(const std::vector<glm::vec3>& vertices,
                                             const std::vector<std::uint32_t>& indices);

    std::size_t size() const { return entries_.size(); }
    /// Trees built since the cache was made (a found tree builds none).
    std::size_t built() const { return built_; }

private:
    struct Entry {
        std::shared_ptr<const TriangleTree> tree;
        std::uint64_t lastUse = 0;
    };
    void evictUnused();

    std::size_t keptTriangles_;
    std::unordered_multimap<std::uint64_t, Entry> entries_;
    std::uint64_t uses_ = 0;
    std::size_t built_ = 0;
};

}  // namespace engine
