#pragma once

#include <glm/vec4.hpp>

#include "platform/core/Component.h"
#include "platform/ui/UiDrawList.h"

namespace engine {

/// Something drawn in its object's UI rectangle. Raycast targets take pointers that land on them.
class UiGraphic : public Component {
public:
    glm::vec4 color{1.0f};
    /// Multiplies the colour's alpha when drawn; animation clips fade through it so that they never
    /// overwrite the colour a script chose.
    float opacity = 1.0f;
    bool raycastTarget = true;

    /// Fills the look of one draw item (corners and colour are already set) for an element drawn at
    /// `pixelScale` screen pixels per design pixel. False: nothing to draw.
    virtual bool describe(UiDrawItem& item, float pixelScale) const = 0;
};

}  // namespace engine
