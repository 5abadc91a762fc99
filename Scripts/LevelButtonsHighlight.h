#pragma once

#include <glm/vec4.hpp>

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"

/// Marks the level that Play will start among the level buttons (child i is level i + 1): the stored
/// one when the panel first shows, then each one the player picks.
class LevelButtonsHighlight : public engine::Component {
public:
    engine::ObjectRef buttons;
    glm::vec4 normalColour{0.3f, 0.3f, 0.3f, 1.0f};
    glm::vec4 chosenColour{1.0f, 0.6f, 0.1f, 1.0f};

    LevelButtonsHighlight();

    void OnEnable() override;
    void Highlight(int levelno);
};
