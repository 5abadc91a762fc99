/*
 * Tracks which pointers hold the widget and passes their press, moves and release to the hooks. A
 * pointer enters the list in pointerDown and leaves it on release or disable; events for pointers
 * not held are ignored. The list and the reporting id are updated before each hook runs, so the
 * hook sees the new state.
 */
#include "platform/ui/UiPointerHandler.h"

#include <algorithm>

namespace engine {

std::vector<UiPointerHandler::Held>::iterator UiPointerHandler::find(int pointerId) {
    return std::find_if(held_.begin(), held_.end(), [&](const Held& h) { return h.pointerId == pointerId; });
}

bool UiPointerHandler::holds(int pointerId) const {
    return std::any_of(held_.begin(), held_.end(), [&](const Held& h) { return h.pointerId == pointerId; });
}

bool UiPointerHandler::pointerDown(int pointerId, glm::vec2 position) {
    if (!interactable || !isActiveAndEnabled() || holds(pointerId)) return false;
    held_.push_back({pointerId, position});
    reporting_ = pointerId;
    onDown(position);
    return true;
}

void UiPointerHandler::pointerMoved(int pointerId, glm::vec2 position) {
    auto it = find(pointerId);
    // A repeated position raises no move.
    if (it == held_.end() || it->position == position) return;
    it->position = position;
    reporting_ = pointerId;
    onMoved(position);
}

void UiPointerHandler::pointerUp(int pointerId, glm::vec2 position, bool over) {
    auto it = find(pointerId);
    if (it == held_.end()) return;
    // Erased before onUp, so isPressed is already false there if this was the last pointer.
    held_.erase(it);
    reporting_ = pointerId;
    onUp(position, over);
}

void UiPointerHandler::letGo(int pointerId) {
    auto it = find(pointerId);
    if (it != held_.end()) pointerUp(pointerId, it->position, false);
}

void UiPointerHandler::OnDisable() {
    // Oldest first, each where it was last seen.
    std::vector<Held> letGo;
    // Swapped out so that hooks find nothing held and can change held_ without upsetting the loop.
    letGo.swap(held_);
    for (const Held& h : letGo) {
        reporting_ = h.pointerId;
        onUp(h.position, false);
    }
}

}  // namespace engine
