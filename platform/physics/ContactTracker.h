#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/SceneObject.h"

class btDispatcher;

namespace engine {

/// Keeps the pairs that overlap or touch after each step and tells which ones began or ended, read from
/// the contact manifolds Bullet computed during the step (so nothing is tested twice).
/// - Overlaps pair one collider of a moving body with one trigger volume, so a body with k colliders
///   inside m volumes counts k·m.
/// - Touches pair two bodies, or a body and a static collider.
class ContactTracker {
public:
    struct Overlap {
        std::uint64_t part = 0;    ///< the body's collider
        std::uint64_t volume = 0;  ///< the trigger volume
        std::uint64_t body = 0;
        ObjectRef bodyObject;
        ObjectRef volumeObject;
    };
    struct Touch {
        std::uint64_t first = 0;  ///< the smaller id of the two
        std::uint64_t second = 0;
        ObjectRef firstObject;
        ObjectRef secondObject;
        bool firstIsBody = false;
        bool secondIsBody = false;
    };
    struct Changes {
        std::vector<Overlap> entered;
        std::vector<Overlap> exited;
        std::vector<Touch> touched;  ///< began touching; ends are kept track of but not reported
    };

    /// Call after a step. Fills `changes` with the differences from the previous call.
    void update(btDispatcher& dispatcher, Changes& changes);
    /// Drops every pair of this body, collider or volume without reporting an end.
    void forget(std::uint64_t id);

    bool overlapping(const Overlap& pair) const;
    bool touching(const Touch& pair) const;
    std::size_t overlapCount() const { return overlaps_.size(); }

private:
    std::vector<Overlap> overlaps_;  // sorted by (part, volume)
    std::vector<Touch> touches_;     // sorted by (first, second)
    std::vector<Overlap> spareOverlaps_;  // the step before last's, kept for its storage
    std::vector<Touch> spareTouches_;
};

}  // namespace engine
