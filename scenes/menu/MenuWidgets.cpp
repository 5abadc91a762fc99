/*
 * Small factories that put the menu's recurring pieces together from the general UI parts, so
 * panels share one look and one way of binding clicks. roundButton goes through button, which
 * binds the operation by name. Children get fixed names such as "Caption" and "Title", and callers
 * look them up again to move or fill them.
 */
#include "scenes/menu/MenuWidgets.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/UiAnimator.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "scenes/UiParts.h"
#include "platform/ui/UiPalette.h"

namespace menuwidgets {

using namespace engine::ui_palette;

engine::SceneObject& animatedPanel(engine::SceneObject& canvas, const std::string& name, glm::vec4 backdrop) {
    engine::SceneObject& panel = uiparts::fullPanel(canvas, name, backdrop, false);
    // A clear backdrop must not swallow presses meant for what shows through it.
    panel.getComponent<engine::UiImage>()->raycastTarget = backdrop.a > 0.0f;
    auto& animator = panel.addComponent<engine::UiAnimator>();
    // State and animation share one name; the manager's flags must be spelled exactly like this to
    // start the zoom.
    animator.playWhen("zoomin", true, "zoomin");
    animator.playWhen("zoomout", true, "zoomout");
    return panel;
}

engine::SceneObject& button(engine::SceneObject& parent, const std::string& name, const std::string& text,
                            glm::vec2 anchor, glm::vec2 position, glm::vec2 size, glm::vec4 colour,
                            engine::Component& target, const std::string& operation, engine::TextArgs args,
                            float fontSize) {
    auto& made = uiparts::captionedButton(parent, name, text, anchor, position, size, colour, fontSize, kText);
    // Binds the target by address, so the target has to outlive the button.
    made.onClick.bind(&target, operation, std::move(args));
    return made.object();
}

engine::SceneObject& roundButton(engine::SceneObject& parent, const std::string& name, const std::string& symbol,
                                 glm::vec2 anchor, glm::vec2 position, float diameter, glm::vec4 colour,
                                 engine::Component& target, const std::string& operation, engine::TextArgs args) {
    // The symbol's font size is half the diameter: 56 on a button of 112.
    engine::SceneObject& made =
        button(parent, name, symbol, anchor, position, {diameter, diameter}, colour, target, operation,
               std::move(args), diameter * 0.5f);
    made.getComponent<engine::UiImage>()->shape = engine::UiShape::Circle;
    return made;
}

// Returns the bar and not the text, so a panel can hang more on it. The garage adds the vehicle's
// name this way.
engine::SceneObject& title(engine::SceneObject& panel, const std::string& text) {
    engine::SceneObject& bar = uiparts::topBar(panel, "TitleBar", kTitleBar, kBar);
    uiparts::label(bar, "Title", text, {0.5f, 0.5f}, {0, 0}, {700, 80}, 46.0f, kText);
    uiparts::panel(bar, "Stripe", {0.5f, 0.0f}, {0, 0}, {1280, 4}, kAccent);
    return bar;
}

engine::UiText& cashBox(engine::SceneObject& panel) {
    engine::SceneObject& box = uiparts::panel(panel, "Cash", {1.0f, 1.0f}, {-24, -18}, {290, 60}, kPanel);
    engine::SceneObject& coin = uiparts::panel(box, "Coin", {0.0f, 0.5f}, {12, 0}, {40, 40}, kGold);
    coin.getComponent<engine::UiImage>()->shape = engine::UiShape::Circle;
    uiparts::label(coin, "Mark", "$", {0.5f, 0.5f}, {0, 0}, {40, 40}, 28.0f, kDarkText);
    // The text starts at 62, which is 10 past the coin's right edge (12 + 40), and ends at 282 in
    // a box of 290. It stays empty until the holder of the returned label writes an amount.
    engine::SceneObject& amount =
        uiparts::label(box, "Amount", "", {0.0f, 0.5f}, {62, 0}, {220, 56}, 28.0f, kGold);
    auto& text = *amount.getComponent<engine::UiText>();
    text.align = engine::TextAlign::Left;
    return text;
}

// Works for objects with a direct child "Caption" that carries a UiText; neither lookup is
// checked.
engine::UiText& caption(engine::SceneObject& made) { return *made.findChild("Caption")->getComponent<engine::UiText>(); }

}  // namespace menuwidgets
