/*
 * Draws two chains of flat strips on the ground that show where the vehicle would roll at its
 * present steering angle. The chosen-vehicle event supplies the vehicle, whose wheel settings are
 * measured once into wheelbase, half track and rear axle. LateUpdate passes these with the live
 * steering angle to ParkingGuide, then lays the strips along the points it returns. The strips are
 * children of this object, so moving it to the vehicle leaves only local coordinates to set for
 * each strip. Speed, the approach flag and the level-end flag decide whether the strips are
 * active.
 */
#include "Scripts/ParkingGuideLines.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Scripts/EventManager.h"
#include "platform/core/Transform.h"
#include "platform/render/MeshRenderer.h"
#include "platform/vehicle/VehicleController.h"

#include <glm/gtc/quaternion.hpp>

namespace {
const engine::Material kNear{{0.90f, 0.62f, 0.0f, 1.0f}, glm::vec3(0.0f), true};
const engine::Material kFar{{0.34f, 0.71f, 0.91f, 1.0f}, glm::vec3(0.0f), true};
constexpr float kStripWidth = 0.08f;
constexpr float kStripHeight = 0.01f;
/// Above the ground so that the asphalt never hides them.
constexpr float kLift = 0.03f;
}  // namespace

void ParkingGuideLines::OnEnable() {
    EventManager::SwitchVehicleControlsEvent.subscribe(this, &ParkingGuideLines::vehicleChosen);
    EventManager::ParkingBarActiveEvent.subscribe(this, &ParkingGuideLines::approach);
    EventManager::GameCompleteEvent.subscribe(this, &ParkingGuideLines::ended);
    EventManager::GameFailEvent.subscribe(this, &ParkingGuideLines::ended);
    EventManager::GameTimeUpEvent.subscribe(this, &ParkingGuideLines::ended);
}

// Mirrors OnEnable line for line; a subscription added there needs its counterpart here.
void ParkingGuideLines::OnDisable() {
    EventManager::SwitchVehicleControlsEvent.unsubscribe(this, &ParkingGuideLines::vehicleChosen);
    EventManager::ParkingBarActiveEvent.unsubscribe(this, &ParkingGuideLines::approach);
    EventManager::GameCompleteEvent.unsubscribe(this, &ParkingGuideLines::ended);
    EventManager::GameFailEvent.unsubscribe(this, &ParkingGuideLines::ended);
    EventManager::GameTimeUpEvent.unsubscribe(this, &ParkingGuideLines::ended);
}

void ParkingGuideLines::Start() {
    for (int side = 0; side < 2; ++side) {
        auto& strips = side == 0 ? left_ : right_;
        for (int i = 0; i < kStrips; ++i) {
            engine::SceneObject& strip = object().createChild((side == 0 ? "Left" : "Right") + std::to_string(i));
            // Integer division: the first third of the strips counts as near.
            const engine::Material& look = i < kStrips / 3 ? kNear : kFar;
            // The box is 1 long in z, so the z scale that place() sets is the strip's length
            // itself.
            strip.addComponent<engine::MeshRenderer>(
                     engine::MeshDesc{engine::MeshShape::Box, {kStripWidth, kStripHeight, 1.0f}}, look)
                .castShadows = false;
            strips[static_cast<std::size_t>(i)] = &strip;
        }
    }
    // shown_ starts out true so that this first call is not skipped as "no change" and really
    // hides the new strips.
    show(false);
}

void ParkingGuideLines::vehicleChosen(engine::ObjectRef vehicle) {
    vehicle_ = vehicle;
    controller_ = vehicle ? vehicle->getComponent<engine::VehicleController>() : nullptr;
    if (!controller_) return;
    // The axles from the wheels: the steered ones are the front.
    const engine::VehicleSettings& settings = controller_->settings();
    float front = 0.0f, rear = 0.0f, lowest = 0.0f;
    int fronts = 0, rears = 0;
    halfTrack_ = 0.0f;
    for (const engine::WheelSettings& w : settings.wheels) {
        // Forward is -z: a wheel at z = -1.4 lies 1.4 ahead of the vehicle's origin.
        float along = -w.position.z;
        (w.steered ? front : rear) += along;
        ++(w.steered ? fronts : rears);
        halfTrack_ = std::max(halfTrack_, std::fabs(w.position.x));
        lowest = std::min(lowest, w.position.y);
    }
    // Without a wheel on both axles there is no wheelbase, and the averages below would divide by
    // zero.
    if (fronts == 0 || rears == 0) return;
    rearAxle_ = rear / static_cast<float>(rears);
    // With the front wheels 1.4 ahead and the rear ones 1.2 behind, rearAxle_ is -1.2 and
    // wheelbase_ is 1.4 - (-1.2) = 2.6.
    wheelbase_ = front / static_cast<float>(fronts) - rearAxle_;
    // Serves while the controller has no wheel visuals; otherwise LateUpdate replaces it each time
    // the lines are drawn.
    ground_ = lowest - settings.wheelRadius + kLift;
}

