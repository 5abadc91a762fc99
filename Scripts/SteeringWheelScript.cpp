#include "Scripts/SteeringWheelScript.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TextFormat.h"
#include "platform/ui/UiGraphic.h"
#include "platform/ui/UiRect.h"

namespace {

constexpr float kDeadZonePixels = 20.0f;
constexpr float kDegreesPerRadian = 57.29578f;
// Anything smaller is straight ahead already; tiny leftovers of the spring-back must not keep it moving.
constexpr float kStraight = 8.0f * std::numeric_limits<float>::denorm_min();

}  // namespace

void SteeringWheelScript::Start() {
    engine::SceneObject& wheel = UI_Element->object();
    rectT = wheel.getComponent<engine::UiRect>();
    auto* trigger = wheel.getComponent<engine::UiPointerTrigger>();
    if (!trigger) trigger = &wheel.addComponent<engine::UiPointerTrigger>();

    engine::Handle<SteeringWheelScript> self(this);
    engine::Handle<engine::UiPointerTrigger> source(trigger);
    auto forward = [self, source](void (SteeringWheelScript::*handler)(const engine::UiPointerEventData&)) {
        return [self, source, handler](glm::vec2 position) {
            if (self && source) ((*self).*handler)({source->reportingPointer(), position});
        };
    };
    trigger->onPress.listen(forward(&SteeringWheelScript::PressEvent));
    trigger->onDrag.listen(forward(&SteeringWheelScript::DragEvent));
    trigger->onRelease.listen(forward(&SteeringWheelScript::ReleaseEvent));

    // The midpoint of two opposite corners is the centre however the wheel is turned just now.
    std::array<glm::vec2, 4> corners = rectT->placement().value().screenCorners();
    centerPoint = {corners[0].x + (corners[2].x - corners[0].x) * 0.5f,
                   corners[2].y - (corners[2].y - corners[0].y) * 0.5f};
}

float SteeringWheelScript::pointerAngle(glm::vec2 screenPoint) const {
    // Screen y grows downwards; the angle is measured from straight up on screen.
    glm::vec2 d{screenPoint.x - centerPoint.x, centerPoint.y - screenPoint.y};
    float length = glm::length(d);
    if (length < 1e-15f) return 0.0f;
    return std::acos(std::clamp(d.y / length, -1.0f, 1.0f)) * kDegreesPerRadian;
}

void SteeringWheelScript::PressEvent(const engine::UiPointerEventData& eventData) {
    if (wheelBeingHeld) return;  // another finger has it
    wheelBeingHeld = true;
    heldPointer_ = eventData.pointerId;
    wheelPrevAngle = pointerAngle(eventData.position);
}

void SteeringWheelScript::DragEvent(const engine::UiPointerEventData& eventData) {
    if (!wheelBeingHeld || eventData.pointerId != heldPointer_) return;
    turnTo(eventData.position);
}

void SteeringWheelScript::ReleaseEvent(const engine::UiPointerEventData& eventData) {
    if (!wheelBeingHeld || eventData.pointerId != heldPointer_) return;
    turnTo(eventData.position);
    wheelBeingHeld = false;
}

void SteeringWheelScript::turnTo(glm::vec2 screenPoint) {
    float angle = pointerAngle(screenPoint);
    // On the right half a clockwise sweep raises the angle from straight up, on the left half it lowers
    // it; near the centre the direction is noise, but the reference still moves on.
    if (glm::length(screenPoint - centerPoint) > kDeadZonePixels) {
        float swept = angle - wheelPrevAngle;
        wheelAngle += screenPoint.x > centerPoint.x ? swept : -swept;
    }
    wheelAngle = std::clamp(wheelAngle, -maximumSteeringAngle, maximumSteeringAngle);
    wheelPrevAngle = angle;
}

void SteeringWheelScript::Update() {
    if (!wheelBeingHeld && std::fabs(wheelAngle) >= kStraight) {
        float step = wheelReleasedSpeed * static_cast<float>(engine().time().deltaTime());
        if (std::fabs(step) > std::fabs(wheelAngle))
            wheelAngle = 0.0f;
        else
            wheelAngle += wheelAngle > 0.0f ? -step : step;
    }
    // UiRect turns counter-clockwise for positive degrees; the wheel's angle is clockwise.
    if (rectT) rectT->localRotation = -wheelAngle;
}

void SteeringWheelScript::OnDisable() {
    // A wheel nobody can see is not being held.
    wheelBeingHeld = false;
}

void SteeringWheelScript::inspect(engine::InspectFields& out) const {
    out.emplace_back("angle", engine::fixedDecimals(wheelAngle, 1));
    out.emplace_back("held", wheelBeingHeld ? "1" : "0");
}

void SteeringWheelScript::registerStatics(engine::StaticValues& statics) {
    statics.add("SteeringWheelScript.wheelAngle", [] { return engine::fixedDecimals(wheelAngle, 2); });
}
