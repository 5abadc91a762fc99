/*
 * Keeps a starting and a present place for each finger and answers offset and spread from the two.
 * An accepted press and any release make the present places the new starts, which brings the
 * offset back to zero and the spread to 1, so a caller has to take over the movement so far before
 * either call.
 */
#include "Scripts/LayoutGesture.h"

#include <algorithm>

#include <glm/geometric.hpp>

namespace {

/// Closer than this, two fingers give no spread to measure by.
constexpr float kLeastSpread = 1.0f;

}  // namespace

bool LayoutGesture::press(int pointer, glm::vec2 at) {
    if (fingers_.size() >= 2 || holds(pointer)) return false;
    fingers_.push_back({pointer, at, at});
    restart();
    return true;
}

void LayoutGesture::move(int pointer, glm::vec2 at) {
    for (Finger& f : fingers_)
        if (f.id == pointer) f.now = at;
}

void LayoutGesture::release(int pointer) {
    std::erase_if(fingers_, [&](const Finger& f) { return f.id == pointer; });
    restart();
}

bool LayoutGesture::holds(int pointer) const {
    return std::any_of(fingers_.begin(), fingers_.end(), [&](const Finger& f) { return f.id == pointer; });
}

void LayoutGesture::restart() {
    for (Finger& f : fingers_) f.from = f.now;
}

glm::vec2 LayoutGesture::offset() const {
    if (fingers_.empty()) return glm::vec2(0.0f);
    glm::vec2 from(0.0f), now(0.0f);
    for (const Finger& f : fingers_) {
        from += f.from;
        now += f.now;
    }
    // The mean of the fingers' movements: one moving 10 to the right while the other rests gives
    // 5.
    return (now - from) / static_cast<float>(fingers_.size());
}

float LayoutGesture::spread() const {
    if (fingers_.size() < 2) return 1.0f;
    float from = glm::distance(fingers_[0].from, fingers_[1].from);
    float now = glm::distance(fingers_[0].now, fingers_[1].now);
    // Fingers 100 apart that open to 150 give 1.5; a start too close together would make the ratio
    // leap or divide by zero.
    return from < kLeastSpread ? 1.0f : now / from;
}
