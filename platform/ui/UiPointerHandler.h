#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "platform/core/Component.h"

namespace engine {

/// A widget that takes pointers. The event system gives it every pointer pressed on it (or on a child
/// that is a raycast target and handles nothing itself) and keeps reporting that pointer here until it
/// is released, wherever it moves. Several pointers can hold one widget at once.
///
/// A widget that is not interactable still takes the press, so whatever lies below stays untouched, but
/// does nothing with it. Becoming disabled, inactive or not interactable lets go of every pointer as a
/// release off the widget.
class UiPointerHandler : public Component {
public:
    bool interactable = true;

    /// Some pointer is holding it down.
    bool isPressed() const { return !held_.empty(); }

    // Called by the event system; positions in screen pixels.
    /// False when it ignores the press (not interactable, not live).
    bool pointerDown(int pointerId, glm::vec2 position);
    void pointerMoved(int pointerId, glm::vec2 position);
    /// `over`: the release landed on this widget (a button clicks only then).
    void pointerUp(int pointerId, glm::vec2 position, bool over);
    /// Releases the pointer off the widget where it was last seen.
    void letGo(int pointerId);
    bool holds(int pointerId) const;
    /// The pointer whose press, move or release is being reported: valid inside the hooks below and
    /// whatever they raise, so a widget that follows one finger can ignore the others.
    int reportingPointer() const { return reporting_; }

    /// Lets go of every held pointer; a subclass that overrides it calls this one.
    void OnDisable() override;

protected:
    virtual void onDown(glm::vec2 /*position*/) {}
    virtual void onMoved(glm::vec2 /*position*/) {}
    virtual void onUp(glm::vec2 /*position*/, bool /*over*/) {}

private:
    struct Held {
        int pointerId;
        glm::vec2 position;
    };
    std::vector<Held>::iterator find(int pointerId);

    std::vector<Held> held_;
    int reporting_ = 0;
};

}  // namespace engine
