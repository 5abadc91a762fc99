#pragma once

#include <glm/vec2.hpp>

#include "platform/core/Handle.h"
#include "platform/ui/UiEvent.h"
#include "platform/ui/UiPointerHandler.h"

namespace engine {

class UiRect;

enum class UiSliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

/// A value in min..max picked along the slider's own rectangle: a press anywhere on it jumps the value
/// to the pointer and dragging follows it, off the rectangle too (clamped to the ends). Operations bound
/// to `onValueChanged` get the new value as one number argument.
///
/// Optional visuals follow the value: the handle's anchors move to the value's point along the slider,
/// and the fill's far anchor does, so both are laid out in the slider's rectangle.
class UiSlider : public UiPointerHandler {
public:
    UiSlider();

    UiSliderDirection direction = UiSliderDirection::LeftToRight;
    Handle<UiRect> handleRect;
    Handle<UiRect> fillRect;
    UiEvent<float> onValueChanged;

    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    float value() const { return value_; }
    /// 0..1 of the way from min to max.
    float normalizedValue() const;
    bool wholeNumbers() const { return wholeNumbers_; }

    /// Throws std::invalid_argument when min > max (or either is not a number); the old range is kept.
    /// The value is pulled into the new range, raising onValueChanged if it moves.
    void setRange(float min, float max);
    void setWholeNumbers(bool whole);
    /// Clamped into the range and rounded when whole numbers are on; raises onValueChanged when the
    /// value changes.
    void setValue(float value);
    /// The same without raising onValueChanged (a scene restoring a saved setting).
    void setValueWithoutNotify(float value);

    void OnEnable() override;
    void inspect(InspectFields& out) const override;

protected:
    void onDown(glm::vec2 position) override;
    void onMoved(glm::vec2 position) override;

private:
    float constrained(float value) const;
    void followPointer(glm::vec2 position);
    void updateVisuals();
    bool vertical() const;
    bool reversed() const;

    float min_ = 0.0f;
    float max_ = 1.0f;
    float value_ = 0.0f;
    bool wholeNumbers_ = false;
};

}  // namespace engine
