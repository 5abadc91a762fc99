#pragma once

#include <cstdint>
#include <random>

#include "platform/ads/AdSettings.h"

namespace engine::ads {

/// Decides whether a load finds an ad. The rate draws from its own seeded generator, so the same seed
/// gives the same sequence of fills.
class FillPolicy {
public:
    void set(FillMode mode, double rate, std::uint32_t seed);
    bool nextFills();

private:
    FillMode mode_ = FillMode::Always;
    double rate_ = 1.0;
    std::mt19937 random_{1};
};

}  // namespace engine::ads
