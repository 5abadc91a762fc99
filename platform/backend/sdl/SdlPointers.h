#pragma once

#include <optional>
#include <vector>

#include <SDL_events.h>
#include <glm/vec2.hpp>

namespace engine {

class Input;

/// The mouse as pointer 0 and every finger on the touch screen as a pointer of its own (1, 2, ...; a
/// lifted finger's number is reused), all in drawable pixels so that they match the UI's layout.
class SdlPointers {
public:
    /// `windowToDrawable` scales SDL's window units to drawable pixels (2 on a Retina-style screen).
    /// True when the event was a mouse or touch event (handled here; `input` may be null).
    bool handle(const SDL_Event& event, Input* input, glm::vec2 windowToDrawable, glm::vec2 drawableSize);

private:
    int pointerFor(SDL_FingerID finger);
    std::optional<int> findPointer(SDL_FingerID finger) const;

    std::vector<std::optional<SDL_FingerID>> fingers_;  ///< slot i is pointer i + 1
};

}  // namespace engine
