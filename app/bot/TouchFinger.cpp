/*
 * Turns touch and lift calls into pointer events: one press, moves only when the point changes,
 * and a release at the last point.
 */
#include "app/bot/TouchFinger.h"

#include "platform/input/Input.h"

void TouchFinger::touch(engine::Input& input, glm::vec2 screenPoint) {
    if (!down_) {
        input.pointerEvent(id_, screenPoint, true);
        down_ = true;
    } else if (screenPoint != at_) {
        input.pointerMove(id_, screenPoint);
    }
    at_ = screenPoint;
}

void TouchFinger::lift(engine::Input& input) {
    if (!down_) return;
    input.pointerEvent(id_, at_, false);
    down_ = false;
}
