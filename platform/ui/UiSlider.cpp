/*
 * Keeps a value within a range and shows it by moving the anchors of a handle and a fill. Pointer
 * positions become fractions of the slider's own rectangle, then values, and go through setValue
 * like any other change. Every new value passes through constrained before it is stored, and the
 * visuals are refreshed afterwards.
 */
#include "platform/ui/UiSlider.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/core/SceneObject.h"
#include "platform/ui/UiPlacement.h"
#include "platform/ui/UiRect.h"
#include "platform/core/TextFormat.h"

namespace engine {

UiSlider::UiSlider() {
    bind("SetValue", &UiSlider::setValue);
}

float UiSlider::normalizedValue() const {
    // An empty range reads as 0 instead of dividing by zero.
    return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0.0f;
}

void UiSlider::setRange(float min, float max) {
    // NaN needs its own test, as min > max is false for it; std::clamp later relies on ordered
    // ends.
    if (std::isnan(min) || std::isnan(max) || min > max)
        throw std::invalid_argument("slider range needs min <= max, got " + formatShortest(min) + ".." +
                                    formatShortest(max));
    min_ = min;
    max_ = max;
    // Fits the old value to the new range, which may raise onValueChanged: 1 becomes 2 in a range
    // of 2..5.
    setValue(value_);
}

void UiSlider::setWholeNumbers(bool whole) {
    wholeNumbers_ = whole;
    setValue(value_);
}

// NaN keeps the current value. With whole numbers and a maximum of 2.6, an input of 2.6 rounds to
// 3 and is clamped back to 2.6.
float UiSlider::constrained(float value) const {
    if (std::isnan(value)) return value_;
    float v = std::clamp(value, min_, max_);
    // Rounding may step past an end that is not whole itself.
    return wholeNumbers_ ? std::clamp(std::round(v), min_, max_) : v;
}

void UiSlider::setValue(float value) {
    float next = constrained(value);
    bool changed = next != value_;
    value_ = next;
    updateVisuals();
    // Raised last, so listeners find the value stored and the visuals up to date.
    if (changed) onValueChanged.raise(*this, "onValueChanged", value_);
}

void UiSlider::setValueWithoutNotify(float value) {
    value_ = constrained(value);
    updateVisuals();
}

bool UiSlider::vertical() const {
    return direction == UiSliderDirection::BottomToTop || direction == UiSliderDirection::TopToBottom;
}

bool UiSlider::reversed() const {
    return direction == UiSliderDirection::RightToLeft || direction == UiSliderDirection::TopToBottom;
}

void UiSlider::followPointer(glm::vec2 position) {
    std::optional<UiPlacement> placed = UiPlacement::of(object());
    // Without a canvas above, or with a collapsed rectangle, the value stays as it was.
    if (!placed) return;
    std::optional<glm::vec2> at = placed->normalizedAt(position);
    if (!at) return;
    float along = std::clamp(vertical() ? at->y : at->x, 0.0f, 1.0f);
    if (reversed()) along = 1.0f - along;
    setValue(min_ + (max_ - min_) * along);
}

void UiSlider::onDown(glm::vec2 position) {
    followPointer(position);
}
void UiSlider::onMoved(glm::vec2 position) {
    followPointer(position);
}

void UiSlider::updateVisuals() {
    float along = reversed() ? 1.0f - normalizedValue() : normalizedValue();
    int axis = vertical() ? 1 : 0;
    // Equal anchors make the handle a point on this axis; the other axis keeps its layout.
    if (UiRect* handle = handleRect.get()) handle->anchorMin[axis] = handle->anchorMax[axis] = along;
    if (UiRect* fill = fillRect.get()) {
        // The fill grows from the slider's start towards the value.
        fill->anchorMin[axis] = reversed() ? along : 0.0f;
        // A reversed slider at 0.3 has along = 0.7, so its fill spans 0.7..1.
        fill->anchorMax[axis] = reversed() ? 1.0f : along;
    }
}

void UiSlider::OnEnable() {
    // Places the handle and fill even if no value has been set yet.
    updateVisuals();
}

void UiSlider::inspect(InspectFields& out) const {
    out.emplace_back("value", fixedDecimals(value_, 2));
}

}  // namespace engine
