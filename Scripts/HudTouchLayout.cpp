/*
 * Remembers the built size and place of each HUD piece once, then derives every later layout from
 * those figures, never from the last layout, so repeated changes do not add up. Each update
 * compares the thumb, canvas, layout revision and steering mode with those last used and stops
 * there when all are equal. Otherwise the pinned pieces move inside the safe area, the obstacles
 * are gathered as boxes, the top bar flows around them, and the dialog buttons are resized. Boxes
 * count y downwards from the canvas's top, while anchored positions count it upwards, hence the
 * sign changes.
 */
#include "Scripts/HudTouchLayout.h"

#include <algorithm>

#include <glm/common.hpp>

#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiThumbSize.h"
#include "platform/vehicle/DrivingControlsLayout.h"
#include "platform/vehicle/OnScreenDrivingControls.h"

namespace {

/// The frame-rate readout sits this far under the last row.
constexpr float kReadoutGap = 10.0f;

// Null both for an empty reference and for an object without a UiRect; callers skip either.
engine::UiRect* rectOf(const engine::ObjectRef& object) {
    engine::SceneObject* o = object.get();
    return o ? o->getComponent<engine::UiRect>() : nullptr;
}

}  // namespace

// True when the boxes stand closer than the clearance on both axes. Exactly the clearance is
// enough: with 18, a box ending at x 100 and one starting at 118 do not overlap.
bool HudTouchLayout::Box::overlaps(const Box& other, float clearance) const {
    return min.x < other.max.x + clearance && other.min.x - clearance < max.x && min.y < other.max.y + clearance &&
           other.min.y - clearance < max.y;
}

HudTouchLayout::Pinned HudTouchLayout::pinnedAsBuilt(const engine::ObjectRef& object) {
    const engine::UiRect* rect = rectOf(object);
    return rect ? Pinned{object, rect->sizeDelta, rect->anchoredPosition} : Pinned{object};
}

// Has to run before the first layOut(), which overwrites the positions and sizes read here.
void HudTouchLayout::Awake() {
    // The sizes and places the builder gave are the smallest the HUD ever shows.
    for (const std::vector<engine::ObjectRef>& slot : slots) {
        std::vector<Pinned>& kept = slots_.emplace_back();
        for (const engine::ObjectRef& button : slot) kept.push_back(pinnedAsBuilt(button));
    }
    underSlots_ = pinnedAsBuilt(underSlots);
    for (const engine::ObjectRef& piece : middleColumn) middleColumn_.push_back(pinnedAsBuilt(piece));
    for (const engine::ObjectRef& piece : topRightCorner) topRightCorner_.push_back(pinnedAsBuilt(piece));
    for (const engine::ObjectRef& button : dialogButtons) dialogButtons_.push_back(pinnedAsBuilt(button));
}

void HudTouchLayout::Update() {
    const engine::UiCanvas* onCanvas = engine::enclosingCanvas(object());
    // Without a canvas nothing is marked as laid out, so the next frame tries again.
    if (!onCanvas) return;
    glm::vec2 size = onCanvas->size();
    float thumb = thumbDesignPixels(*onCanvas);
    const engine::OnScreenDrivingControls* kit = drivingControls.get();
    // The safe area is not compared by itself; a change to it is noticed through the layout's
    // revision or the other values here.
    int revision = kit ? kit->layout().revision() : 0;
    engine::OnScreenSteering steering = kit ? kit->steering() : engine::OnScreenSteering::Buttons;
    if (laidOut_ && laidOutThumb_ == thumb && laidOutCanvas_ == size && laidOutRevision_ == revision &&
        laidOutSteering_ == steering)
        return;
    laidOut_ = true;
    laidOutThumb_ = thumb;
    laidOutCanvas_ = size;
    laidOutRevision_ = revision;
    laidOutSteering_ = steering;
    layOut(size, thumb);
}

