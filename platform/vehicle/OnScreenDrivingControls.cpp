#include "platform/vehicle/OnScreenDrivingControls.h"

#include <cmath>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/core/SceneObject.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiText.h"
#include "platform/vehicle/DrivingControls.h"
#include "platform/vehicle/KitSettings.h"
#include "platform/vehicle/OnScreenSteeringWheel.h"
#include "platform/vehicle/VehicleController.h"

namespace engine {

namespace {

// Design pixels on the canvas's 1280x720 reference: thumb-sized targets, clear of the screen's edges.
constexpr float kMargin = 36.0f;
constexpr float kGap = 24.0f;
constexpr float kGasSize = 170.0f;
constexpr float kBrakeSize = 140.0f;
constexpr float kHandbrakeSize = 110.0f;
constexpr float kGearSize = 84.0f;
constexpr float kSteerSize = 150.0f;
constexpr float kWheelSize = 280.0f;
constexpr glm::vec2 kSpeedometerSize{220.0f, 60.0f};
constexpr float kGearBadgeSize = 60.0f;

constexpr glm::vec2 kLowerLeft{0.0f, 0.0f};
constexpr glm::vec2 kLowerRight{1.0f, 0.0f};
constexpr glm::vec2 kBottomCentre{0.5f, 0.0f};

constexpr glm::vec4 kFace{0.06f, 0.07f, 0.09f, 0.55f};
constexpr glm::vec4 kFacePressed{0.45f, 0.49f, 0.55f, 0.75f};
constexpr glm::vec4 kLabel{0.93f, 0.95f, 0.97f, 1.0f};
constexpr glm::vec4 kGasLabel{0.62f, 1.00f, 0.66f, 1.0f};
constexpr glm::vec4 kBrakeLabel{1.00f, 0.62f, 0.58f, 1.0f};

struct Label {
    const char* text;
    float size;
    glm::vec4 color = kLabel;
};

/// A round touch button pinned by one of its corners to the same corner of the screen.
UiButton& roundButton(SceneObject& parent, const char* name, glm::vec2 corner, glm::vec2 position, float size,
                      const Label& label) {
    SceneObject& object = parent.createChild(name);
    object.addComponent<UiRect>().pinTo(corner, position, glm::vec2(size));
    auto& face = object.addComponent<UiImage>();
    face.shape = UiShape::Circle;
    face.color = kFace;
    auto& text = object.addComponent<UiText>(label.text);
    text.fontSize = label.size;
    text.color = label.color;
    return object.addComponent<UiButton>();
}

UiText& speedometer(SceneObject& parent) {
    SceneObject& object = parent.createChild("Speedometer");
    object.addComponent<UiRect>().pinTo(kBottomCentre, {0.0f, kGap}, kSpeedometerSize);
    object.addComponent<UiImage>().color = kFace;
    auto& speed = object.addComponent<UiText>("0 km/h");
    speed.fontSize = 40.0f;
    speed.color = kLabel;
    return speed;
}

/// The gear in a badge sitting on top of the speedometer.
UiText& gearBadge(SceneObject& speedometerObject) {
    SceneObject& object = speedometerObject.createChild("Gear");
    auto& rect = object.addComponent<UiRect>();
    rect.anchorMin = rect.anchorMax = {0.5f, 1.0f};
    rect.pivot = {0.5f, 0.0f};
    rect.anchoredPosition = {0.0f, 8.0f};
    rect.sizeDelta = glm::vec2(kGearBadgeSize);
    auto& face = object.addComponent<UiImage>();
    face.shape = UiShape::Circle;
    face.color = kFace;
    auto& gear = object.addComponent<UiText>("N");
    gear.fontSize = 34.0f;
    gear.color = kLabel;
    return gear;
}

OnScreenSteering steeringFor(const KitSettings& kit) {
    // The same precedence DrivingControls steers by.
    if (kit.useSteeringWheel) return OnScreenSteering::Wheel;
    return kit.useTilt ? OnScreenSteering::Tilt : OnScreenSteering::Buttons;
}

template <class T>
void setShown(const Handle<T>& widget, bool shown) {
    if (T* component = widget.get(); component && component->object().activeSelf() != shown)
        component->object().setActive(shown);
}

bool held(const Handle<UiButton>& button) {
    return button && button->isPressed();
}
float pedal(const Handle<UiButton>& button) {
    return held(button) ? 1.0f : 0.0f;
}

}  // namespace

OnScreenDrivingControls& OnScreenDrivingControls::build(SceneObject& canvasObject,
                                                        DrivingControls& controls) {
    // Built inactive, so nothing wakes up before it is wired.
    SceneObject& root = canvasObject.createChild("OnScreenControls", false);
    root.addComponent<UiRect>().stretchToParent();
    auto& hud = root.addComponent<OnScreenDrivingControls>();
    hud.controls_ = controls;

    hud.gas_ =
        roundButton(root, "Gas", kLowerRight, {-kMargin, kMargin}, kGasSize, {"GAS", 32.0f, kGasLabel});
    hud.brake_ = roundButton(root, "Brake", kLowerRight, {-(kMargin + kGasSize + kGap), kMargin}, kBrakeSize,
                             {"BRAKE", 26.0f, kBrakeLabel});
    // Over the gas pedal, where the thumb slides up to it for a turn.
    float handbrakeRight = kMargin + (kGasSize - kHandbrakeSize) * 0.5f;
    float handbrakeBottom = kMargin + kGasSize + kGap;
    hud.handbrake_ = roundButton(root, "Handbrake", kLowerRight, {-handbrakeRight, handbrakeBottom},
                                 kHandbrakeSize, {"HAND", 24.0f});
    float gearsBottom = handbrakeBottom + kHandbrakeSize + kGap;
    hud.gearUp_ = roundButton(root, "GearUp", kLowerRight, {-kMargin, gearsBottom}, kGearSize, {"+", 48.0f});
    hud.gearDown_ = roundButton(root, "GearDown", kLowerRight, {-(kMargin + kGearSize + kGap), gearsBottom},
                                kGearSize, {"-", 48.0f});
    hud.gearUp_->onClick.bind(controls, "gearUp");
    hud.gearDown_->onClick.bind(controls, "gearDown");

    hud.steerLeft_ = roundButton(root, "SteerLeft", kLowerLeft, {kMargin, kMargin}, kSteerSize, {"<", 72.0f});
    hud.steerRight_ = roundButton(root, "SteerRight", kLowerLeft, {kMargin + kSteerSize + kGap, kMargin},
                                  kSteerSize, {">", 72.0f});
    OnScreenSteeringWheel& wheel = OnScreenSteeringWheel::build(root, "Wheel", kWheelSize);
    auto& wheelRect = *wheel.object().getComponent<UiRect>();
    wheelRect.anchorMin = wheelRect.anchorMax = kLowerLeft;
    wheelRect.anchoredPosition = glm::vec2(kMargin + kWheelSize * 0.5f);
    hud.wheel_ = wheel;

    UiText& speed = speedometer(root);
    hud.speed_ = speed;
    hud.gear_ = gearBadge(speed.object());

    hud.showWidgets(steeringFor(KitSettings::of(canvasObject.engine())), nullptr);
    root.setActive(true);
    return hud;
}

void OnScreenDrivingControls::OnEnable() {
    if (DrivingControls* controls = controls_.get())
        controls->setSteeringWheel([wheel = wheel_] { return wheel ? wheel->value() : 0.0f; });
}

void OnScreenDrivingControls::OnDisable() {
    if (DrivingControls* controls = controls_.get()) {
        controls->setPedals(0.0f, 0.0f, 0.0f);
        controls->setSteerButtons(false, false);
        controls->setSteeringWheel({});
    }
}

void OnScreenDrivingControls::Update() {
    const KitSettings& kit = KitSettings::of(engine());
    DrivingControls* controls = controls_.get();
    VehicleController* vehicle = controls ? controls->vehicle() : nullptr;
    showWidgets(steeringFor(kit), vehicle);
    if (controls) feedControls(*controls);
    if (vehicle) showSpeed(*vehicle, kit);
    paintPressed();
}

void OnScreenDrivingControls::showWidgets(OnScreenSteering steering, const VehicleController* vehicle) {
    steering_ = steering;
    setShown(steerLeft_, steering == OnScreenSteering::Buttons);
    setShown(steerRight_, steering == OnScreenSteering::Buttons);
    setShown(wheel_, steering == OnScreenSteering::Wheel);
    bool gears = vehicle && !vehicle->automaticGearbox();
    setShown(gearUp_, gears);
    setShown(gearDown_, gears);
    setShown(speed_, vehicle != nullptr);
}

void OnScreenDrivingControls::feedControls(DrivingControls& controls) const {
    // A hidden button has let go of its fingers, so it reads as released.
    controls.setPedals(pedal(gas_), pedal(brake_), pedal(handbrake_));
    controls.setSteerButtons(held(steerLeft_), held(steerRight_));
}

void OnScreenDrivingControls::showSpeed(const VehicleController& vehicle, const KitSettings& kit) {
    bool mph = kit.speedUnit == SpeedUnit::Mph;
    long whole = std::lround(mph ? vehicle.speedMph() : vehicle.speedKmh());
    if (speed_) speed_->text = std::to_string(whole) + (mph ? " mph" : " km/h");
    if (gear_) gear_->text = vehicle.gearName();
}

void OnScreenDrivingControls::paintPressed() const {
    for (const Handle<UiButton>* button :
         {&gas_, &brake_, &handbrake_, &steerLeft_, &steerRight_, &gearUp_, &gearDown_}) {
        if (!*button) continue;
        if (auto* face = (*button)->object().getComponent<UiImage>())
            face->color = (*button)->isPressed() ? kFacePressed : kFace;
    }
}

void OnScreenDrivingControls::inspect(InspectFields& out) const {
    static constexpr const char* kNames[] = {"buttons", "wheel", "tilt"};
    out.emplace_back("steering", kNames[static_cast<int>(steering_)]);
}

}  // namespace engine
