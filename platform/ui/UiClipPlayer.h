#pragma once

#include <glm/vec2.hpp>

#include "platform/ui/UiClip.h"

namespace engine {

class SceneObject;

/// Plays one clip at a time on one object. The resting pose (the UiRect's anchored position and scale)
/// is taken by `captureRest`; clips are applied relative to it and `restore` puts it back. An object
/// without a UiRect only gets the opacity track.
class UiClipPlayer {
public:
    explicit UiClipPlayer(SceneObject& object) : object_(object) {}

    void captureRest();
    bool restCaptured() const { return restCaptured_; }
    /// Back to the resting pose with opaque graphics; stops the clip.
    void restore();

    /// Starts from the beginning and shows the first pose now.
    void start(const UiClip& clip);
    /// Moves the clip on by `seconds`; true when it reached its end during this call.
    bool advance(double seconds);
    bool playing() const { return playing_; }

private:
    void apply(float progress) const;

    SceneObject& object_;
    UiClip clip_;
    double elapsed_ = 0.0;
    bool playing_ = false;
    bool restCaptured_ = false;
    glm::vec2 restPosition_{0.0f};
    glm::vec2 restScale_{1.0f};
};

}  // namespace engine
