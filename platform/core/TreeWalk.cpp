/*
 * Flattens subtrees into a borrowed buffer of handles, which the destructor hands back for reuse.
 */
#include "platform/core/TreeWalk.h"

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"

namespace engine {

TreeWalk::TreeWalk(WalkBuffers& buffers) : buffers_(buffers), entries_(buffers.take()) {}

TreeWalk::~TreeWalk() { buffers_.giveBack(std::move(entries_)); }

void TreeWalk::add(SceneObject& root) {
    // An index, because the recursion can reallocate entries_. In an empty buffer, a root with two
    // leaves gets end 3 and the leaves 2 and 3.
    std::size_t at = entries_.size();
    entries_.push_back({Handle<SceneObject>(root), 0});
    for (std::size_t i = 0; i < root.childCount(); ++i) add(*root.child(i));
    entries_[at].subtreeEnd = static_cast<std::uint32_t>(entries_.size());
}

void TreeWalk::add(const Scene& scene) {
    for (std::size_t i = 0; i < scene.rootCount(); ++i) add(*scene.root(i));
}

}  // namespace engine
