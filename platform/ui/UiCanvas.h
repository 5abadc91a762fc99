#pragma once

#include <glm/vec2.hpp>

#include "platform/core/Component.h"
#include "platform/ui/UiFrame.h"
#include "platform/ui/UiScreenMapping.h"

namespace engine {

class UiScreen;

/// The root of a UI tree. Its children are laid out in design pixels on a canvas of the reference
/// resolution's proportions, scaled to the screen: the scale is the log-average of the width and
/// height ratios, weighted by `matchWidthOrHeight` (0 follows the width, 1 the height). Canvases draw
/// in ascending `sortOrder` (ties in scene order), so a higher order is on top.
///
/// The canvas object itself always covers the whole screen; a UiRect on it is not consulted. A canvas
/// below another canvas starts a tree of its own, drawn by its own sort order.
class UiCanvas : public Component {
public:
    int sortOrder = 0;

    const glm::vec2& referenceResolution() const { return referenceResolution_; }
    /// Throws std::invalid_argument unless both sides are positive; the old value is kept then.
    void setReferenceResolution(glm::vec2 designPixels);
    float matchWidthOrHeight() const { return match_; }
    /// Clamped to 0..1.
    void setMatchWidthOrHeight(float match);
    /// One design pixel to one screen pixel whatever the screen, for what is sized in screen pixels
    /// already (the backdrops of ads, whose sizes come from the screen's density).
    bool constantPixelSize() const { return constantPixelSize_; }
    void setConstantPixelSize(bool on) { constantPixelSize_ = on; }

    const UiScreen& screen() const;
    /// Screen pixels per design pixel.
    float scaleFactor() const;
    /// The screen's size in design pixels.
    glm::vec2 size() const;
    /// Canvas space to screen pixels at the screen's current size.
    UiScreenMapping mapping() const;
    /// The frame the canvas's children are laid out in.
    UiFrame rootFrame() const;

private:
    glm::vec2 referenceResolution_{1280.0f, 720.0f};
    float match_ = 0.5f;
    bool constantPixelSize_ = false;
};

/// The canvas `object` is drawn on: its own, or the nearest above it; none when it is on no canvas.
const UiCanvas* enclosingCanvas(const SceneObject& object);

}  // namespace engine
