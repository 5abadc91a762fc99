/*
 * Turns SDL mouse and touch events into numbered pointer events for Input, scaled to drawable
 * pixels. A finger going down claims a slot, its motion looks that slot up, and its lift empties
 * it. The slots are kept up even when there is no Input, so the numbering stays right if one
 * appears while fingers are down.
 */
#include "platform/backend/sdl/SdlPointers.h"

#include "platform/input/Input.h"

namespace engine {

std::optional<int> SdlPointers::findPointer(SDL_FingerID finger) const {
    for (std::size_t i = 0; i < fingers_.size(); ++i)
        if (fingers_[i] == finger) return static_cast<int>(i) + 1;
    return std::nullopt;
}

// Tries the finger's present slot, then the first empty one, and only then grows the list. With
// pointers 1, 2 and 3 down, lifting 2 and touching again gives 2, not 4.
int SdlPointers::pointerFor(SDL_FingerID finger) {
    if (auto known = findPointer(finger)) return *known;
    for (std::size_t i = 0; i < fingers_.size(); ++i)
        if (!fingers_[i]) {
            fingers_[i] = finger;
            return static_cast<int>(i) + 1;
        }
    fingers_.push_back(finger);
    return static_cast<int>(fingers_.size());
}

bool SdlPointers::handle(const SDL_Event& event, Input* input, glm::vec2 windowToDrawable,
                         glm::vec2 drawableSize) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Touches also arrive as emulated mouse clicks; they are already counted as fingers.
            if (input && event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT)
                input->pointerEvent(0, glm::vec2(event.button.x, event.button.y) * windowToDrawable,
                                    event.type == SDL_MOUSEBUTTONDOWN);
            return true;
        case SDL_MOUSEMOTION:
            if (input && event.motion.which != SDL_TOUCH_MOUSEID)
                input->pointerMove(0, glm::vec2(event.motion.x, event.motion.y) * windowToDrawable);
            return true;
        case SDL_FINGERDOWN: {
            // SDL gives finger positions as fractions of the window, so they scale by the drawable
            // size (0.5 across 1280 pixels is 640), whereas mouse positions are in window units
            // and use windowToDrawable.
            glm::vec2 at = glm::vec2(event.tfinger.x, event.tfinger.y) * drawableSize;
            int id = pointerFor(event.tfinger.fingerId);
            if (input) input->pointerEvent(id, at, true);
            return true;
        }
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            auto id = findPointer(event.tfinger.fingerId);
            if (!id) return true;  // began before the window had focus
            glm::vec2 at = glm::vec2(event.tfinger.x, event.tfinger.y) * drawableSize;
            if (event.type == SDL_FINGERUP) {
                // The slot is emptied rather than erased, because erasing would shift the numbers
                // of fingers still down.
                fingers_[static_cast<std::size_t>(*id - 1)].reset();
                if (input) input->pointerEvent(*id, at, false);
            } else if (input) {
                input->pointerMove(*id, at);
            }
            return true;
        }
        default:
            return false;
    }
}

}  // namespace engine
