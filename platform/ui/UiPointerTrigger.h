#pragma once

#include <glm/vec2.hpp>

#include "platform/ui/UiEvent.h"
#include "platform/ui/UiPointerHandler.h"

namespace engine {

/// One pointer event as a widget hears it: which finger (see Pointer::id) and where, in screen pixels.
struct UiPointerEventData {
    int pointerId = 0;
    glm::vec2 position{0.0f};
};

/// Reports a pointer's press, its moves and its release, in screen pixels. After a press the pointer
/// keeps reporting here until it is released, even far off the element (an on-screen steering wheel).
/// Operations bound by name get the position as two number arguments, x then y.
class UiPointerTrigger : public UiPointerHandler {
public:
    UiEvent<glm::vec2> onPress;
    UiEvent<glm::vec2> onDrag;
    UiEvent<glm::vec2> onRelease;

protected:
    void onDown(glm::vec2 position) override;
    void onMoved(glm::vec2 position) override;
    void onUp(glm::vec2 position, bool over) override;
};

}  // namespace engine
