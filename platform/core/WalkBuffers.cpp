/*
 * Lends out empty vectors, the last one returned first, or a new one when none is spare.
 */
#include "platform/core/WalkBuffers.h"

namespace engine {

std::vector<WalkEntry> WalkBuffers::take() {
    if (spare_.empty()) return {};
    std::vector<WalkEntry> buffer = std::move(spare_.back());
    spare_.pop_back();
    return buffer;
}

void WalkBuffers::giveBack(std::vector<WalkEntry> buffer) {
    // Drops the entries but keeps the capacity for the next walk.
    buffer.clear();
    spare_.push_back(std::move(buffer));
}

}  // namespace engine
