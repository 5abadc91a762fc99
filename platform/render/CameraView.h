#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace engine {

/// Where the drawing camera stands and what it sees, copied out of the scene for one frame.
struct CameraView {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    float fieldOfViewDegrees = 60.0f;
    float nearPlane = 0.1f;
    float farPlane = 2000.0f;

    glm::mat4 view() const;
    glm::mat4 projection(float aspect) const;
};

}  // namespace engine
