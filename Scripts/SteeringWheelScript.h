#pragma once

#include <glm/vec2.hpp>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/StaticValues.h"
#include "platform/ui/UiPointerTrigger.h"

namespace engine {
class UiGraphic;
class UiRect;
}  // namespace engine

/// A wheel on the HUD that one finger grabs and turns. The finger's sweep around the wheel's centre adds
/// up to the wheel angle, within +-200 degrees; released, the wheel springs back to straight at
/// `wheelReleasedSpeed` degrees per second of game time. The angle is process-wide, so a wheel left
/// turned when a scene ends starts the next scene turned and springs back from there.
///
/// Only the finger that pressed the wheel turns it; a second finger on it changes nothing. When the
/// wheel's trigger lets go (the wheel hidden while held), the wheel counts as released.
class SteeringWheelScript : public engine::Component {
public:
    /// The wheel image; the scene supplies it.
    engine::Handle<engine::UiGraphic> UI_Element;
    engine::Handle<engine::UiRect> rectT;
    /// Screen pixels (origin top-left), taken when the component starts and not recomputed.
    glm::vec2 centerPoint{0.0f};
    static inline float maximumSteeringAngle = 200.0f;
    float wheelReleasedSpeed = 200.0f;
    /// Degrees, clockwise positive.
    static inline float wheelAngle = 0.0f;
    /// The pointer's angle from straight up at the previous pointer event, 0..180 degrees.
    static inline float wheelPrevAngle = 0.0f;
    bool wheelBeingHeld = false;

    /// -1 (full left) .. 1 (full right).
    static float GetClampedValue() { return wheelAngle / maximumSteeringAngle; }
    float GetAngle() const { return wheelAngle; }

    void PressEvent(const engine::UiPointerEventData& eventData);
    void DragEvent(const engine::UiPointerEventData& eventData);
    void ReleaseEvent(const engine::UiPointerEventData& eventData);

    void Start() override;
    void Update() override;
    void OnDisable() override;
    void inspect(engine::InspectFields& out) const override;

    static void registerStatics(engine::StaticValues& statics);

private:
    float pointerAngle(glm::vec2 screenPoint) const;
    void turnTo(glm::vec2 screenPoint);

    int heldPointer_ = 0;
};
