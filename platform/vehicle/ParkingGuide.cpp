#include "platform/vehicle/ParkingGuide.h"

#include <cmath>

#include <glm/trigonometric.hpp>

namespace engine {

namespace {
/// Below this the arc is drawn as the straight line it is to the eye, and the formulas stay finite.
constexpr float kStraight = 1e-5f;
}  // namespace

ParkingGuide ParkingGuide::compute(float wheelbase, float halfTrack, float rearAxle, float steerDegrees, bool reversing,
                                   float length) {
    ParkingGuide guide;
    float steer = glm::radians(steerDegrees);
    // The axle the lines start from turns about the centre level with the rear axle (a car's rear wheels
    // do not slip sideways): the rear axle on radius L/tan, the front one on L/sin.
    float curvature = wheelbase > 0.0f ? (reversing ? std::tan(steer) : std::sin(steer)) / wheelbase : 0.0f;
    guide.curvature = std::fabs(curvature) < kStraight ? 0.0f : curvature;
    glm::vec2 start(0.0f, rearAxle + (reversing ? 0.0f : wheelbase));
    float direction = reversing ? -1.0f : 1.0f;
    for (int i = 0; i < kPoints; ++i) {
        float travelled = direction * length * static_cast<float>(i) / static_cast<float>(kPoints - 1);
        glm::vec2 centre;
        float heading;  // turned to the right, radians
        if (guide.curvature == 0.0f) {
            centre = start + glm::vec2(0.0f, travelled);
            heading = 0.0f;
        } else {
            heading = guide.curvature * travelled;
            // Front axle lines keep the front wheels' angle to the vehicle's axis along the arc.
            float offset = reversing ? 0.0f : steer;
            float radius = 1.0f / guide.curvature;
            glm::vec2 pivot = start + radius * glm::vec2(std::cos(offset), -std::sin(offset));
            float angle = heading + offset;
            centre = pivot - radius * glm::vec2(std::cos(angle), -std::sin(angle));
        }
        float across = heading + (reversing || guide.curvature == 0.0f ? 0.0f : steer);
        glm::vec2 rightward(std::cos(across), -std::sin(across));
        guide.left[i] = centre - halfTrack * rightward;
        guide.right[i] = centre + halfTrack * rightward;
    }
    return guide;
}

}  // namespace engine
