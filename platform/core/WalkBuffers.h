#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Handle.h"

namespace engine {

class SceneObject;

/// One object of a tree walk's snapshot and where its subtree ends in it.
struct WalkEntry {
    Handle<SceneObject> object;
    std::uint32_t subtreeEnd = 0;
};

/// Reusable snapshot buffers for tree walks. Walks nest (a hook run by one walk may start another), so
/// each walk takes a buffer of its own and gives it back; once the game is warm a walk allocates nothing.
class WalkBuffers {
public:
    std::vector<WalkEntry> take();
    void giveBack(std::vector<WalkEntry> buffer);

private:
    std::vector<std::vector<WalkEntry>> spare_;
};

}  // namespace engine
