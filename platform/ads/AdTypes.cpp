/*
 * Maps ad formats and error codes to fixed text. Both functions return views of string literals,
 * so the result stays valid for the whole run.
 */
#include "platform/ads/AdTypes.h"

namespace engine::ads {

std::string_view formatName(AdFormat format) {
    switch (format) {
        case AdFormat::Banner: return "banner";
        case AdFormat::MRec: return "MREC";
        case AdFormat::Interstitial: return "interstitial";
        case AdFormat::Rewarded: return "rewarded video";
        case AdFormat::AppOpen: return "app-open ad";
    }
    // Reached only by a value outside the enumerators; with no default case, compilers can warn
    // when a new format is missed.
    return "ad";
}

std::string_view errorCodeName(AdErrorCode code) {
    switch (code) {
        case AdErrorCode::NoFill: return "NoFill";
        case AdErrorCode::NoNetwork: return "NoNetwork";
        case AdErrorCode::NetworkTimeout: return "NetworkTimeout";
        case AdErrorCode::AdNotReady: return "AdNotReady";
        case AdErrorCode::FullscreenAdAlreadyShowing: return "FullscreenAdAlreadyShowing";
        case AdErrorCode::InvalidAdUnit: return "InvalidAdUnitId";
        case AdErrorCode::Unspecified: return "Unspecified";
    }
    return "Unspecified";
}

}  // namespace engine::ads
