#pragma once

#include <optional>
#include <string>

#include <glm/vec2.hpp>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace engine {

class SceneObject;
class UiPointerTrigger;
class UiRect;

/// A steering wheel on a touch screen. A finger on it turns it by the angle the finger sweeps around the
/// wheel's centre, adding up every move, so a thumb can wind it past half a turn hand over hand; the
/// wheel stops at `kMaxDegrees` either way, and turning back moves it again at once. Let go, it returns
/// to the centre at `kReturnDegreesPerSecond` of real time, so slow motion never leaves it hanging.
///
/// The value is the angle over the lock, -1..1: clockwise on screen steers right and reads positive.
/// The UiRect on its object shows the angle; keep the pivot at the centre so it turns in place.
class OnScreenSteeringWheel : public Component {
public:
    /// 450 degrees lock to lock: a road car's wheel is about three times that, but a thumb on glass
    /// reaches full lock in one comfortable wind.
    static constexpr float kMaxDegrees = 225.0f;
    static constexpr float kReturnDegreesPerSecond = 600.0f;
    /// A press this close to the centre (a share of the radius) has no usable direction.
    static constexpr float kDeadZone = 0.15f;

    /// A round wheel `diameter` design pixels across, under `parent`: rim, spokes, hub and a top mark,
    /// on a translucent disc that takes the touches. The caller places its UiRect.
    static OnScreenSteeringWheel& build(SceneObject& parent, std::string name, float diameter);

    /// Degrees, clockwise on screen positive.
    float angle() const { return angle_; }
    /// -1 (full left) .. 1 (full right).
    float value() const { return angle_ / kMaxDegrees; }
    bool held() const;

    void Update() override;
    void OnDisable() override;
    void inspect(InspectFields& out) const override;

private:
    void grab(glm::vec2 screenPoint);
    void drag(glm::vec2 screenPoint);
    /// Where a screen point lies around the centre, degrees clockwise on screen; none inside the dead zone.
    std::optional<float> bearingOf(glm::vec2 screenPoint) const;
    void show();

    Handle<UiRect> rect_;
    Handle<UiPointerTrigger> trigger_;
    float angle_ = 0.0f;
    std::optional<float> lastBearing_;
};

}  // namespace engine
