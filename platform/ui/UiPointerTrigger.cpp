/*
 * Turns the pointer hooks into events carrying the position, whether or not the release landed on
 * the widget.
 */
#include "platform/ui/UiPointerTrigger.h"

namespace engine {

void UiPointerTrigger::onDown(glm::vec2 position) {
    onPress.raise(*this, "onPress", position);
}
void UiPointerTrigger::onMoved(glm::vec2 position) {
    onDrag.raise(*this, "onDrag", position);
}
void UiPointerTrigger::onUp(glm::vec2 position, bool /*over*/) {
    onRelease.raise(*this, "onRelease", position);
}

}  // namespace engine
