/*
 * Builds the touch HUD for driving and keeps it in step with the settings, the vehicle and the
 * canvas. Each update picks the steering mode, shows that mode's widgets, passes the thumb size to
 * the layout and places the widgets, and only then sends presses to DrivingControls and readings
 * to the dial. Placing depends on the mode showWidgets() stored, so that call has to come first. A
 * preview runs the same widgets and layout but stays in its given mode and feeds nothing.
 */
#include "platform/vehicle/OnScreenDrivingControls.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiIcons.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiPalette.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiScreen.h"
#include "platform/ui/UiText.h"
#include "platform/ui/UiThumbSize.h"
#include "platform/vehicle/DrivingControls.h"
#include "platform/vehicle/KitSettings.h"
#include "platform/vehicle/OnScreenSteeringWheel.h"
#include "platform/vehicle/SpeedometerDial.h"
#include "platform/vehicle/VehicleController.h"

namespace engine {

namespace {

using ui_palette::kFace;
using ui_palette::kFacePressed;
/// Icons fill this share of their button.
constexpr float kIconShare = 0.56f;

/// A control's size in the kit's own layout (the same in every mode that shows it).
glm::vec2 controlSize(const std::string& name) {
    static const DrivingControlsLayout standard = DrivingControlsLayout::standard();
    // Tilt's list is not searched, so a control must appear under buttons or wheel to get a size
    // here.
    for (OnScreenSteering mode : {OnScreenSteering::Buttons, OnScreenSteering::Wheel})
        for (const DrivingControlsLayout::Control& c : standard.controls(mode))
            if (c.name == name) return c.size;
    // A name found in neither mode gets a zero size, which would leave its widget with no extent.
    return glm::vec2(0.0f);
}

/// A round touch button with a vector icon, sized by the layout; arranging places it.
UiButton& roundButton(SceneObject& parent, const char* name, UiIcon icon, glm::vec4 color = ui_palette::kIcon) {
    SceneObject& object = parent.createChild(name);
    glm::vec2 size = controlSize(name);
    object.addComponent<UiRect>().sizeDelta = size;
    auto& face = object.addComponent<UiImage>();
    face.shape = UiShape::Circle;
    face.color = kFace;
    addRim(object);
    // The shorter side sets the icon, so it fits a face that is not square: 100 by 80 gives 80 *
    // 0.56 = 44.8.
    addIcon(object, icon, std::min(size.x, size.y) * kIconShare, color);
    return object.addComponent<UiButton>();
}

// The wheel wins when both flags are set, and buttons are what remains when neither is.
OnScreenSteering steeringFor(const KitSettings& kit) {
    // The same precedence DrivingControls steers by.
    if (kit.useSteeringWheel) return OnScreenSteering::Wheel;
    return kit.useTilt ? OnScreenSteering::Tilt : OnScreenSteering::Buttons;
}

template <class T>
void setShown(const Handle<T>& widget, bool shown) {
    // Compares the widget's own flag, not whether it is visible, because the root is still
    // inactive while the HUD is being built. An empty handle is skipped, and setActive runs only
    // on a real change.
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

OnScreenDrivingControls& OnScreenDrivingControls::buildWidgets(SceneObject& canvasObject) {
    // Built inactive, so nothing wakes up before it is wired.
    SceneObject& root = canvasObject.createChild("OnScreenControls", false);
    root.addComponent<UiRect>().stretchToParent();
    auto& hud = root.addComponent<OnScreenDrivingControls>();

    // These names are keys as well: controlSize() looks up the size by them, and arrange() finds
    // the child by them, so they must match the names in the layout.
    hud.gas_ = roundButton(root, "Gas", UiIcon::Gas, ui_palette::kGo);
    hud.brake_ = roundButton(root, "Brake", UiIcon::Brake, ui_palette::kStop);
    hud.handbrake_ = roundButton(root, "Handbrake", UiIcon::Handbrake);
    hud.gearUp_ = roundButton(root, "GearUp", UiIcon::ArrowUp);
    hud.gearDown_ = roundButton(root, "GearDown", UiIcon::ArrowDown);
    hud.steerLeft_ = roundButton(root, "SteerLeft", UiIcon::ArrowLeft);
    hud.steerRight_ = roundButton(root, "SteerRight", UiIcon::ArrowRight);
    // Wheel and dial are built from the width alone; the height in the layout does not reach them
    // here.
    hud.wheel_ = OnScreenSteeringWheel::build(root, "Wheel", controlSize("Wheel").x);

    hud.dial_ = SpeedometerDial::build(root, "Speedometer", controlSize("Speedometer").x);
    return hud;
}

OnScreenDrivingControls& OnScreenDrivingControls::build(SceneObject& canvasObject,
                                                        DrivingControls& controls) {
    OnScreenDrivingControls& hud = buildWidgets(canvasObject);
    // Set before showWidgets(), which asks the controls about a game wheel, and before activation,
    // when OnEnable() needs them to hook up the kit's wheel.
    hud.controls_ = controls;
    hud.gearUp_->onClick.bind(controls, "gearUp");
    hud.gearDown_->onClick.bind(controls, "gearDown");
    // With no vehicle passed yet, the gear buttons and the dial start hidden until Update() finds
    // one.
    hud.showWidgets(steeringFor(KitSettings::of(canvasObject.engine())), nullptr);
    hud.fitThumbs();
    hud.arrange();
    hud.object().setActive(true);
    return hud;
}

// Leaves controls_ empty, so OnEnable() and OnDisable() have nothing to connect or reset and
// presses in a preview drive nothing.
OnScreenDrivingControls& OnScreenDrivingControls::buildPreview(SceneObject& canvasObject, OnScreenSteering mode) {
    OnScreenDrivingControls& hud = buildWidgets(canvasObject);
    hud.preview(mode);
    hud.fitThumbs();
    hud.arrange();
    hud.object().setActive(true);
    return hud;
}

void OnScreenDrivingControls::preview(OnScreenSteering mode) {
    previewing_ = mode;
    showWidgets(mode, nullptr);
}

void OnScreenDrivingControls::OnEnable() {
    // The callback holds its own copy of the wheel's handle instead of this HUD, and reads
    // straight ahead, 0, once that handle is empty.
    if (DrivingControls* controls = controls_.get())
        controls->setKitWheel([wheel = wheel_] { return wheel ? wheel->value() : 0.0f; });
}

void OnScreenDrivingControls::OnDisable() {
    if (DrivingControls* controls = controls_.get()) {
        // Update() is what feeds the controls, so a pedal or button held at this moment is
        // released here instead of staying pressed while the HUD is off.
        controls->setPedals(0.0f, 0.0f, 0.0f);
        controls->setSteerButtons(false, false);
        controls->setKitWheel({});
    }
}

void OnScreenDrivingControls::Update() {
    // The mode stays the one preview() was given, whatever the kit settings say; only the thumb
    // size and the canvas are followed.
    if (previewing_) {
        fitThumbs();
        arrange();
        return;
    }
    const KitSettings& kit = KitSettings::of(engine());
    DrivingControls* controls = controls_.get();
    VehicleController* vehicle = controls ? controls->vehicle() : nullptr;
    showWidgets(steeringFor(kit), vehicle);
    fitThumbs();
    arrange();
    if (controls) feedControls(*controls);
    if (vehicle) showSpeed(*vehicle, kit);
    paintPressed();
}

void OnScreenDrivingControls::showWidgets(OnScreenSteering steering, const VehicleController* vehicle) {
    steering_ = steering;
    const DrivingControls* controls = controls_.get();
    // A wheel the game hands in steers instead of the kit's, so the kit's is not shown beside it.
    bool gameWheel = controls && controls->hasSteeringWheel();
    setShown(steerLeft_, steering == OnScreenSteering::Buttons);
    setShown(steerRight_, steering == OnScreenSteering::Buttons);
    setShown(wheel_, steering == OnScreenSteering::Wheel && !gameWheel);
    // Gear buttons need a vehicle that is not shifting by itself, while a preview shows them
    // without any vehicle so that they can be seen in place.
    bool gears = previewing_.has_value() || (vehicle && !vehicle->automaticGearbox());
    setShown(gearUp_, gears);
    setShown(gearDown_, gears);
    setShown(dial_, previewing_.has_value() || vehicle != nullptr);
}

void OnScreenDrivingControls::fitThumbs() {
    const UiCanvas* onCanvas = enclosingCanvas(object());
    // A size of 0, as when there is no canvas, leaves the layout's earlier minimum alone.
    if (float thumb = onCanvas ? thumbDesignPixels(*onCanvas) : 0.0f; thumb > 0.0f) layout_.setMinimumTouchSize(thumb);
}

glm::vec2 OnScreenDrivingControls::canvasSize() const {
    const UiCanvas* onCanvas = enclosingCanvas(object());
    // Outside a canvas the default screen size stands in, so arranging still has an area to work
    // with.
    return onCanvas ? onCanvas->size() : glm::vec2(UiScreen::kDefaultWidth, UiScreen::kDefaultHeight);
}

void OnScreenDrivingControls::arrange() {
    glm::vec2 size = canvasSize();
    // Runs every frame, so the widgets are placed again only when the mode, the canvas size or the
    // layout's revision differs from the last pass. A layout change that leaves the revision alone
    // is not picked up by itself.
    if (arranged_ && arrangedFor_ == steering_ && arrangedSize_ == size &&
        arrangedRevision_ == layout_.revision())
        return;
    arranged_ = true;
    arrangedFor_ = steering_;
    arrangedSize_ = size;
    arrangedRevision_ = layout_.revision();
    const std::vector<DrivingControlsLayout::Control>& shown = layout_.controls(steering_);
    for (const DrivingControlsLayout::Placed& p : layout_.arrange(steering_, size)) {
        SceneObject* widget = object().findChild(p.name);
        UiRect* rect = widget ? widget->getComponent<UiRect>() : nullptr;
        // A placed control without a widget of that name, or whose widget has no UiRect, is passed
        // over and the rest are still placed.
        if (!rect) continue;
        auto control = std::find_if(shown.begin(), shown.end(),
                                    [&](const DrivingControlsLayout::Control& c) { return c.name == p.name; });
        // A control resized by the player or grown to the thumb's size scales as a whole, its icon and
        // rim with it.
        if (control != shown.end()) rect->localScale = (p.max - p.min) / control->size;
        // Pinned by its centre, so the wheel turns in place; a widget shorter than its place (the
        // speedometer under its badge) stands on the place's bottom edge.
        rect->anchorMin = rect->anchorMax = glm::vec2(0.0f);
        rect->pivot = glm::vec2(0.5f);
        // The pivot is the centre, so half the scaled height is added to the bottom edge: a place
        // starting at 40 with a widget 200 high at scale 1.5 gives 40 + 150 = 190.
        rect->anchoredPosition = {p.center().x, p.min.y + rect->sizeDelta.y * rect->localScale.y * 0.5f};
    }
}

void OnScreenDrivingControls::feedControls(DrivingControls& controls) const {
    // A hidden button has let go of its fingers, so it reads as released.
    controls.setPedals(pedal(gas_), pedal(brake_), pedal(handbrake_));
    controls.setSteerButtons(held(steerLeft_), held(steerRight_));
}

void OnScreenDrivingControls::showSpeed(const VehicleController& vehicle, const KitSettings& kit) {
    SpeedometerDial* dial = dial_.get();
    if (!dial) return;
    bool mph = kit.speedUnit == SpeedUnit::Mph;
    float limit = vehicle.settings().topSpeedKmh;
    // The needle's share is worked out in km/h for either unit, so 90 of 180 is 0.5 in mph too and
    // only the number and its label change. A top speed of 0 or less rests the needle at 0 and
    // avoids the division.
    dial->show(limit > 0.0f ? vehicle.speedKmh() / limit : 0.0f,
               std::lround(mph ? vehicle.speedMph() : vehicle.speedKmh()), mph ? "mph" : "km/h", vehicle.gearName());
}

void OnScreenDrivingControls::paintPressed() const {
    for (const Handle<UiButton>* button :
         {&gas_, &brake_, &handbrake_, &steerLeft_, &steerRight_, &gearUp_, &gearDown_}) {
        // Both colours are written on every pass, so a face returns to normal by itself in the
        // first update after its release.
        if (!*button) continue;
        if (auto* face = (*button)->object().getComponent<UiImage>())
            face->color = (*button)->isPressed() ? kFacePressed : kFace;
    }
}

void OnScreenDrivingControls::inspect(InspectFields& out) const {
    // Indexed by the enum's numeric value, so the names must keep the order of OnScreenSteering,
    // and a new mode needs an entry here.
    static constexpr const char* kNames[] = {"buttons", "wheel", "tilt"};
    out.emplace_back("steering", kNames[static_cast<int>(steering_)]);
}

}  // namespace engine
