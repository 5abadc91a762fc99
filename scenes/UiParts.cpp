/*
 * Builds UI elements by layering: pinned makes a child with a rectangle, panel adds an image to
 * it, label adds text, and captionedButton puts a label on a panel. fullPanel and topBar set up
 * their rectangles themselves because they stretch with the parent. Each function returns what it
 * made, so callers can adjust it or nest more inside.
 */
#include "scenes/UiParts.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiText.h"

namespace uiparts {

engine::SceneObject& pinned(engine::SceneObject& parent, std::string name, glm::vec2 anchor, glm::vec2 position,
                            glm::vec2 size, bool active) {
    // An inactive part is created that way before it gets its components, so it is not active even
    // briefly.
    engine::SceneObject& made = parent.createChild(std::move(name), active);
    // The anchor doubles as the pivot: with {0.5, 1} and a position of {0, -40}, the part's top
    // edge sits 40 below the parent's top.
    made.addComponent<engine::UiRect>().pinTo(anchor, position, size);
    return made;
}

engine::SceneObject& panel(engine::SceneObject& parent, std::string name, glm::vec2 anchor, glm::vec2 position,
                           glm::vec2 size, glm::vec4 colour, bool active) {
    engine::SceneObject& made = pinned(parent, std::move(name), anchor, position, size, active);
    made.addComponent<engine::UiImage>().color = colour;
    return made;
}

engine::SceneObject& fullPanel(engine::SceneObject& parent, std::string name, glm::vec4 colour, bool active) {
    engine::SceneObject& made = parent.createChild(std::move(name), active);
    made.addComponent<engine::UiRect>().stretchToParent();
    made.addComponent<engine::UiImage>().color = colour;
    return made;
}

engine::SceneObject& topBar(engine::SceneObject& parent, std::string name, float height, glm::vec4 colour) {
    engine::SceneObject& made = parent.createChild(std::move(name));
    auto& rect = made.addComponent<engine::UiRect>();
    // The anchors span the full width, so a sizeDelta of 0 in x means as wide as the parent. They
    // coincide in y, so there it is the plain height, and the pivot at the top makes the bar hang
    // downwards.
    rect.anchorMin = {0.0f, 1.0f};
    rect.anchorMax = {1.0f, 1.0f};
    rect.pivot = {0.5f, 1.0f};
    rect.sizeDelta = {0.0f, height};
    made.addComponent<engine::UiImage>().color = colour;
    return made;
}

engine::SceneObject& label(engine::SceneObject& parent, std::string name, std::string text, glm::vec2 anchor,
                           glm::vec2 position, glm::vec2 size, float fontSize, glm::vec4 colour) {
    engine::SceneObject& made = pinned(parent, std::move(name), anchor, position, size);
    auto& t = made.addComponent<engine::UiText>(std::move(text));
    t.fontSize = fontSize;
    t.color = colour;
    return made;
}

engine::UiButton& captionedButton(engine::SceneObject& parent, std::string name, std::string caption,
                                  glm::vec2 anchor, glm::vec2 position, glm::vec2 size, glm::vec4 face,
                                  float fontSize, glm::vec4 captionColour) {
    engine::SceneObject& made = panel(parent, std::move(name), anchor, position, size, face);
    auto& button = made.addComponent<engine::UiButton>();
    // The caption gets the button's size as a fixed value; resizing the button later does not
    // resize it.
    label(made, "Caption", std::move(caption), {0.5f, 0.5f}, {0, 0}, size, fontSize, captionColour);
    return button;
}

}  // namespace uiparts
