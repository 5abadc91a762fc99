/*
 * Builds the view and projection matrices from a camera's copied pose and lens.
 */
#include "platform/render/CameraView.h"

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

glm::mat4 CameraView::view() const {
    // Inverts the camera's placement: move first, then turn back. The conjugate is the inverse
    // only for a unit quaternion.
    return glm::mat4_cast(glm::conjugate(rotation)) * glm::translate(glm::mat4(1.0f), -position);
}

glm::mat4 CameraView::projection(float aspect) const {
    return glm::perspective(glm::radians(fieldOfViewDegrees), aspect, nearPlane, farPlane);
}

}  // namespace engine
