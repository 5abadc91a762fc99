#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"
#include "platform/vehicle/DrivingControlsLayout.h"
#include "platform/vehicle/OnScreenSteering.h"

namespace engine {
class OnScreenDrivingControls;
class UiCanvas;
}  // namespace engine

/// Keeps every button of the gameplay HUD at least a thumb wide (9 mm at the screen's density, as the
/// kit's driving controls are) and inside the safe area of the kit's layout:
/// - the top bar's round buttons, pinned by their top-left corner, grow as a whole (icon and caption
///   with them) and flow in rows from the safe area's top-left corner, a row ending before anything in
///   its way (the middle column of readouts, the driving controls); a slot can hold several buttons
///   standing in one place (the engine's two);
/// - the readout under them (the frame rate) follows the last row;
/// - the middle column (clock, score, bars), pinned by its top edge, keeps below the safe area's top;
/// - what is pinned by its top-right corner (the minimap, on a canvas of its own at the same scale) keeps
///   its distance from the safe area's top-right corner, and the top bar's rows end before it;
/// - the dialogs' buttons get at least a thumb's width and height about their middles, their captions
///   unscaled.
/// Laid out again only when the thumb's size, the canvas, the safe area, the kit's layout or its
/// steering mode changes, so a steady frame does no work here.
class HudTouchLayout : public engine::Component {
public:
    /// The top bar, in reading order.
    std::vector<std::vector<engine::ObjectRef>> slots;
    engine::ObjectRef underSlots;
    std::vector<engine::ObjectRef> middleColumn;
    std::vector<engine::ObjectRef> topRightCorner;
    std::vector<engine::ObjectRef> dialogButtons;
    engine::Handle<engine::OnScreenDrivingControls> drivingControls;
    /// Design pixels from the safe area's edges, and between two buttons.
    float edge = 28.0f;
    float gap = 18.0f;

    void Awake() override;
    void Update() override;

private:
    struct Pinned {
        engine::ObjectRef object;
        glm::vec2 size{0.0f};
        glm::vec2 position{0.0f};
    };
    /// A rectangle from the canvas's top-left corner, y down.
    struct Box {
        glm::vec2 min{0.0f}, max{0.0f};
        bool overlaps(const Box& other, float clearance) const;
    };

    void layOut(glm::vec2 canvasSize, float thumb);
    std::vector<Box> obstacles(glm::vec2 canvasSize, const engine::DrivingControlsLayout::Insets& safe) const;
    static Pinned pinnedAsBuilt(const engine::ObjectRef& object);

    std::vector<std::vector<Pinned>> slots_;
    Pinned underSlots_;
    std::vector<Pinned> middleColumn_;
    std::vector<Pinned> topRightCorner_;
    std::vector<Pinned> dialogButtons_;

    bool laidOut_ = false;
    float laidOutThumb_ = 0.0f;
    glm::vec2 laidOutCanvas_{0.0f};
    int laidOutRevision_ = 0;
    engine::OnScreenSteering laidOutSteering_ = engine::OnScreenSteering::Buttons;
};
