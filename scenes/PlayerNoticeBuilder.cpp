/*
 * Nests a text line in a fixed-size box in a canvas-wide holder, then gives the box and text to
 * the PlayerNotice component on the holder, which is returned for callers to keep.
 */
#include "scenes/PlayerNoticeBuilder.h"

#include "Scripts/PlayerNotice.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiPalette.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiText.h"
#include "scenes/UiParts.h"

namespace {
// Wide enough for one line at a readable size.
constexpr glm::vec2 kBoxSize{760.0f, 64.0f};
const glm::vec4 kBoxColour{0.04f, 0.05f, 0.08f, 0.92f};
}  // namespace

PlayerNotice& buildPlayerNotice(engine::SceneObject& canvas, glm::vec2 anchor, glm::vec2 position) {
    engine::SceneObject& holder = canvas.createChild("PlayerNotice");
    // The holder spans the canvas, so the box's `anchor` is measured against the whole canvas.
    holder.addComponent<engine::UiRect>().stretchToParent();
    auto& notice = holder.addComponent<PlayerNotice>();
    engine::SceneObject& box = uiparts::panel(holder, "Box", anchor, position, kBoxSize, kBoxColour, false);
    box.getComponent<engine::UiImage>()->raycastTarget = false;
    engine::SceneObject& line = uiparts::label(box, "Text", "", uiparts::anchor::kCentre, {0.0f, 0.0f},
                                               kBoxSize, 30.0f, engine::ui_palette::kText);
    auto* text = line.getComponent<engine::UiText>();
    // Cleared here as well as on the box: the text is as large as the box, so either one left on
    // would catch pointers meant for what lies beneath.
    text->raycastTarget = false;
    notice.box = box;
    notice.text = text;
    return notice;
}
