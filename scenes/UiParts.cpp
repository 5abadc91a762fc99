#include "scenes/UiParts.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiText.h"

namespace uiparts {

engine::SceneObject& panel(engine::SceneObject& parent, std::string name, glm::vec2 anchor, glm::vec2 position,
                           glm::vec2 size, glm::vec4 colour, bool active) {
    engine::SceneObject& made = parent.createChild(std::move(name), active);
    made.addComponent<engine::UiRect>().pinTo(anchor, position, size);
    made.addComponent<engine::UiImage>().color = colour;
    return made;
}

engine::SceneObject& fullPanel(engine::SceneObject& parent, std::string name, glm::vec4 colour, bool active) {
    engine::SceneObject& made = parent.createChild(std::move(name), active);
    made.addComponent<engine::UiRect>().stretchToParent();
    made.addComponent<engine::UiImage>().color = colour;
    return made;
}

engine::SceneObject& label(engine::SceneObject& parent, std::string name, std::string text, glm::vec2 anchor,
                           glm::vec2 position, glm::vec2 size, float fontSize, glm::vec4 colour) {
    engine::SceneObject& made = parent.createChild(std::move(name));
    made.addComponent<engine::UiRect>().pinTo(anchor, position, size);
    auto& t = made.addComponent<engine::UiText>(std::move(text));
    t.fontSize = fontSize;
    t.color = colour;
    return made;
}

}  // namespace uiparts
