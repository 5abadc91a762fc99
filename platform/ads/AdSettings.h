#pragma once

#include <cstdint>
#include <string>

namespace engine::ads {

/// Whether a load finds an ad: every time, never, or by a seeded draw (repeatable runs).
enum class FillMode { Always, Never, Rate };

/// How the in-process ad network behaves. Read from the "ads" section of content/services.json.
struct AdSettings {
    double initializeSeconds = 1.0;  ///< real seconds from initialize() to the initialised notification
    double loadSeconds = 1.0;        ///< real seconds from a load to its loaded / load-failed answer
    double rewardSeconds = 5.0;      ///< real seconds a rewarded video must stay on screen to reward
    double bannerRefreshSeconds = 30.0;  ///< a banner that failed to load tries again after this long
    FillMode fill = FillMode::Always;
    double fillRate = 1.0;  ///< 0..1, with FillMode::Rate
    std::uint32_t seed = 1;
    double revenuePerImpression = 0.002;  ///< dollars, reported with each displayed ad
};

}  // namespace engine::ads
