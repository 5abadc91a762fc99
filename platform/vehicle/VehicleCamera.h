#pragma once

#include <cstdint>
#include <map>
#include <optional>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"

namespace engine {

/// The kit's player camera. Its object is a pivot that follows the target; its first child is the camera
/// rig (the object with the Camera), kept `distance` behind the pivot and looking at it. Modes:
/// - 0, third person: behind and above the target, turning with the target's heading (held while the
///   target is upside down, so a loop is watched from behind);
/// - 6, orbit: around the target, turned by dragging a pointer that went down on no UI element (a
///   finger on a pedal or the wheel never turns it); entered, it first swings round to look at the
///   target's front three-quarter from higher up, so the change shows at once; a drag takes over from the
///   swing, and without one the angle stays.
/// The rig keeps a clear line to the target: where solid geometry stands between them it is pulled in
/// in front of it at once, and eases back out once the way is clear, so it never looks from inside a
/// wall or a loop's deck. Nor from inside the target's own body (its pivot is inside it): where the way
/// back is stopped before the body is left, as with a car fallen against a wall, it looks from higher up. The pivot stands above the target along the target's own up, so upside down
/// in a loop it stays on the inside. Following is smoothed by rates per second of real time, the same at
/// any frame rate; a new target is joined at once. `setMode` and `setTarget` are bound by name.
class VehicleCamera : public Component {
public:
    VehicleCamera();

    static constexpr int kThirdPerson = 0;
    static constexpr int kOrbit = 6;

    float distance = 6.5f;            ///< metres from the pivot to the rig
    float pivotHeight = 1.2f;         ///< metres above the target's origin
    float chasePitchDegrees = 12.0f;  ///< looking down on the target
    float followRate = 8.0f;          ///< position, per second
    float turnRate = 4.0f;            ///< heading, per second
    float orbitDegreesPerPixel = 0.3f;
    float orbitSwingDegrees = 145.0f;  ///< turned from the chase view on entering the orbit
    float orbitPitchDegrees = 24.0f;   ///< looking down on the target once swung
    float clearance = 0.35f;   ///< metres kept between the rig and geometry in the way
    float pullOutRate = 3.0f;  ///< per second, easing back out once the way is clear

    void setTarget(ObjectRef target);
    ObjectRef target() const { return target_; }
    /// kThirdPerson or kOrbit; other values are refused with a warning.
    void setMode(int mode);
    int mode() const { return mode_; }
    /// Heading of the view in degrees about +Y (0 looks along -Z).
    float yawDegrees() const { return yaw_; }
    /// Metres from the target's point to the rig now; shorter than usual while something is in the way.
    float currentDistance() const { return current_; }

    /// A box on the screen, as fractions of it from its top-left corner (x right, y down).
    struct Framing {
        glm::vec2 min{0.0f}, max{0.0f};
    };
    /// Where the target's body stands on the screen in the chase view at rest (right behind it at the
    /// usual distance and pitch), for a screen `aspect` wide to its height and a vertical field of view;
    /// none without a target with a body.
    std::optional<Framing> chaseFraming(float aspect, float fieldOfViewDegrees) const;

    void LateUpdate() override;

private:
    float targetHeading(const SceneObject& target) const;
    void orbitByDrag();
    /// How far along `back` from `from`, up to `length`, the rig may stand before solid geometry other
    /// than the target's own body.
    float clearDistance(glm::vec3 from, glm::vec3 back, float length, const SceneObject& target) const;
    /// How far along `back` from `goal` the eye may stand and still see the body's middle too.
    float clearLine(glm::vec3 goal, glm::vec3 back, float length, const SceneObject& target) const;
    /// clearLine for the view, kept while neither the view nor the world has changed.
    float clearView(glm::vec3 goal, glm::vec3 back, float length, const SceneObject& target);
    /// A view line from the pivot: its direction, how far it is clear, and the least distance along it that
    /// is outside the target's own body.
    struct Line {
        glm::vec3 back{0.0f};
        float clear = 0.0f;
        float least = 0.0f;
    };
    /// The line `back` if the eye can stand on it outside the target's body before geometry stops it, or
    /// else the same line raised, step by step, towards looking down on the target from above.
    Line outOfBody(glm::vec3 goal, glm::vec3 back, float clear, float length, const SceneObject& target) const;

    /// The last view's ray casts, kept while neither the view nor the world has changed (paused, say).
    struct ClearView {
        glm::vec3 goal{0.0f}, back{0.0f}, middle{0.0f};
        float length = -1.0f;
        std::uint64_t shapeVersion = 0;
        float clear = 0.0f;
    };
    ClearView lastView_;

    ObjectRef target_;
    int mode_ = kThirdPerson;
    bool snap_ = true;
    glm::vec3 pivot_{0.0f};
    float yaw_ = 0.0f;
    float pitch_ = 12.0f;
    float current_ = 6.5f;
    glm::vec3 up_{0.0f, 1.0f, 0.0f};
    std::map<int, glm::vec2> lastPointer_;
    /// Where the orbit's swing is heading; none once it has been dragged.
    std::optional<glm::vec2> swingTo_;
};

}  // namespace engine
