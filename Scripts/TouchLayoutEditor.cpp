/*
 * Lets the player move, pinch and resize the on-screen driving controls on a preview and store the
 * result. Awake connects the handles, the backdrop and the knob to the press, drag and release
 * methods, which edit the preview's own layout. Update redraws through refresh when the layout's
 * revision has moved on or dirty_ marks a new choice or mode. Each gesture starts from a
 * remembered centre and scale, and every drag applies the whole change since then, so errors do
 * not add up. Open reads the stored layout, and only Done writes it back.
 */
#include "Scripts/TouchLayoutEditor.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "Scripts/DefaultTouchLayout.h"
#include "Scripts/EventManager.h"
#include "Scripts/GameSettings.h"
#include "Scripts/TouchLayoutPrefs.h"
#include "Scripts/eSteerControlType.h"
#include "platform/core/Engine.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiPalette.h"
#include "platform/ui/UiPlacement.h"
#include "platform/ui/UiPointerTrigger.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiText.h"
#include "platform/vehicle/OnScreenDrivingControls.h"

using engine::DrivingControlsLayout;
using engine::OnScreenSteering;

namespace {

/// The ring stands this far outside the chosen control; the knob is this wide.
constexpr float kRingMargin = 10.0f;
constexpr float kKnobSize = 64.0f;

// A stored number that is neither wheel nor tilt falls back to the buttons.
OnScreenSteering modeOf(int steering) {
    switch (static_cast<eSteerControlType>(steering)) {
        case eSteerControlType::SteeringWheel: return OnScreenSteering::Wheel;
        case eSteerControlType::SteeringTilt: return OnScreenSteering::Tilt;
        default: return OnScreenSteering::Buttons;
    }
}
int steeringOf(OnScreenSteering mode) {
    eSteerControlType type = mode == OnScreenSteering::Wheel  ? eSteerControlType::SteeringWheel
                             : mode == OnScreenSteering::Tilt ? eSteerControlType::SteeringTilt
                                                              : eSteerControlType::SteeringButton;
    return static_cast<int>(type);
}

// The keys must equal the layout's control names, since chosen_ is looked up here; an unlisted
// control gets an empty caption.
const char* captionOf(const std::string& control) {
    static const std::pair<const char*, const char*> kCaptions[] = {
        {"Gas", "GAS"},          {"Brake", "BRAKE"},          {"Handbrake", "HANDBRAKE"},
        {"GearUp", "GEAR UP"},   {"GearDown", "GEAR DOWN"},   {"SteerLeft", "LEFT"},
        {"SteerRight", "RIGHT"}, {"Wheel", "WHEEL"},          {"Speedometer", "SPEEDOMETER"}};
    for (const auto& [name, caption] : kCaptions)
        if (control == name) return caption;
    return "";
}

// With both anchors at the canvas origin and the pivot in the middle, anchoredPosition is simply
// the centre in canvas units. The object must have a UiRect.
void pinAt(engine::SceneObject& object, glm::vec2 centre, glm::vec2 size) {
    auto* rect = object.getComponent<engine::UiRect>();
    rect->anchorMin = rect->anchorMax = glm::vec2(0.0f);
    rect->pivot = glm::vec2(0.5f);
    rect->anchoredPosition = centre;
    rect->sizeDelta = size;
}

}  // namespace

TouchLayoutEditor::TouchLayoutEditor() {
    bind("Open", &TouchLayoutEditor::Open);
    bind("ShowMode", &TouchLayoutEditor::ShowMode);
    bind("Mirror", &TouchLayoutEditor::Mirror);
    bind("Reset", &TouchLayoutEditor::Reset);
    bind("Done", &TouchLayoutEditor::Done);
    bind("Grow", &TouchLayoutEditor::Grow);
    bind("Shrink", &TouchLayoutEditor::Shrink);
}