std::vector<HudTouchLayout::Box> HudTouchLayout::obstacles(glm::vec2 canvasSize,
                                                          const engine::DrivingControlsLayout::Insets& safe) const {
    std::vector<Box> out;
    // The middle column as it will stand, shown or not, so that a warning popping up moves nothing.
    for (const Pinned& piece : middleColumn_) {
        // A place below the top edge has a negative y, so subtracting it moves the box down: a
        // safe top of 40 and a y of -20 give 60.
        float top = safe.top - piece.position.y;
        float centre = canvasSize.x * 0.5f + piece.position.x;
        out.push_back({{centre - piece.size.x * 0.5f, top}, {centre + piece.size.x * 0.5f, top + piece.size.y}});
    }
    for (const Pinned& piece : topRightCorner_) {
        // The piece hangs from its top-right corner: on a canvas 1920 wide, with 50 unsafe at the
        // right and an x of -30, its right edge stands at 1840.
        glm::vec2 topRight{canvasSize.x - safe.right + piece.position.x, safe.top - piece.position.y};
        out.push_back({{topRight.x - piece.size.x, topRight.y}, {topRight.x, topRight.y + piece.size.y}});
    }
    // The kit's boxes count y upwards, so the top and bottom edges change places: on a canvas 1080
    // high, 100 to 300 becomes 780 to 980.
    if (const engine::OnScreenDrivingControls* kit = drivingControls.get())
        for (const engine::DrivingControlsLayout::Placed& p : kit->layout().arrange(kit->steering(), canvasSize))
            out.push_back({{p.min.x, canvasSize.y - p.max.y}, {p.max.x, canvasSize.y - p.min.y}});
    return out;
}

void HudTouchLayout::layOut(glm::vec2 canvasSize, float thumb) {
    engine::DrivingControlsLayout::Insets safe;
    // Without driving controls the insets keep their default values.
    if (const engine::OnScreenDrivingControls* kit = drivingControls.get()) safe = kit->layout().safeArea();
    glm::vec2 safeTopRight{safe.right, safe.top};

    for (const Pinned& piece : middleColumn_)
        if (engine::UiRect* rect = rectOf(piece.object)) rect->anchoredPosition = piece.position - glm::vec2(0.0f, safe.top);
    for (const Pinned& piece : topRightCorner_)
        if (engine::UiRect* rect = rectOf(piece.object)) rect->anchoredPosition = piece.position - safeTopRight;

    std::vector<Box> inTheWay = obstacles(canvasSize, safe);
    float rowStart = safe.left + edge, right = canvasSize.x - safe.right - edge;
    glm::vec2 at{rowStart, safe.top + edge};
    float rowHeight = 0.0f, bottom = at.y;
    for (const std::vector<Pinned>& slot : slots_) {
        if (slot.empty()) continue;
        // One square side serves the whole slot, taken from its first button: 120 by 120 with a
        // thumb of 150 gives 150, while a thumb of 90 leaves it at 120.
        float side = std::max({slot.front().size.x, slot.front().size.y, thumb});
        auto boxAt = [&](glm::vec2 p) { return Box{p, p + side}; };
        auto blocked = [&](const Box& b) {
            return b.max.x > right ||
                   std::any_of(inTheWay.begin(), inTheWay.end(), [&](const Box& o) { return b.overlaps(o, gap); });
        };
        // A row that is full goes on under the one before; the first of a row keeps its place even when
        // something is in its way, as there is nowhere left to go.
        if (at.x > rowStart && blocked(boxAt(at))) {
            // The new row starts below the tallest slot of the row before, not below the slot just
            // placed.
            at = {rowStart, at.y + rowHeight + gap};
            rowHeight = 0.0f;
        }
        // Buttons of one slot land on the same spot; the row moves on once per slot, even when
        // none of its buttons has a rect.
        for (const Pinned& button : slot) {
            engine::UiRect* rect = rectOf(button.object);
            if (!rect) continue;
            rect->anchoredPosition = {at.x, -at.y};
            // The scale comes from the button's own built width, 120 to 150 being 1.25; the floor
            // of 1 prevents a division by zero.
            rect->localScale = glm::vec2(side / std::max(button.size.x, 1.0f));
        }
        rowHeight = std::max(rowHeight, side);
        bottom = at.y + rowHeight;
        at.x += side + gap;
    }
    // With no slots filled, the bottom is still the first row's top edge, so the readout sits just
    // under that.
    if (engine::UiRect* rect = rectOf(underSlots_.object)) rect->anchoredPosition = {rowStart, -(bottom + kReadoutGap)};

    for (const Pinned& button : dialogButtons_) {
        engine::UiRect* rect = rectOf(button.object);
        if (!rect) continue;
        // Grown about its middle: a row along a panel's bottom edge keeps clear of what stands above it.
        rect->sizeDelta = glm::max(button.size, glm::vec2(thumb));
        // A rect grows about its pivot, so the place is shifted to hold the middle still: a width
        // of 100 grown to 140 with its pivot at 0 moves 20 to the left, and with its pivot at 0.5
        // does not move.
        rect->anchoredPosition = button.position + (glm::vec2(0.5f) - rect->pivot) * (button.size - rect->sizeDelta);
    }
}
