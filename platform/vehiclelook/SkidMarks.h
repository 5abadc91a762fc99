#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"

namespace engine {

/// Dark tyre marks laid behind the rear wheels of its object's vehicle while they slide (the
/// handbrake pulled or the tail stepping out), fading away by narrowing to nothing over `lifeSeconds`.
/// A fixed pool of strips, made once on the first drawn frame, is reused oldest first: skidding never
/// allocates. Nothing is laid while the frames are not drawn (framesAreDrawn).
class SkidMarks : public Component {
public:
    static constexpr int kStrips = 96;
    float lifeSeconds = 6.0f;
    float slideSpeed = 2.5f;  ///< m/s sideways at which the tyres are sliding

    void Update() override;

    /// Strips on show now (tests, the console).
    int marksShown() const;

private:
    struct Strip {
        ObjectRef object;
        float age = 1e9f;
        float width = 0.0f;
    };
    void makePool();

    std::vector<Strip> strips_;
    std::vector<glm::vec3> lastContact_;
    std::vector<bool> wasSliding_;
    int next_ = 0;
};

}  // namespace engine