void TouchLayoutEditor::Awake() {
    preview->layout().setSafeArea({0.0f, 0.0f, reservedTop, 0.0f});
    // The listeners hold handles and test them, so a pointer event that comes after the editor or
    // trigger is gone does nothing.
    engine::Handle<TouchLayoutEditor> self(this);
    for (std::size_t i = 0; i < handles->childCount(); ++i) {
        engine::SceneObject& handle = *handles->child(i);
        engine::Handle<engine::UiPointerTrigger> trigger(handle.getComponent<engine::UiPointerTrigger>());
        // The handle object's name is the key to its control in the layout, so the two must match.
        std::string name = handle.name();
        trigger->onPress.listen([self, trigger, name](glm::vec2 at) {
            if (self && trigger) self->pressControl(name, trigger->reportingPointer(), at);
        });
        trigger->onDrag.listen([self, trigger](glm::vec2 at) {
            if (self && trigger) self->drag(trigger->reportingPointer(), at);
        });
        trigger->onRelease.listen([self, trigger](glm::vec2) {
            if (self && trigger) self->release(trigger->reportingPointer());
        });
    }
    engine::Handle<engine::UiPointerTrigger> back = backdrop;
    backdrop->onPress.listen([self, back](glm::vec2 at) {
        if (self && back) self->pressBackdrop(back->reportingPointer(), at);
    });
    backdrop->onDrag.listen([self, back](glm::vec2 at) {
        if (self && back) self->drag(back->reportingPointer(), at);
    });
    backdrop->onRelease.listen([self, back](glm::vec2) {
        if (self && back) self->release(back->reportingPointer());
    });
    // The knob stays out of gesture_ and needs no release listener: each press records a fresh
    // starting point.
    resizeKnob->onPress.listen([self](glm::vec2 at) {
        if (self) self->pressKnob(at);
    });
    resizeKnob->onDrag.listen([self](glm::vec2 at) {
        if (self) self->dragKnob(at);
    });
}

void TouchLayoutEditor::Open() {
    object().setActive(true);
    DrivingControlsLayout& layout = preview->layout();
    // Replaces whatever the preview held, so edits that were never stored are dropped here.
    layout.takePlaces(TouchLayoutPrefs::load(engine().get<engine::PrefsStore>(), engine().log(), layout, canvasSize()));
    mode_ = modeOf(engine().get<engine::PrefsStore>().getInt("SteeringControlType", GameSettings::kDefaultSteering));
    chosen_.clear();
    gesture_ = LayoutGesture{};
    dirty_ = true;
    refresh();
    click();
}

void TouchLayoutEditor::ShowMode(int steering) {
    mode_ = modeOf(steering);
    // The chosen control need not exist in the new mode. Forgetting the gesture as well keeps a
    // finger that is still down from dragging anything there.
    chosen_.clear();
    gesture_ = LayoutGesture{};
    dirty_ = true;
    click();
}

// Needs no dirty_: Update compares the layout's revision.
void TouchLayoutEditor::Mirror() {
    preview->layout().mirror();
    click();
}

// Changes the preview only; the stored layout stays until Done.
void TouchLayoutEditor::Reset() {
    preview->layout().takePlaces(DefaultTouchLayout::build());
    click();
}

// Closes the editor whether or not the layout could be stored.
void TouchLayoutEditor::Done() {
    if (!TouchLayoutPrefs::save(engine().get<engine::PrefsStore>(), preview->layout(), canvasSize()))
        engine().log().warn("touch layout: this screen is too wide to store the layout; the one stored is kept");
    click();
    object().setActive(false);
}

void TouchLayoutEditor::Grow() {
    stepSize(1);
    click();
}

void TouchLayoutEditor::Shrink() {
    stepSize(-1);
    click();
}

void TouchLayoutEditor::stepSize(int steps) {
    const DrivingControlsLayout::Control* c = chosen();
    if (!c) return;
    // Going through whole steps puts a size left between two steps by a pinch back on a step with
    // one tap.
    int step = DrivingControlsLayout::stepOfScale(c->scale) + steps;
    preview->layout().resize(mode_, chosen_, DrivingControlsLayout::scaleOfStep(step), canvasSize());
}

