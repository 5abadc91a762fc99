#pragma once

#include <optional>

#include <glm/vec2.hpp>

namespace engine {

enum class UiEase { Linear, InCubic, OutCubic };

/// Eased progress for a linear progress `t` in 0..1.
float easeProgress(UiEase ease, float t);

template <class T>
struct UiRange {
    T from;
    T to;
};

/// What a clip's offset is measured in: design pixels, or the canvas's size (1 = a whole screen).
enum class UiOffsetUnit { DesignPixels, CanvasSize };

/// A short animation of one UI object's rectangle and of the graphics on that object. Each track is
/// optional; an absent one leaves its property alone. Poses are relative to the object's resting pose
/// (see UiClipPlayer).
struct UiClip {
    float seconds = 0.25f;
    UiEase ease = UiEase::OutCubic;
    std::optional<UiRange<float>> scale;       ///< times the resting scale
    std::optional<UiRange<glm::vec2>> offset;  ///< added to the resting anchored position
    UiOffsetUnit offsetUnit = UiOffsetUnit::DesignPixels;
    std::optional<UiRange<float>> opacity;  ///< the object's graphics' opacity

    /// A panel popping up from nothing / shrinking away, 0.25 s.
    static UiClip zoomIn();
    static UiClip zoomOut();
    /// A panel sliding in from a screen away in `direction` (canvas sizes; default from below) / out
    /// to there, 0.3 s.
    static UiClip open(glm::vec2 direction = {0.0f, -1.0f});
    static UiClip close(glm::vec2 direction = {0.0f, -1.0f});
    /// A floating label drifting up by `designPixels` while it fades out.
    static UiClip riseAndFade(float designPixels = 80.0f, float seconds = 1.0f);
};

}  // namespace engine
