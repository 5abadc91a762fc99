/*
 * Computes a rectangle's frame from its parent's, using anchors, pivot, offset, rotation and
 * scale.
 */
#include "platform/ui/UiRect.h"

#include <cmath>

#include <glm/common.hpp>
#include <glm/trigonometric.hpp>

#include "platform/core/TextFormat.h"

namespace engine {

UiRect::UiRect() {
    bind("SetAnchoredPosition", &UiRect::setAnchoredPosition);
}

void UiRect::pinTo(glm::vec2 anchorAndPivot, glm::vec2 position, glm::vec2 size) {
    anchorMin = anchorMax = pivot = anchorAndPivot;
    anchoredPosition = position;
    sizeDelta = size;
}

void UiRect::stretchToParent() {
    anchorMin = glm::vec2(0.0f);
    anchorMax = glm::vec2(1.0f);
    anchoredPosition = glm::vec2(0.0f);
    sizeDelta = glm::vec2(0.0f);
}

UiFrame UiRect::frameIn(const UiFrame& parent) const {
    // With a parent 200 wide, anchors 0.25 to 0.75 and sizeDelta 10, the width is 100 + 10 = 110.
    glm::vec2 size = parent.size * (anchorMax - anchorMin) + sizeDelta;
    // In that example, pivot 0.5 lands 100 from the parent's min edge, before anchoredPosition is
    // added.
    glm::vec2 pivotInParent =
        parent.min + parent.size * glm::mix(anchorMin, anchorMax, pivot) + anchoredPosition;
    float radians = glm::radians(localRotation);
    float c = std::cos(radians);
    float s = std::sin(radians);
    // Column-major: scale, then rotate, then move the pivot into place.
    glm::mat3 local(c * localScale.x, s * localScale.x, 0.0f,   //
                    -s * localScale.y, c * localScale.y, 0.0f,  //
                    pivotInParent.x, pivotInParent.y, 1.0f);
    // Local space has the pivot at its origin, so min is -pivot * size: a size of 100 with pivot
    // 0.5 runs from -50 to 50. Multiplying by the parent's matrix on the left carries its rotation
    // and scale down.
    return UiFrame{parent.toCanvas * local, -pivot * size, size};
}

void UiRect::inspect(InspectFields& out) const {
    out.emplace_back("anchored",
                     fixedDecimals(anchoredPosition.x, 1) + "," + fixedDecimals(anchoredPosition.y, 1));
}

}  // namespace engine