void TouchLayoutEditor::pressControl(const std::string& name, int pointer, glm::vec2 screen) {
    // A finger landing while another holds a control joins it: a pinch may start anywhere.
    if (gesture_.active()) {
        pressBackdrop(pointer, screen);
        return;
    }
    // The choice must be set before rebase, which looks up the centre and scale by this name.
    chosen_ = name;
    gesture_.press(pointer, toCanvas(screen));
    rebase();
    dirty_ = true;
}

// With no gesture under way, a tap on empty space drops the choice; otherwise the finger joins the
// gesture as part of a pinch.
void TouchLayoutEditor::pressBackdrop(int pointer, glm::vec2 screen) {
    if (!gesture_.active()) {
        chosen_.clear();
        dirty_ = true;
        return;
    }
    // Only a finger the gesture accepts sets a new base, so a surplus one leaves the running drag
    // alone.
    if (gesture_.press(pointer, toCanvas(screen))) rebase();
}

void TouchLayoutEditor::drag(int pointer, glm::vec2 screen) {
    if (!gesture_.holds(pointer) || !chosen()) return;
    gesture_.move(pointer, toCanvas(screen));
    DrivingControlsLayout& layout = preview->layout();
    // Scale and centre are both worked out from the base: scale 1.2 at a spread of 1.5 gives 1.8,
    // and centre (200, 300) with an offset of (15, -5) gives (215, 295). The move comes second so
    // that it places the control at its new size.
    if (gesture_.spread() != 1.0f) layout.resize(mode_, chosen_, baseScale_ * gesture_.spread(), canvasSize());
    layout.move(mode_, chosen_, baseCentre_ + gesture_.offset(), canvasSize());
}

void TouchLayoutEditor::release(int pointer) {
    if (!gesture_.holds(pointer)) return;
    gesture_.release(pointer);
    // When one finger of a pinch lifts, the other carries on from the control's present place and
    // size.
    rebase();
}

void TouchLayoutEditor::pressKnob(glm::vec2 screen) {
    knobFrom_ = toCanvas(screen);
    rebase();
}

void TouchLayoutEditor::dragKnob(glm::vec2 screen) {
    if (!chosen()) return;
    float from = glm::distance(knobFrom_, baseCentre_);
    // A press almost on the control's centre gives no usable distance to divide by.
    if (from < 1.0f) return;
    // Grabbed 100 units from the centre and pulled out to 130, the knob gives a ratio of 1.3, so a
    // control at scale 1.0 becomes 1.3.
    float ratio = glm::distance(toCanvas(screen), baseCentre_) / from;
    preview->layout().resize(mode_, chosen_, baseScale_ * ratio, canvasSize());
}

void TouchLayoutEditor::rebase() {
    // Must run first: placed_ may still describe the layout as it was before the latest edit.
    refresh();
    const DrivingControlsLayout::Control* c = chosen();
    const DrivingControlsLayout::Placed* p = placedOf(chosen_);
    // Keeps the old base when nothing is chosen; drag and dragKnob check chosen() before they use
    // it.
    if (!c || !p) return;
    baseCentre_ = p->center();
    baseScale_ = c->scale;
}

glm::vec2 TouchLayoutEditor::toCanvas(glm::vec2 screen) const {
    std::optional<engine::UiPlacement> placement = engine::UiPlacement::of(preview->object());
    // Without a placement there is no mapping, and the screen point is passed on unchanged.
    return placement ? placement->mapping.toCanvas(screen) : screen;
}

glm::vec2 TouchLayoutEditor::canvasSize() const {
    return preview->canvasSize();
}

// Null when nothing is chosen or the mode lacks the control. The pointer leads into the layout's
// own list, so fetch it anew after an edit.
const DrivingControlsLayout::Control* TouchLayoutEditor::chosen() const {
    const auto& shown = preview->layout().controls(mode_);
    auto found = std::find_if(shown.begin(), shown.end(), [&](const auto& c) { return c.name == chosen_; });
    return found == shown.end() ? nullptr : &*found;
}

