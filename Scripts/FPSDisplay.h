#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace engine {
class UiText;
}

/// A frame-rate read-out: the frame time smoothed over about ten frames, in milliseconds and frames per
/// second ("16.7 ms (60 fps)"). It follows the scaled frame time, so while the game is paused the
/// smoothed time decays and the figure grows; with no frame time at all it reads 0 fps.
class FPSDisplay : public engine::Component {
public:
    float deltaTime = 0.0f;
    float msec = 0.0f;
    float fps = 0.0f;
    /// The scene supplies it.
    engine::Handle<engine::UiText> text;

    void Update() override;

private:
    // The figures last written out: once the smoothing settles they stay, and so does the text.
    float shownMsec_ = -1.0f;
    float shownFps_ = -1.0f;
    const engine::UiText* shownOn_ = nullptr;
};
