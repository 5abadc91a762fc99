#pragma once

namespace engine {

/// Steering from buttons or keys: it grows towards full lock while a side is held and falls back to
/// straight once released, at the kit's button sensitivity and gravity (units per second).
class SteerRamp {
public:
    /// `direction` -1 left held, 1 right held, 0 neither. Returns the new value, -1..1.
    float update(int direction, float sensitivity, float gravity, float seconds);
    float value() const { return value_; }
    void reset() { value_ = 0.0f; }

private:
    float value_ = 0.0f;
};

}  // namespace engine
