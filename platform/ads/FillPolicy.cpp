/*
 * Answers each load's fill question from the current mode.
 */
#include "platform/ads/FillPolicy.h"

#include <algorithm>

namespace engine::ads {

void FillPolicy::set(FillMode mode, double rate, std::uint32_t seed) {
    mode_ = mode;
    rate_ = std::clamp(rate, 0.0, 1.0);
    random_.seed(seed);
}

bool FillPolicy::nextFills() {
    switch (mode_) {
        case FillMode::Always: return true;
        case FillMode::Never: return false;
        // Only this mode consumes a draw: 0.3 fills at rate 0.5 and fails at 0.2.
        case FillMode::Rate: return std::uniform_real_distribution<double>(0.0, 1.0)(random_) < rate_;
    }
    return true;
}

}  // namespace engine::ads
