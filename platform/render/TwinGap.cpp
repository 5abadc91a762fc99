/*
 * Holds a gap as a scale of each copy's own times a measurement that the copies share and that
 * runs on first demand.
 */
#include "platform/render/TwinGap.h"

#include <mutex>

namespace engine {

struct TwinGap::Measure {
    std::once_flag once;
    std::function<float()> measure;
    float metres = 0.0f;
};

TwinGap TwinGap::measuredLater(std::function<float()> measure) {
    TwinGap gap(1.0f);
    gap.measure_ = std::make_shared<Measure>();
    gap.measure_->measure = std::move(measure);
    return gap;
}

float TwinGap::metres() const {
    if (!measure_) return metres_;
    Measure& m = *measure_;
    // Other threads wait here until the value is there. A measure that throws leaves the flag
    // unset, so the next call tries again.
    std::call_once(m.once, [&m] {
        m.metres = m.measure();
        m.measure = nullptr;  // lets go of the meshes it held
    });
    return metres_ * m.metres;
}

TwinGap TwinGap::scaled(float scale) const {
    TwinGap copy = *this;
    copy.metres_ *= scale;
    return copy;
}

}  // namespace engine
