/*
 * Raises onClick both for a release over the button and for the bound "Click" operation; click()
 * checks that the button is interactable and active.
 */
#include "platform/ui/UiButton.h"

namespace engine {

UiButton::UiButton() {
    bind("Click", &UiButton::click);
}

void UiButton::click() {
    if (interactable && isActiveAndEnabled()) onClick.raise(*this, "onClick");
}

void UiButton::onUp(glm::vec2 /*position*/, bool over) {
    if (over) click();
}

void UiButton::inspect(InspectFields& out) const {
    out.emplace_back("pressed", isPressed() ? "1" : "0");
    out.emplace_back("interactable", interactable ? "1" : "0");
}

}  // namespace engine
