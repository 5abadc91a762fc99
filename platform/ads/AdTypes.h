#pragma once

#include <string>
#include <string_view>

#include <glm/vec4.hpp>

namespace engine::ads {

/// The nine screen anchors, numbered as the game stores them.
enum class AdPosition {
    TopLeft = 0,
    TopCenter = 1,
    TopRight = 2,
    Centered = 3,
    CenterLeft = 4,
    CenterRight = 5,
    BottomLeft = 6,
    BottomCenter = 7,
    BottomRight = 8,
};

enum class AdFormat { Banner, MRec, Interstitial, Rewarded, AppOpen };
std::string_view formatName(AdFormat format);

/// Error codes as the mediation layer reports them.
enum class AdErrorCode {
    NoFill = 204,
    NoNetwork = -1009,
    NetworkTimeout = -1001,
    AdNotReady = -24,
    FullscreenAdAlreadyShowing = -23,
    InvalidAdUnit = -5603,
    Unspecified = -1,
};
/// The code's name as it appears in logs ("NoFill", "NoNetwork", ...).
std::string_view errorCodeName(AdErrorCode code);

struct AdError {
    AdErrorCode code = AdErrorCode::Unspecified;
    std::string message;
};

/// What a callback says about the ad it concerns.
struct AdInfo {
    std::string adUnitId;
    AdFormat format = AdFormat::Banner;
    std::string placement;  ///< what the show passed; empty when none
    std::string networkName = "In-process test network";
    double revenue = 0.0;  ///< dollars for this impression; 0 until displayed
};

struct AdReward {
    std::string label = "coins";
    int amount = 1;
};

/// Handed to the initialised notification; the game ignores it.
struct SdkConfiguration {
    bool testMode = true;
};

/// Straight RGBA, 0..1.
using AdColor = glm::vec4;

}  // namespace engine::ads
