#include "platform/render/CameraView.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

glm::mat4 CameraView::view() const {
    return glm::mat4_cast(glm::conjugate(rotation)) * glm::translate(glm::mat4(1.0f), -position);
}

glm::mat4 CameraView::projection(float aspect) const {
    return glm::perspective(glm::radians(fieldOfViewDegrees), aspect, nearPlane, farPlane);
}

std::array<glm::vec3, 8> CameraView::frustumCorners(float aspect, float nearDistance,
                                                    float farDistance) const {
    float tanHalf = std::tan(glm::radians(fieldOfViewDegrees) * 0.5f);
    std::array<glm::vec3, 8> corners;
    std::size_t i = 0;
    for (float distance : {nearDistance, farDistance})
        for (float y : {-1.0f, 1.0f})
            for (float x : {-1.0f, 1.0f}) {
                glm::vec3 local(x * tanHalf * aspect * distance, y * tanHalf * distance, -distance);
                corners[i++] = position + rotation * local;
            }
    return corners;
}

}  // namespace engine
