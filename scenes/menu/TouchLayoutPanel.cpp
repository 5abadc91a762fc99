/*
 * Builds the screen on which the player arranges the touch controls, on a canvas of its own. A
 * painted road forms the background; above it come the glow, a preview of the driving controls,
 * see-through handles, the resize knob and a band of buttons. The build order is also the stacking
 * order, so moving a step changes what covers what. The editor component sits on the panel and
 * receives references to the pieces it works with, and the band's buttons call it by operation
 * name.
 */
#include "scenes/menu/TouchLayoutPanel.h"

#include <string>
#include <utility>

#include "Scripts/BannerClearance.h"
#include "Scripts/TouchLayoutEditor.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiPalette.h"
#include "platform/ui/UiPointerTrigger.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiText.h"
#include "platform/vehicle/OnScreenDrivingControls.h"
#include "scenes/UiParts.h"
#include "scenes/menu/MenuWidgets.h"

using engine::SceneObject;
using namespace engine::ui_palette;
using namespace uiparts::anchor;
using menuwidgets::button;

namespace {

constexpr glm::vec4 kSky{0.42f, 0.58f, 0.74f, 1.0f};
constexpr glm::vec4 kGrass{0.25f, 0.36f, 0.24f, 1.0f};
constexpr glm::vec4 kAsphalt{0.17f, 0.18f, 0.20f, 1.0f};
constexpr glm::vec4 kLaneMark{0.92f, 0.92f, 0.88f, 0.9f};
constexpr glm::vec4 kChosenGlow{1.0f, 0.58f, 0.08f, 0.55f};
constexpr float kRow = menuwidgets::kThumb;
// Offset of the band's lower row: 16 above the first row, 112 for the row and a gap of 12, so
// -140.
constexpr float kSecondRow = -(16.0f + kRow + 12.0f);

/// A strip across the whole width, from `from` to `to` of the height.
SceneObject& strip(SceneObject& parent, const std::string& name, float from, float to, glm::vec4 colour) {
    SceneObject& made = uiparts::panel(parent, name, kBottom, {0, 0}, {0, 0}, colour);
    auto* rect = made.getComponent<engine::UiRect>();
    // Anchors are fractions of the parent, and a zero sizeDelta adds nothing to them, so the strip
    // follows any screen size.
    rect->anchorMin = {0.0f, from};
    rect->anchorMax = {1.0f, to};
    rect->sizeDelta = {0.0f, 0.0f};
    return made;
}

/// A level's road seen from the driver's seat, so the controls stand where they stand in play.
void road(SceneObject& panel) {
    // Covers the lower half; the upper half stays the panel's own sky colour.
    strip(panel, "Ground", 0.0f, 0.5f, kGrass);
    SceneObject& asphalt = uiparts::panel(panel, "Road", kBottom, {0, 0}, {620, 0}, kAsphalt);
    auto* rect = asphalt.getComponent<engine::UiRect>();
    // Only the top anchor moves, so the road reaches half the height, as the grass does, while its
    // width stays at 620.
    rect->anchorMax.y = 0.5f;
    for (int i = 0; i < 4; ++i) {
        // Marks shrink with distance: heights 70, 56, 42 and 28, widths 14, 11.5, 9 and 6.5,
        // starting at 20, 115, 210 and 305. A fifth at 400 would rise above the road on a canvas
        // 720 high.
        float height = 70.0f - 14.0f * static_cast<float>(i);
        uiparts::panel(asphalt, "Mark" + std::to_string(i), kBottom, {0, 20.0f + 95.0f * static_cast<float>(i)},
                       {14.0f - 2.5f * static_cast<float>(i), height}, kLaneMark);
    }
}

// Makes one of the round buttons of the lower row and returns a handle to its button component,
// which the editor keeps.
engine::Handle<engine::UiButton> sizeButton(SceneObject& band, const char* name, const char* symbol, float x,
                                            TouchLayoutEditor& editor, const char* operation) {
    SceneObject& made =
        menuwidgets::roundButton(band, name, symbol, kTopRight, {x, kSecondRow}, kRow, kNeutral, editor, operation);
    return made.getComponent<engine::UiButton>();
}

}  // namespace

