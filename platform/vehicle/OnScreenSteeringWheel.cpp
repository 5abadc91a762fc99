#include "platform/vehicle/OnScreenSteeringWheel.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <glm/vec4.hpp>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TextFormat.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiPlacement.h"
#include "platform/ui/UiPointerTrigger.h"
#include "platform/ui/UiRect.h"

namespace engine {

namespace {

constexpr glm::vec4 kDisc{0.06f, 0.07f, 0.09f, 0.40f};
constexpr glm::vec4 kDiscHeld{0.30f, 0.33f, 0.38f, 0.55f};
constexpr glm::vec4 kRim{0.90f, 0.92f, 0.95f, 0.85f};
constexpr glm::vec4 kSpoke{0.90f, 0.92f, 0.95f, 0.60f};
constexpr glm::vec4 kHub{0.12f, 0.13f, 0.16f, 0.90f};
constexpr glm::vec4 kTopMark{1.00f, 0.58f, 0.18f, 1.00f};

/// A drawn part of the wheel, centred on the wheel's centre plus `offset`; the disc below takes the touches.
void addPart(SceneObject& wheel, std::string name, UiShape shape, glm::vec2 offset, glm::vec2 size,
             glm::vec4 color) {
    SceneObject& part = wheel.createChild(std::move(name));
    part.addComponent<UiRect>().pinTo({0.5f, 0.5f}, offset, size);
    auto& image = part.addComponent<UiImage>();
    image.shape = shape;
    image.color = color;
    image.raycastTarget = false;
}

}  // namespace

OnScreenSteeringWheel& OnScreenSteeringWheel::build(SceneObject& parent, std::string name, float diameter) {
    SceneObject& object = parent.createChild(std::move(name));
    auto& rect = object.addComponent<UiRect>();
    rect.sizeDelta = glm::vec2(diameter);
    auto& disc = object.addComponent<UiImage>();
    disc.shape = UiShape::Circle;
    disc.color = kDisc;
    auto& trigger = object.addComponent<UiPointerTrigger>();

    const float d = diameter;
    addPart(object, "Rim", UiShape::Ring, {0.0f, 0.0f}, {d, d}, kRim);
    addPart(object, "Spoke", UiShape::Rect, {0.0f, 0.0f}, {0.72f * d, 0.08f * d}, kSpoke);
    addPart(object, "LowerSpoke", UiShape::Rect, {0.0f, -0.18f * d}, {0.08f * d, 0.36f * d}, kSpoke);
    addPart(object, "Hub", UiShape::Circle, {0.0f, 0.0f}, {0.26f * d, 0.26f * d}, kHub);
    // Across the rim at twelve o'clock, so the eye sees how far it is wound.
    addPart(object, "TopMark", UiShape::Rect, {0.0f, 0.425f * d}, {0.07f * d, 0.15f * d}, kTopMark);

    auto& wheel = object.addComponent<OnScreenSteeringWheel>();
    wheel.rect_ = rect;
    wheel.trigger_ = trigger;
    Handle<OnScreenSteeringWheel> self(wheel);
    trigger.onPress.listen([self](glm::vec2 point) {
        if (self) self->grab(point);
    });
    trigger.onDrag.listen([self](glm::vec2 point) {
        if (self) self->drag(point);
    });
    return wheel;
}

bool OnScreenSteeringWheel::held() const {
    return trigger_ && trigger_->isPressed();
}

std::optional<float> OnScreenSteeringWheel::bearingOf(glm::vec2 screenPoint) const {
    std::optional<UiPlacement> placement = rect_ ? rect_->placement() : std::nullopt;
    if (!placement) return std::nullopt;
    auto corners = placement->screenCorners();
    float radius =
        0.5f * std::min(glm::length(corners[1] - corners[0]), glm::length(corners[3] - corners[0]));
    glm::vec2 fromCentre = screenPoint - placement->screenCentre();
    if (glm::length(fromCentre) <= kDeadZone * radius) return std::nullopt;
    // Screen y points down, so the angle grows clockwise as seen.
    return glm::degrees(std::atan2(fromCentre.y, fromCentre.x));
}

void OnScreenSteeringWheel::grab(glm::vec2 screenPoint) {
    lastBearing_ = bearingOf(screenPoint);
}

void OnScreenSteeringWheel::drag(glm::vec2 screenPoint) {
    std::optional<float> bearing = bearingOf(screenPoint);
    if (bearing && lastBearing_) {
        // Samples come a frame apart, well under half a turn: the shorter way round is the way it went.
        float swept = std::remainder(*bearing - *lastBearing_, 360.0f);
        angle_ = std::clamp(angle_ + swept, -kMaxDegrees, kMaxDegrees);
    }
    // Through the dead zone the direction is lost; the next sample outside it starts afresh.
    lastBearing_ = bearing;
    show();
}

void OnScreenSteeringWheel::Update() {
    if (!held()) {
        float step = kReturnDegreesPerSecond * static_cast<float>(engine().time().unscaledDeltaTime());
        angle_ = angle_ > 0.0f ? std::max(0.0f, angle_ - step) : std::min(0.0f, angle_ + step);
    }
    show();
}

void OnScreenSteeringWheel::OnDisable() {
    // Shown again later, it starts straight.
    angle_ = 0.0f;
    lastBearing_.reset();
    show();
}

void OnScreenSteeringWheel::show() {
    // UiRect turns counter-clockwise for positive degrees.
    if (rect_) rect_->localRotation = -angle_;
    if (auto* disc = object().getComponent<UiImage>()) disc->color = held() ? kDiscHeld : kDisc;
}

void OnScreenSteeringWheel::inspect(InspectFields& out) const {
    out.emplace_back("angle", fixedDecimals(angle_, 1));
    out.emplace_back("value", fixedDecimals(value(), 2));
    out.emplace_back("held", held() ? "1" : "0");
}

}  // namespace engine
