#pragma once

#include <cstddef>
#include <vector>

#include "platform/core/WalkBuffers.h"

namespace engine {

class Scene;
class SceneObject;

/// A pre-order walk over subtrees as they stood when the walk began. The hooks it calls may add,
/// remove, move, deactivate or destroy objects: every object of the snapshot is met at most once, at
/// the place it had, and skipped once it is gone; objects made on the way are not met.
class TreeWalk {
public:
    explicit TreeWalk(WalkBuffers& buffers);
    ~TreeWalk();
    TreeWalk(const TreeWalk&) = delete;
    TreeWalk& operator=(const TreeWalk&) = delete;

    /// Adds `root` and its descendants, in pre-order.
    void add(SceneObject& root);
    /// Adds every root of `scene` with its descendants, in scene order.
    void add(const Scene& scene);

    /// Calls `visit(SceneObject&)` on each object still alive; `visit` returning false skips the
    /// subtree the object had when the walk began.
    template <class Visit>
    void run(Visit&& visit) {
        for (std::size_t i = 0; i < entries_.size();) {
            SceneObject* object = entries_[i].object.get();
            if (object && !visit(*object)) {
                i = entries_[i].subtreeEnd;
                continue;
            }
            ++i;
        }
    }

private:
    WalkBuffers& buffers_;
    std::vector<WalkEntry> entries_;
};

}  // namespace engine
