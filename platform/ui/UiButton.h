#pragma once

#include "platform/ui/UiEvent.h"
#include "platform/ui/UiPointerHandler.h"

namespace engine {

/// Clicks when a pointer pressed on it is released over it. `isPressed()` holds from the press until
/// that pointer lets go, wherever it goes meanwhile, so a pedal button stays down under a sliding thumb.
class UiButton : public UiPointerHandler {
public:
    UiButton();

    /// e.g. `onClick.bind(engineScript, "EngineStart", {"1"})`.
    UiEvent<> onClick;

    /// Clicks as if released over it (the console, keyboard shortcuts); nothing when not interactable.
    void click();

    void inspect(InspectFields& out) const override;

protected:
    void onUp(glm::vec2 position, bool over) override;
};

}  // namespace engine
