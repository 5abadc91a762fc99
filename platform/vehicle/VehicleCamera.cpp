#include "platform/vehicle/VehicleCamera.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/gtc/constants.hpp>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"

namespace engine {

namespace {

constexpr float kMinOrbitPitch = -10.0f;
constexpr float kMaxOrbitPitch = 80.0f;

float blend(float rate, float seconds) {
    return 1.0f - std::exp(-rate * seconds);
}

float shortestTurn(float from, float to) {
    float d = std::fmod(to - from + 540.0f, 360.0f) - 180.0f;
    return d < -180.0f ? d + 360.0f : d;
}

}  // namespace

void VehicleCamera::setTarget(ObjectRef target) {
    target_ = target;
    snap_ = true;
}

void VehicleCamera::setMode(int mode) {
    if (mode != kThirdPerson && mode != kOrbit) {
        engine().log().warn("VehicleCamera: no camera mode " + std::to_string(mode) +
                            " (0 third person, 6 orbit)");
        return;
    }
    if (mode == kOrbit && mode_ != kOrbit) lastPointer_.clear();
    mode_ = mode;
}

float VehicleCamera::targetHeading(const SceneObject& target) const {
    glm::vec3 forward = target.transform().forward();
    if (target.transform().up().y < 0.3f || std::abs(forward.x) + std::abs(forward.z) < 1e-3f) return yaw_;
    return glm::degrees(std::atan2(-forward.x, -forward.z));
}

void VehicleCamera::orbitByDrag() {
    const Input* input = engine().find<Input>();
    if (!input) return;
    std::map<int, glm::vec2> seen;
    for (const Pointer& p : input->pointers()) {
        if (!p.down) continue;
        auto last = lastPointer_.find(p.id);
        if (last != lastPointer_.end()) {
            glm::vec2 delta = p.position - last->second;
            yaw_ -= delta.x * orbitDegreesPerPixel;
            pitch_ = std::clamp(pitch_ + delta.y * orbitDegreesPerPixel, kMinOrbitPitch, kMaxOrbitPitch);
        }
        seen[p.id] = p.position;
    }
    lastPointer_ = std::move(seen);
}

void VehicleCamera::LateUpdate() {
    SceneObject* target = target_.get();
    if (!target) return;
    float dt = static_cast<float>(engine().time().unscaledDeltaTime());
    glm::vec3 goal = target->transform().position() + glm::vec3(0, pivotHeight, 0);
    if (snap_) {
        pivot_ = goal;
        yaw_ = targetHeading(*target);
        pitch_ = chasePitchDegrees;
        snap_ = false;
    }
    pivot_ += (goal - pivot_) * blend(followRate, dt);
    if (mode_ == kOrbit) {
        orbitByDrag();
    } else {
        yaw_ += shortestTurn(yaw_, targetHeading(*target)) * blend(turnRate, dt);
        pitch_ += (chasePitchDegrees - pitch_) * blend(turnRate, dt);
    }
    yaw_ = std::fmod(yaw_, 360.0f);

    transform().setPosition(pivot_);
    transform().setRotation(yawRotation(yaw_) * glm::angleAxis(glm::radians(-pitch_), glm::vec3(1, 0, 0)));
    if (SceneObject* rig = object().child(0)) {
        rig->transform().setLocalPosition({0.0f, 0.0f, distance});
        rig->transform().setLocalRotation(glm::quat(1, 0, 0, 0));
    }
}

}  // namespace engine