// Returns the editor so that the caller can pass it on, for example to the settings panel, whose
// button calls its Open.
TouchLayoutEditor& buildTouchLayoutPanel(engine::Scene& scene) {
    SceneObject& canvas = scene.createObject("TouchLayoutCanvas");
    canvas.addComponent<engine::UiCanvas>().sortOrder = 1;
    SceneObject& panel = uiparts::fullPanel(canvas, "TouchLayoutPanel", kSky, false);
    auto& editor = panel.addComponent<TouchLayoutEditor>();
    // Placed on the panel itself, beneath all the pieces built later, so it gets the presses that
    // none of them takes.
    editor.backdrop = panel.addComponent<engine::UiPointerTrigger>();
    road(panel);

    // The glow of the chosen control, under the controls so it shows round their rims.
    SceneObject& glow = uiparts::panel(panel, "Selection", kBottomLeft, {0, 0}, {100, 100}, kChosenGlow, false);
    glow.getComponent<engine::UiImage>()->shape = engine::UiShape::Circle;
    glow.getComponent<engine::UiImage>()->raycastTarget = false;
    editor.selection = glow;
    // Has to come after the glow, to be drawn over it, and before the banner clearance, which is
    // given this preview.
    editor.preview = engine::OnScreenDrivingControls::buildPreview(panel, engine::OnScreenSteering::Buttons);
    // The banner shows over the editor too: the controls stand round it, as they will in play.
    panel.addComponent<BannerClearance>().drivingControls = editor.preview;

    SceneObject& handles = panel.createChild("Handles");
    // Fills the panel, so positions in the handles' parent and in the panel mean the same.
    handles.addComponent<engine::UiRect>().stretchToParent();
    for (const char* name : {"Gas", "Brake", "Handbrake", "GearUp", "GearDown", "SteerLeft", "SteerRight", "Wheel",
                             "Speedometer"}) {
        // An invisible press area over a control. The 10 x 10 size at the corner is a starting
        // value, and the name says which control the handle belongs to.
        SceneObject& handle = uiparts::panel(handles, name, kBottomLeft, {0, 0}, {10, 10}, {0, 0, 0, 0}, false);
        handle.addComponent<engine::UiPointerTrigger>();
    }
    editor.handles = handles;

    SceneObject& knob = uiparts::panel(panel, "ResizeKnob", kBottomLeft, {0, 0}, {64, 64}, kText, false);
    knob.getComponent<engine::UiImage>()->shape = engine::UiShape::Circle;
    SceneObject& dot = uiparts::panel(knob, "Dot", kCentre, {0, 0}, {40, 40}, kAccent);
    dot.getComponent<engine::UiImage>()->shape = engine::UiShape::Circle;
    // Without this the dot would take the press in the middle of the knob, whose trigger sits on
    // the parent.
    dot.getComponent<engine::UiImage>()->raycastTarget = false;
    editor.resizeKnob = knob.addComponent<engine::UiPointerTrigger>();

    // Along the top, where the HUD keeps its own buttons, clock and map: nothing to drive goes there.
    SceneObject& band = uiparts::topBar(panel, "Band", editor.reservedTop, kPanel);
    // Far wider than the design canvas of 1280, so the line still reaches both sides on wider
    // screens.
    uiparts::panel(band, "Edge", kBottom, {0, 0}, {4000, 4}, kAccent);
    // In the order of the stored steering methods, as the settings panel names them.
    const std::pair<const char*, const char*> modes[] = {{"WheelButton", "WHEEL"}, {"ButtonsButton", "BUTTONS"},
                                                         {"TiltButton", "TILT"}};
    // Tabs start at x = 24, 206 and 388, 12 apart. ShowMode gets 1 to 3, while modeFaces is
    // indexed from 0, so the face of mode m is entry m - 1.
    for (int i = 0; i < 3; ++i) {
        SceneObject& tab = button(band, modes[i].first, modes[i].second, kTopLeft,
                                  {24.0f + 182.0f * static_cast<float>(i), -16}, {170, kRow}, kNeutral, editor,
                                  "ShowMode", {std::to_string(i + 1)}, 28.0f);
        editor.modeFaces.push_back(tab.getComponent<engine::UiImage>());
    }
    // Placed from the right: DONE spans 24 to 214, RESET 226 to 396 and this one 408 to 578, each
    // 12 apart.
    button(band, "MirrorButton", "MIRROR", kTopRight, {-408, -16}, {170, kRow}, kNeutral, editor, "Mirror", {}, 28.0f);
    button(band, "ResetButton", "RESET", kTopRight, {-226, -16}, {170, kRow}, kNeutral, editor, "Reset", {}, 28.0f);
    button(band, "DoneButton", "DONE", kTopRight, {-24, -16}, {190, kRow}, kPlay, editor, "Done", {}, 32.0f);

    // Ends at 24 + 690 = 714. The minus button's left edge is 544 from the right, or 736 on a
    // canvas 1280 wide, so 22 remain between them.
    SceneObject& hint = uiparts::label(band, "Hint", "Drag a control to move it. Pinch it, pull its dot\nor use - and + to resize it.",
                                       kTopLeft, {24, kSecondRow}, {690, kRow}, 23.0f, kSoftText);
    hint.getComponent<engine::UiText>()->align = engine::TextAlign::Left;
    editor.growButton = sizeButton(band, "GrowButton", "+", -24, editor, "Grow");
    // Sits between the two size buttons: it spans 148 to 420 from the right, with plus ending at
    // 136 and minus starting at 432.
    editor.chosenText =
        uiparts::label(band, "Chosen", "", kTopRight, {-148, kSecondRow}, {272, kRow}, 28.0f, kText).getComponent<engine::UiText>();
    editor.shrinkButton = sizeButton(band, "ShrinkButton", "-", -432, editor, "Shrink");
    return editor;
}
