/*
 * Turns a target's motion into a camera pose once per frame. LateUpdate eases a pivot, yaw and
 * pitch towards the target, then places the object's first child, the rig, on a line running back
 * from the point it looks at. That line passes through two stages: ray casts shorten it where the
 * world blocks it, then outOfBody swings it elsewhere if the eye would end up inside the target's
 * own body. setTarget and setMode only leave state behind for the next LateUpdate to act on.
 */
#include "platform/vehicle/VehicleCamera.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/ui/UiEventSystem.h"

namespace engine {

namespace {

// Degrees, applied to dragging only. The upper end stays short of 90, where the look-at's world up
// would run along the view.
constexpr float kMinOrbitPitch = -10.0f;
constexpr float kMaxOrbitPitch = 80.0f;

float blend(float rate, float seconds) {
    return 1.0f - std::exp(-rate * seconds);
}

// From 350 to 10 gives 200 - 180 = 20, not -340. fmod keeps the sign of its input, so a difference
// below -540 lands under -180 and needs the extra turn added.
float shortestTurn(float from, float to) {
    float d = std::fmod(to - from + 540.0f, 360.0f) - 180.0f;
    return d < -180.0f ? d + 360.0f : d;
}

}  // namespace

VehicleCamera::VehicleCamera() {
    bind("setMode", &VehicleCamera::setMode);
    bind("setTarget", &VehicleCamera::setTarget);
}

void VehicleCamera::setTarget(ObjectRef target) {
    target_ = target;
    // The next LateUpdate jumps to the new target instead of gliding across the world to it.
    snap_ = true;
    lastView_ = {};  // looked through another body
}

void VehicleCamera::setMode(int mode) {
    if (mode != kThirdPerson && mode != kOrbit) {
        engine().log().warn("VehicleCamera: no camera mode " + std::to_string(mode) +
                            " (0 third person, 6 orbit)");
        return;
    }
    // Asking for orbit while already in it must not restart the swing. Old pointer positions are
    // dropped, or the first drag would jump by all the movement since they were recorded.
    if (mode == kOrbit && mode_ != kOrbit) {
        lastPointer_.clear();
        swingTo_ = glm::vec2(yaw_ + orbitSwingDegrees, orbitPitchDegrees);
    }
    mode_ = mode;
}

// Yaw in degrees, 0 when the target looks along -Z and 90 along -X. Tipped more than about 72
// degrees, or pointing straight up or down, it has no dependable heading; returning the current
// yaw makes the turn zero, so the camera holds still.
float VehicleCamera::targetHeading(const SceneObject& target) const {
    glm::vec3 forward = target.transform().forward();
    if (target.transform().up().y < 0.3f || std::abs(forward.x) + std::abs(forward.z) < 1e-3f) return yaw_;
    return glm::degrees(std::atan2(-forward.x, -forward.z));
}

void VehicleCamera::orbitByDrag() {
    const Input* input = engine().find<Input>();
    if (!input) return;
    const UiEventSystem* ui = engine().find<UiEventSystem>();
    std::map<int, glm::vec2> seen;
    for (const Pointer& p : input->pointers()) {
        if (!p.down || (ui && !ui->pressedOutsideUi(p.id))) continue;
        auto last = lastPointer_.find(p.id);
        if (last != lastPointer_.end()) {
            glm::vec2 delta = p.position - last->second;
            // The first real movement ends the automatic swing, so it does not pull against the
            // player's finger.
            if (delta != glm::vec2(0.0f)) swingTo_.reset();
            yaw_ -= delta.x * orbitDegreesPerPixel;
            pitch_ = std::clamp(pitch_ + delta.y * orbitDegreesPerPixel, kMinOrbitPitch, kMaxOrbitPitch);
        }
        seen[p.id] = p.position;
    }
    // Replacing the whole map forgets lifted pointers, so an id that is used again starts without
    // a jump. A new pointer turns the view from its second frame on.
    lastPointer_ = std::move(seen);
}

// How far the eye can go along the unit vector `back`, from 0 to `length`. The ray reaches
// `clearance` further, so a wall just behind the eye counts too: with length 5 and clearance 0.3,
// a hit at 5.2 gives 4.9.
float VehicleCamera::clearDistance(glm::vec3 from, glm::vec3 back, float length,
                                   const SceneObject& target) const {
    const PhysicsWorld* physics = engine().find<PhysicsWorld>();
    if (!physics) return length;
    // The target's own body is looked through: a ray from inside its cabin would meet its shell first.
    std::optional<RaycastHit> hit =
        physics->raycast(from, back, length + clearance, target.getComponent<RigidBody>());
    return hit ? std::max(0.0f, hit->distance - clearance) : length;
}

float VehicleCamera::clearLine(glm::vec3 goal, glm::vec3 back, float length, const SceneObject& target) const {
    float clear = clearDistance(goal, back, length, target);
    const RigidBody* body = target.getComponent<RigidBody>();
    if (!body) return clear;
    // The body's middle must stay in view as well: the pivot's point above it swings wide in a loop.
    glm::vec3 middle = target.transform().transformPoint(body->centerOfMass());
    // Pulled in towards the pivot, the eye comes closer to the middle too; a few rounds settle it.
    for (int round = 0; round < 4; ++round) {
        glm::vec3 toEye = goal + back * std::min(clear, length) - middle;
        float span = glm::length(toEye);
        if (span <= 1e-3f) break;
        float seen = clearDistance(middle, toEye / span, span, target);
        if (seen >= span) break;
        // Shortens by the share of the middle's line that is free: clear 6, span 5 and seen 4 give
        // 4.8. The distance can only shrink from round to round.
        clear = std::min(clear, clear * seen / span);
    }
    return clear;
}

// Remembers the last clearLine result, so a view at rest casts no rays here. The comparison is
// exact and leaves out which target was asked about, which is why setTarget must empty it.
float VehicleCamera::clearView(glm::vec3 goal, glm::vec3 back, float length, const SceneObject& target) {
    const RigidBody* body = target.getComponent<RigidBody>();
    glm::vec3 middle = body ? target.transform().transformPoint(body->centerOfMass()) : goal;
    const PhysicsWorld* physics = engine().find<PhysicsWorld>();
    std::uint64_t shapes = physics ? physics->shapeVersion() : 0;
    const ClearView& last = lastView_;
    if (last.goal == goal && last.back == back && last.length == length && last.middle == middle &&
        last.shapeVersion == shapes)
        return last.clear;
    float clear = clearLine(goal, back, length, target);
    lastView_ = {goal, back, middle, length, shapes, clear};
    return clear;
}

// Picks a direction whose eye lies outside the body's box. The result holds the direction, the
// free distance along it, and the least distance the eye must keep to stay out of the body, 0 when
// that does not matter.
VehicleCamera::Line VehicleCamera::outOfBody(glm::vec3 goal, glm::vec3 back, float clear, float length,
                                             const SceneObject& target) const {
    const RigidBody* body = target.getComponent<RigidBody>();
    std::optional<RigidBody::LocalBox> box = body ? body->localBounds() : std::nullopt;
    if (!box) return {back, clear, 0.0f};
    // In the body's frame, a little widened: its shell and mirrors stand a little proud of its colliders.
    constexpr float kShell = 0.15f;
    glm::quat toLocal = glm::inverse(target.transform().rotation());
    glm::vec3 from = toLocal * (goal - target.transform().position());
    glm::vec3 low = box->min - glm::vec3(kShell), high = box->max + glm::vec3(kShell);
    // Where along `way` the line is inside the body, as (enter, leave); leave < enter when it never is.
    auto inside = [&](glm::vec3 way) {
        glm::vec3 d = toLocal * way;
        // Starting `enter` at 0 ignores whatever lies behind the start. `way` has unit length, so
        // both results are distances: from 0.65 below the widened roof, straight up leaves at
        // 0.65.
        float enter = 0.0f, leave = std::numeric_limits<float>::max();
        for (int axis = 0; axis < 3; ++axis) {
            if (std::abs(d[axis]) < 1e-6f) {
                // Parallel to this pair of faces and outside them, the line can never enter; -1
                // stays below `enter` through the remaining axes.
                if (from[axis] < low[axis] || from[axis] > high[axis]) leave = -1.0f;
                continue;
            }
            float a = (low[axis] - from[axis]) / d[axis], b = (high[axis] - from[axis]) / d[axis];
            enter = std::max(enter, std::min(a, b));
            leave = std::min(leave, std::max(a, b));
        }
        return glm::vec2(enter, leave);
    };
    // Room to see the body whole, not just the patch of roof next to the lens.
    const float room = 0.5f * length;
    glm::vec3 level{back.x, 0.0f, back.z};
    level = glm::length(level) > 1e-3f ? glm::normalize(level) : glm::vec3(0.0f, 0.0f, 1.0f);
    float elevation = glm::degrees(std::asin(std::clamp(back.y, -1.0f, 1.0f)));
    // Higher first, then round to the sides and the front, then from overhead: short of straight down,
    // where the rig's look-at would have no up to turn by.
    struct Turn {
        float yaw, rise;
    };
    static constexpr Turn kTurns[] = {{0, 15},   {0, 30},   {0, 45},   {60, 20},  {-60, 20}, {120, 20},
                                      {-120, 20}, {180, 20}, {60, 40}, {-60, 40}, {180, 40}, {0, 80}};
    std::optional<Line> best;
    glm::vec3 way = back;
    float free = clear;
    // The first pass tests the line as given; each later one tests the turn chosen at the end of
    // the pass before. A turn costs a clearLine of up to five ray casts, so the first good enough
    // direction wins.
    for (std::size_t next = 0;; ++next) {
        glm::vec2 span = inside(way);
        bool crosses = span.y >= span.x;
        // Missing the body, or being stopped by the world before reaching it, leaves the eye
        // outside already.
        if (!crosses || free <= span.x) return {way, free, 0.0f};
        if (free >= span.y + room) return {way, free, span.y};
        // Past the body but cramped: keep the direction with the most space behind it in case no
        // turn offers full room.
        if (free >= span.y && (!best || free - span.y > best->clear - best->least)) best = Line{way, free, span.y};
        if (next == std::size(kTurns)) {
            if (best) return *best;
            // Shut in on every side (under a deck, say): outside the body is what matters most.
            return {way, span.y, span.y};
        }
        const Turn& turn = kTurns[next];
        // Rises add to the line's own elevation, capped at 80 degrees: from 20, a rise of 45 gives
        // 65. The final entry means 80 itself, not an addition.
        float e = glm::radians(turn.yaw == 0.0f && turn.rise >= 80.0f ? 80.0f
                                                                        : std::min(elevation + turn.rise, 80.0f));
        glm::vec3 side = glm::angleAxis(glm::radians(turn.yaw), glm::vec3(0, 1, 0)) * level;
        way = side * std::cos(e) + glm::vec3(0.0f, std::sin(e), 0.0f);
        free = clearLine(goal, way, length, target);
    }
}

// Where the body's box falls on screen in the settled chase view, as fractions from the top left
// corner. Lag and obstacles are left out, and values may lie outside 0..1. The field of view is
// the vertical one; aspect is width over height.
std::optional<VehicleCamera::Framing> VehicleCamera::chaseFraming(float aspect, float fieldOfViewDegrees) const {
    const SceneObject* target = target_.get();
    const RigidBody* body = target ? target->getComponent<RigidBody>() : nullptr;
    std::optional<RigidBody::LocalBox> box = body ? body->localBounds() : std::nullopt;
    if (!box) return std::nullopt;
    // In the target's own frame, which looks along -Z: the rig behind it, looking at the pivot.
    glm::vec3 pivot{0.0f, pivotHeight, 0.0f};
    float pitch = glm::radians(chasePitchDegrees);
    glm::vec3 eye = pivot + glm::vec3(0.0f, std::sin(pitch), std::cos(pitch)) * distance;
    glm::quat toView = glm::inverse(glm::quatLookAt(glm::normalize(pivot - eye), glm::vec3(0, 1, 0)));
    float tanHalf = std::tan(glm::radians(fieldOfViewDegrees) * 0.5f);
    Framing framing{glm::vec2(std::numeric_limits<float>::max()), glm::vec2(std::numeric_limits<float>::lowest())};
    for (int corner = 0; corner < 8; ++corner) {
        // The three bits of `corner` choose min or max per axis: 5 takes max x, min y and max z.
        glm::vec3 point{corner & 1 ? box->max.x : box->min.x, corner & 2 ? box->max.y : box->min.y,
                        corner & 4 ? box->max.z : box->min.z};
        glm::vec3 v = toView * (point - eye);
        if (v.z > -1e-3f) return std::nullopt;  // the body reaches behind the lens
        glm::vec2 ndc{v.x / (-v.z * tanHalf * aspect), v.y / (-v.z * tanHalf)};
        glm::vec2 onScreen{(ndc.x + 1.0f) * 0.5f, (1.0f - ndc.y) * 0.5f};
        framing.min = glm::min(framing.min, onScreen);
        framing.max = glm::max(framing.max, onScreen);
    }
    return framing;
}

void VehicleCamera::LateUpdate() {
    SceneObject* target = target_.get();
    if (!target) return;
    // Unscaled time keeps the camera moving at its usual pace in slow motion.
    float dt = static_cast<float>(engine().time().unscaledDeltaTime());
    glm::vec3 targetUp = target->transform().up();
    if (snap_) up_ = targetUp;
    // The small upward nudge keeps the sum from vanishing when the target flips over: halfway
    // between opposite ups there would be nothing to normalise.
    up_ = glm::normalize(up_ + (targetUp - up_) * blend(followRate, dt) + glm::vec3(0.0f, 1e-4f, 0.0f));
    glm::vec3 goal = target->transform().position() + up_ * pivotHeight;
    if (snap_) {
        pivot_ = goal;
        yaw_ = targetHeading(*target);
        pitch_ = chasePitchDegrees;
        // Negative means no distance yet, so the eye takes the full clear distance below without
        // easing out.
        current_ = -1.0f;
        snap_ = false;
    }
    pivot_ += (goal - pivot_) * blend(followRate, dt);
    if (mode_ == kOrbit) {
        // Dragging comes first, so a finger that moves cancels the swing within the same frame.
        orbitByDrag();
        if (swingTo_) {
            yaw_ += shortestTurn(yaw_, swingTo_->x) * blend(turnRate, dt);
            pitch_ += (swingTo_->y - pitch_) * blend(turnRate, dt);
        }
    } else {
        yaw_ += shortestTurn(yaw_, targetHeading(*target)) * blend(turnRate, dt);
        pitch_ += (chasePitchDegrees - pitch_) * blend(turnRate, dt);
    }
    yaw_ = std::fmod(yaw_, 360.0f);

    // Positive pitch lifts the eye above the pivot, the same convention chaseFraming uses.
    glm::quat rotation = yawRotation(yaw_) * glm::angleAxis(glm::radians(-pitch_), glm::vec3(1, 0, 0));
    transform().setPosition(pivot_);
    transform().setRotation(rotation);
    SceneObject* rig = object().child(0);
    if (!rig) return;
    // Checked from the target itself, not the lagging pivot: that is the line the view must keep.
    glm::vec3 wanted = pivot_ + rotation * glm::vec3(0.0f, 0.0f, distance);
    glm::vec3 line = wanted - goal;
    float length = std::max(glm::length(line), 1e-3f);
    glm::vec3 back = line / length;
    Line view = outOfBody(goal, back, clearView(goal, back, length, *target), length, *target);
    // Pulls in at once, since easing would leave the eye behind a wall for some frames, and drifts
    // out gradually: from 2 towards 6 with a blend of 0.1, the next value is 2.4.
    current_ = current_ < 0.0f || view.clear < current_
                   ? view.clear
                   : current_ + (std::min(view.clear, length) - current_) * blend(pullOutRate, dt);
    // Easing out may still be short of the body's far side, so the least distance overrides it.
    current_ = std::max(current_, view.least);
    glm::vec3 eye = goal + view.back * current_;
    rig->transform().setPosition(eye);
    glm::vec3 look = goal - eye;
    rig->transform().setRotation(
        glm::length(look) > 1e-3f ? glm::quatLookAt(glm::normalize(look), glm::vec3(0, 1, 0)) : rotation);
}

}  // namespace engine