// The pointer leads into placed_, which refresh replaces; look it up after refresh, not before.
const DrivingControlsLayout::Placed* TouchLayoutEditor::placedOf(const std::string& name) const {
    auto found = std::find_if(placed_.begin(), placed_.end(), [&](const auto& p) { return p.name == name; });
    return found == placed_.end() ? nullptr : &*found;
}

void TouchLayoutEditor::Update() {
    if (dirty_ || shownRevision_ != preview->layout().revision()) refresh();
}

void TouchLayoutEditor::refresh() {
    dirty_ = false;
    // Records the revision being drawn, so that Update stays idle until the next edit.
    shownRevision_ = preview->layout().revision();
    preview->preview(mode_);
    glm::vec2 canvas = canvasSize();
    placed_ = preview->layout().arrange(mode_, canvas);

    for (std::size_t i = 0; i < handles->childCount(); ++i) {
        engine::SceneObject& handle = *handles->child(i);
        // A handle whose control is not part of this mode finds no place and is hidden.
        const DrivingControlsLayout::Placed* p = placedOf(handle.name());
        if (p) pinAt(handle, p->center(), p->max - p->min);
        if (handle.activeSelf() != (p != nullptr)) handle.setActive(p != nullptr);
    }

    const DrivingControlsLayout::Control* c = chosen();
    const DrivingControlsLayout::Placed* p = placedOf(chosen_);
    // Both are needed: the control supplies the scale, the placed entry the rectangle.
    selection->setActive(c && p);
    resizeKnob->object().setActive(c && p);
    if (c && p) {
        glm::vec2 size = p->max - p->min;
        // The margin counts on both sides: a 100 by 80 control gets a 120 by 100 ring.
        pinAt(*selection, p->center(), size + glm::vec2(2.0f * kRingMargin));
        // On the corner that faces the middle of the screen, where there is room to pull it out.
        float x = p->center().x > canvas.x * 0.5f ? p->min.x - kRingMargin : p->max.x + kRingMargin;
        // On a canvas 1600 wide, a control spanning x 1350 to 1450 gets its knob centred at x
        // 1340, on its left.
        pinAt(resizeKnob->object(), {x, p->max.y + kRingMargin}, glm::vec2(kKnobSize));
        long percent = std::lround(c->scale * 100.0f);
        chosenText->text = std::string(captionOf(chosen_)) + "  " + std::to_string(percent) + "%";
    } else {
        chosenText->text = "Tap a control";
    }
    for (const engine::Handle<engine::UiButton>* b : {&growButton, &shrinkButton}) {
        (*b)->interactable = c != nullptr;
        (*b)->object().getComponent<engine::UiImage>()->color =
            c ? engine::ui_palette::kNeutral : engine::ui_palette::kNeutral * glm::vec4(1.0f, 1.0f, 1.0f, 0.4f);
    }
    // The faces must be listed in the order of the steering numbers, which start at 1: face 0
    // stands for number 1.
    for (std::size_t i = 0; i < modeFaces.size(); ++i)
        modeFaces[i]->color = static_cast<int>(i) + 1 == steeringOf(mode_) ? engine::ui_palette::kAccent
                                                                            : engine::ui_palette::kNeutral;
}

void TouchLayoutEditor::click() {
    EventManager::ClickSoundEvent.raise();
}

void TouchLayoutEditor::inspect(engine::InspectFields& out) const {
    // Indexed by the mode's numeric value, so the order must follow OnScreenSteering.
    static constexpr const char* kModes[] = {"buttons", "wheel", "tilt"};
    out.emplace_back("mode", kModes[static_cast<int>(mode_)]);
    out.emplace_back("chosen", chosen_.empty() ? "none" : chosen_);
    for (const auto& p : placed_)
        if (p.name == chosen_) {
            out.emplace_back("centre", std::to_string(std::lround(p.center().x)) + " " +
                                           std::to_string(std::lround(p.center().y)));
            out.emplace_back("size", std::to_string(std::lround(p.max.x - p.min.x)));
        }
}