void ParkingGuideLines::LateUpdate() {
    // Nothing in this class clears over_, so once the level has ended the lines stay hidden.
    if (over_ || !controller_ || !vehicle_ || wheelbase_ <= 0.0f) {
        show(false);
        return;
    }
    // Standing still or creeping back at up to 0.2 m/s does not count as reversing; in the
    // approach area such a vehicle gets the front lines.
    bool reversing = controller_->forwardSpeed() < -kReversingSpeed;
    if (!reversing && !inApproach_) {
        show(false);
        return;
    }
    guide_ = engine::ParkingGuide::compute(wheelbase_, halfTrack_, rearAxle_, controller_->steerDegrees(), reversing,
                                           kLength);
    // On the level ground the tyres stand on, wherever the model holds its wheels and however the
    // body pitches on its springs: turned with the vehicle's heading only, as high as the lowest tyre.
    const engine::Transform& body = vehicle_->transform();
    float wheelCentre = 0.0f;
    bool found = false;
    for (const engine::ObjectRef& wheel : controller_->wheelVisuals)
        if (wheel) {
            // Relative to the body's origin, because this object is placed there and is turned
            // about the vertical only.
            float y = wheel->transform().position().y - body.position().y;
            wheelCentre = found ? std::min(wheelCentre, y) : y;
            found = true;
        }
    // A lowest wheel centre 0.40 above the origin with a radius of 0.35 puts the strips at 0.40 -
    // 0.35 + 0.03 = 0.08.
    if (found) ground_ = wheelCentre - controller_->settings().wheelRadius + kLift;
    glm::vec3 heading = body.rotation() * glm::vec3(0.0f, 0.0f, -1.0f);
    heading.y = 0.0f;
    engine::Transform& at = transform();
    at.setPosition(body.position());
    // A vehicle pointing straight up or down leaves almost no level heading, which cannot be
    // normalized, so the body's own rotation is used.
    at.setRotation(glm::length(heading) > 1e-3f ? glm::quatLookAt(glm::normalize(heading), glm::vec3(0, 1, 0))
                                                 : body.rotation());
    place(guide_.left, left_);
    place(guide_.right, right_);
    show(true);
}

void ParkingGuideLines::place(const engine::ParkingGuide::Line& line,
                              const std::array<engine::ObjectRef, kStrips>& strips) {
    // A line has one point more than there are strips, so index i + 1 stays inside it.
    for (int i = 0; i < kStrips; ++i) {
        const glm::vec2 a = line[static_cast<std::size_t>(i)];
        const glm::vec2 b = line[static_cast<std::size_t>(i) + 1];
        const glm::vec2 mid = (a + b) * 0.5f;
        const glm::vec2 d = b - a;
        engine::Transform& t = strips[static_cast<std::size_t>(i)]->transform();
        // Ground x right, y forward is the object's x and -z; a strip runs along its own z.
        t.setLocalPosition({mid.x, ground_, -mid.y});
        // A segment to the right, d = (1, 0), gives 90 degrees and turns z onto x. Straight ahead
        // gives a half turn, which looks the same on a box.
        t.setLocalRotation(glm::angleAxis(std::atan2(d.x, -d.y), glm::vec3(0, 1, 0)));
        // The extra 0.02 lets each strip reach 0.01 past both its points, which covers the joints
        // where the line bends.
        t.setLocalScale({1.0f, 1.0f, std::max(0.01f, glm::length(d) + 0.02f)});
    }
}

void ParkingGuideLines::show(bool visible) {
    if (visible == shown_) return;
    shown_ = visible;
    for (auto* strips : {&left_, &right_})
        for (engine::ObjectRef& s : *strips)
            if (s) s->setActive(visible);
}

void ParkingGuideLines::inspect(engine::InspectFields& out) const {
    out.emplace_back("shown", shown_ ? "1" : "0");
    // guide_ keeps the last computed lines while hidden, so 0 is reported then instead of a stale
    // curvature.
    out.emplace_back("curvature", std::to_string(shown_ ? guide_.curvature : 0.0f));
}
