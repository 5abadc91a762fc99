#pragma once

#include <functional>
#include <memory>

namespace engine {

/// How far a coarse twin strays from its mesh, in metres: known, or measured the first time it is asked
/// for. Only a window draws twins, so a headless run never pays for the measure; copies share it, and
/// a scaled copy scales what it finds.
class TwinGap {
public:
    TwinGap() = default;
    explicit TwinGap(float metres) : metres_(metres) {}
    /// `measure` runs at most once, on the first `metres()` of this gap or any copy of it.
    static TwinGap measuredLater(std::function<float()> measure);

    float metres() const;
    TwinGap scaled(float scale) const;

private:
    struct Measure;
    std::shared_ptr<Measure> measure_;
    float metres_ = 0.0f;  ///< known: the gap; measured later: the scale it is taken at
};

}  // namespace engine
