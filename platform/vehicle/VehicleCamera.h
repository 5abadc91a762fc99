#pragma once

#include <map>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"

namespace engine {

/// The kit's player camera. Its object is a pivot that follows the target; its first child is the camera
/// rig (the object with the Camera), kept `distance` behind the pivot and looking at it. Modes:
/// - 0, third person: behind and above the target, turning with the target's heading (held while the
///   target is upside down, so a loop is watched from behind);
/// - 6, orbit: around the target, turned by dragging a pointer; without a drag the angle stays.
/// Following is smoothed by rates per second of real time, the same at any frame rate; a new target is
/// joined at once.
class VehicleCamera : public Component {
public:
    static constexpr int kThirdPerson = 0;
    static constexpr int kOrbit = 6;

    float distance = 6.5f;            ///< metres from the pivot to the rig
    float pivotHeight = 1.2f;         ///< metres above the target's origin
    float chasePitchDegrees = 12.0f;  ///< looking down on the target
    float followRate = 8.0f;          ///< position, per second
    float turnRate = 4.0f;            ///< heading, per second
    float orbitDegreesPerPixel = 0.3f;

    void setTarget(ObjectRef target);
    ObjectRef target() const { return target_; }
    /// kThirdPerson or kOrbit; other values are refused with a warning.
    void setMode(int mode);
    int mode() const { return mode_; }
    /// Heading of the view in degrees about +Y (0 looks along -Z).
    float yawDegrees() const { return yaw_; }

    void LateUpdate() override;

private:
    float targetHeading(const SceneObject& target) const;
    void orbitByDrag();

    ObjectRef target_;
    int mode_ = kThirdPerson;
    bool snap_ = true;
    glm::vec3 pivot_{0.0f};
    float yaw_ = 0.0f;
    float pitch_ = 12.0f;
    std::map<int, glm::vec2> lastPointer_;
};

}  // namespace engine
