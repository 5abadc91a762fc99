/*
 * Builds the stock clips and the easing curves they play with. Clips that bring a panel in use
 * OutCubic, fast first and settling at the end, and those that take it away use InCubic, the
 * reverse. Each factory fills only the tracks it needs, so the player leaves the other properties
 * alone.
 */
#include "platform/ui/UiClip.h"

#include <algorithm>

namespace engine {

float easeProgress(UiEase ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
        case UiEase::InCubic:
            return t * t * t;
        case UiEase::OutCubic: {
            // The cubic run backwards from the end: t = 0.5 gives 1 - 0.125 = 0.875, where InCubic
            // gives 0.125.
            float rest = 1.0f - t;
            return 1.0f - rest * rest * rest;
        }
        case UiEase::Linear:
            break;
    }
    return t;
}

namespace {
constexpr float kZoomSeconds = 0.25f;
constexpr float kSlideSeconds = 0.3f;

UiClip timed(float seconds, UiEase ease) {
    UiClip clip;
    clip.seconds = seconds;
    clip.ease = ease;
    return clip;
}
}  // namespace

UiClip UiClip::zoomIn() {
    UiClip clip = timed(kZoomSeconds, UiEase::OutCubic);
    clip.scale = UiRange<float>{0.0f, 1.0f};
    return clip;
}

UiClip UiClip::zoomOut() {
    UiClip clip = timed(kZoomSeconds, UiEase::InCubic);
    clip.scale = UiRange<float>{1.0f, 0.0f};
    return clip;
}

UiClip UiClip::open(glm::vec2 direction) {
    UiClip clip = timed(kSlideSeconds, UiEase::OutCubic);
    // Ends at zero offset, the resting position; the default direction (0, -1) starts one canvas
    // height below it.
    clip.offset = UiRange<glm::vec2>{direction, glm::vec2(0.0f)};
    clip.offsetUnit = UiOffsetUnit::CanvasSize;
    return clip;
}

UiClip UiClip::close(glm::vec2 direction) {
    UiClip clip = timed(kSlideSeconds, UiEase::InCubic);
    clip.offset = UiRange<glm::vec2>{glm::vec2(0.0f), direction};
    clip.offsetUnit = UiOffsetUnit::CanvasSize;
    return clip;
}

UiClip UiClip::riseAndFade(float designPixels, float seconds) {
    UiClip clip = timed(seconds, UiEase::Linear);
    clip.offset = UiRange<glm::vec2>{glm::vec2(0.0f), glm::vec2(0.0f, designPixels)};
    clip.opacity = UiRange<float>{1.0f, 0.0f};
    return clip;
}

}  // namespace engine
