#pragma once

#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "Scripts/LayoutGesture.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"
#include "platform/vehicle/DrivingControlsLayout.h"

namespace engine {
class OnScreenDrivingControls;
class UiButton;
class UiImage;
class UiPointerTrigger;
class UiText;
}  // namespace engine

/// The touch-layout editor the settings panel opens over the menu: the driving controls as the gameplay
/// HUD shows them, one steering mode at a time. One finger drags a control to move it; two pinch it,
/// or one drags the knob at its corner, or the - and + buttons step it, to resize it. Mirror flips the
/// layout for the left hand, Reset brings the default back and Done stores it (TouchLayoutPrefs) and
/// closes the editor. The layout itself keeps every edit legal; this only turns fingers into edits.
class TouchLayoutEditor : public engine::Component {
public:
    // Scene settings.
    engine::Handle<engine::OnScreenDrivingControls> preview;
    /// One child per control, named after it, each with a pointer trigger: where a finger takes it.
    engine::ObjectRef handles;
    /// Takes the presses no control takes: a pinch's second finger, or a tap that lets the choice go.
    engine::Handle<engine::UiPointerTrigger> backdrop;
    /// The ring around the chosen control, and the knob on its corner that resizes it.
    engine::ObjectRef selection;
    engine::Handle<engine::UiPointerTrigger> resizeKnob;
    engine::Handle<engine::UiText> chosenText;
    engine::Handle<engine::UiButton> growButton;
    engine::Handle<engine::UiButton> shrinkButton;
    /// The faces of the mode buttons, by stored steering method - 1 (wheel, buttons, tilt).
    std::vector<engine::Handle<engine::UiImage>> modeFaces;
    /// Design pixels kept clear at the top of the screen, where the HUD has its buttons, clock and map.
    float reservedTop = 264.0f;

    TouchLayoutEditor();

    void Awake() override;
    void Update() override;
    void inspect(engine::InspectFields& out) const override;

    // The editor's buttons.
    void Open();
    /// A stored steering method: 1 wheel, 2 buttons, 3 tilt.
    void ShowMode(int steering);
    void Mirror();
    void Reset();
    void Done();
    void Grow();
    void Shrink();

private:
    void pressControl(const std::string& name, int pointer, glm::vec2 screen);
    void pressBackdrop(int pointer, glm::vec2 screen);
    void drag(int pointer, glm::vec2 screen);
    void release(int pointer);
    void pressKnob(glm::vec2 screen);
    void dragKnob(glm::vec2 screen);
    /// The gesture's next moves count from where the chosen control stands now.
    void rebase();
    void stepSize(int steps);
    glm::vec2 toCanvas(glm::vec2 screen) const;
    glm::vec2 canvasSize() const;
    const engine::DrivingControlsLayout::Control* chosen() const;
    const engine::DrivingControlsLayout::Placed* placedOf(const std::string& name) const;
    void refresh();
    void click();

    engine::OnScreenSteering mode_ = engine::OnScreenSteering::Buttons;
    std::string chosen_;
    LayoutGesture gesture_;
    glm::vec2 baseCentre_{0.0f};
    float baseScale_ = 1.0f;
    glm::vec2 knobFrom_{0.0f};
    std::vector<engine::DrivingControlsLayout::Placed> placed_;
    bool dirty_ = true;
    int shownRevision_ = -1;
};
