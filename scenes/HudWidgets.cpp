/*
 * Builds the HUD's buttons, texts and dialogs by adding components to scene objects. Every button
 * takes the same path: a pinned and painted face, then its caption or icon, then the click
 * binding. The captioned form places its icon through addCaptionedIcon, so further icons added
 * later land on the same spot. Icons are sized from the button's shorter side, while a plain
 * caption keeps the font size it is given.
 */
#include "scenes/HudWidgets.h"

#include <algorithm>

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiText.h"
#include "scenes/UiParts.h"

namespace hud {

namespace {
// Dialogs sit right of the screen's middle: the medium-rectangle ad shown at a level's end takes the
// left edge.
constexpr glm::vec2 kDialogOffset{150.0f, 0.0f};
}  // namespace

void paint(engine::SceneObject& object, engine::UiShape shape, glm::vec4 color, bool takesPointers) {
    auto& image = object.addComponent<engine::UiImage>();
    image.shape = shape;
    image.color = color;
    image.raycastTarget = takesPointers;
}

// The text goes on the object itself, so a painted face and its caption share one rectangle;
// textLine makes a child instead.
engine::UiText& label(engine::SceneObject& object, const std::string& text, float size, glm::vec4 color,
                      engine::TextAlign align) {
    auto& t = object.addComponent<engine::UiText>(text);
    t.fontSize = size;
    t.color = color;
    t.align = align;
    return t;
}

engine::UiText& textLine(engine::SceneObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 position,
                         glm::vec2 size, const std::string& text, float fontSize, glm::vec4 color,
                         engine::TextAlign align) {
    engine::SceneObject& line = uiparts::label(parent, name, text, anchor, position, size, fontSize, color);
    // uiparts::label is given no alignment, so it is set afterwards. The dereference relies on
    // that call having added a UiText.
    auto& t = *line.getComponent<engine::UiText>();
    t.align = align;
    return t;
}

namespace {

/// Its face painted and pinned, ready for a caption or an icon.
engine::SceneObject& buttonFace(engine::SceneObject& parent, const std::string& name, glm::vec2 anchor,
                                glm::vec2 position, glm::vec2 size, engine::UiShape shape, glm::vec4 face) {
    engine::SceneObject& o = uiparts::pinned(parent, name, anchor, position, size);
    // Takes pointers, unlike the default of paint, so that presses land on the face.
    paint(o, shape, face, true);
    if (shape == engine::UiShape::Circle) engine::addRim(o);
    return o;
}

// The operation is named by text, so the compiler does not catch a misspelt one; it has to match a
// name the target has bound.
engine::UiButton& bindClick(engine::SceneObject& o, const Binding& binding) {
    auto& b = o.addComponent<engine::UiButton>();
    b.onClick.bind(binding.target, binding.operation, binding.args);
    return b;
}

/// Icons fill this share of their button, as on the driving controls; a captioned one leaves room
/// under it for the caption.
constexpr float kIconShare = 0.56f;
// On a button with a shorter side of 100, the icon is 46 high and raised by 11, so it ends 12
// below the centre. The caption's box runs from 15 to 35 below, which leaves a gap of 3.
constexpr float kCaptionedIconShare = 0.46f;
// A font size, kept under the 0.2 share that the caption's box is high.
constexpr float kCaptionShare = 0.17f;

}  // namespace

engine::UiButton& button(engine::SceneObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 position,
                         glm::vec2 size, engine::UiShape shape, glm::vec4 face, const std::string& caption,
                         float fontSize, const Binding& binding) {
    engine::SceneObject& o = buttonFace(parent, name, anchor, position, size, shape, face);
    label(o, caption, fontSize);
    return bindClick(o, binding);
}

engine::UiButton& button(engine::SceneObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 position,
                         glm::vec2 size, engine::UiShape shape, glm::vec4 face, engine::UiIcon icon,
                         const Binding& binding) {
    engine::SceneObject& o = buttonFace(parent, name, anchor, position, size, shape, face);
    // The shorter side keeps the icon inside an oblong button: 120 by 80 gives 80 * 0.56 = 44.8.
    engine::addIcon(o, icon, std::min(size.x, size.y) * kIconShare, engine::ui_palette::kIcon);
    return bindClick(o, binding);
}

engine::UiButton& button(engine::SceneObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 position,
                         glm::vec2 size, engine::UiShape shape, glm::vec4 face, engine::UiIcon icon,
                         const std::string& caption, const Binding& binding) {
    engine::SceneObject& o = buttonFace(parent, name, anchor, position, size, shape, face);
    float side = std::min(size.x, size.y);
    // addCaptionedIcon hands its icon back hidden, so the button's first one must be switched on.
    addCaptionedIcon(o, icon).setActive(true);
    textLine(o, "Caption", uiparts::anchor::kCentre, {0.0f, -side * 0.25f}, {side * 0.9f, side * 0.2f}, caption,
             side * kCaptionShare, engine::ui_palette::kSoftText);
    return bindClick(o, binding);
}

// Takes `sizeDelta` as the button's full size, which suits a button pinned at a fixed size. The
// button must already have its UiRect.
engine::SceneObject& addCaptionedIcon(engine::SceneObject& button, engine::UiIcon icon) {
    const glm::vec2 size = button.getComponent<engine::UiRect>()->sizeDelta;
    float side = std::min(size.x, size.y);
    engine::SceneObject& made = engine::addIcon(button, icon, side * kCaptionedIconShare, engine::ui_palette::kIcon);
    made.getComponent<engine::UiRect>()->anchoredPosition = {0.0f, side * 0.11f};
    // Several icons can share this place, so each starts hidden and the caller shows the one that
    // applies.
    made.setActive(false);
    return made;
}

// The scrim is what starts hidden, and the returned panel is its child. To show or hide a dialog,
// switch the panel's parent, not the panel.
engine::SceneObject& dialog(engine::SceneObject& canvas, const std::string& name, glm::vec2 panelSize,
                            const std::string& title, glm::vec4 titleColor) {
    engine::SceneObject& scrim = canvas.createChild(name, false);
    scrim.addComponent<engine::UiRect>().stretchToParent();
    // The scrim takes the pointers, so nothing under a dialog can be pressed.
    paint(scrim, engine::UiShape::Rect, engine::ui_palette::kScrim, true);
    engine::SceneObject& panel = uiparts::pinned(scrim, "Panel", uiparts::anchor::kCentre, kDialogOffset, panelSize);
    paint(panel, engine::UiShape::Rect, engine::ui_palette::kPanel, true);
    engine::SceneObject& band = uiparts::pinned(panel, "TitleBand", {0.5f, 1.0f}, {0.0f, 0.0f}, {panelSize.x, 78.0f});
    // The band takes no pointers itself; the panel behind it does.
    paint(band, engine::UiShape::Rect, titleColor);
    label(band, title, 38.0f);
    return panel;
}

}  // namespace hud
