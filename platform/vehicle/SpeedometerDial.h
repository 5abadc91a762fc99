#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace engine {

class SceneObject;
class UiImage;
class UiRect;
class UiText;

/// A round speedometer read at a glance: a dark glass disc with a 270-degree scale open at the bottom,
/// an arc that fills clockwise with the speed up to the vehicle's limiter, dividing ticks, a bright
/// needle mark riding the arc's end, the speed in large figures in the middle over its unit, and the gear
/// in a badge in the scale's opening. Drawn with the UI's shapes only (discs, rings, bars), in the one
/// palette. Showing a new speed changes numbers and angles in place: nothing is allocated.
class SpeedometerDial : public Component {
public:
    /// The share of a full turn the scale sweeps.
    static constexpr float kSweep = 0.75f;

    /// A dial `diameter` design pixels across under `parent`, in an object `name` (its UiText holds the
    /// speed's figures, its "Unit" and "Gear" children the rest). The caller places its UiRect.
    static SpeedometerDial& build(SceneObject& parent, const std::string& name, float diameter);

    /// `share` of the scale (clamped to 0..1) lit, `figures` in the middle, `unit` under them.
    void show(float share, long figures, const char* unit, const std::string& gear);
    float share() const { return share_; }

private:
    Handle<UiImage> arc_;
    Handle<UiRect> needle_;
    Handle<UiText> figures_, unit_, gear_;
    float share_ = 0.0f;
};

}  // namespace engine
