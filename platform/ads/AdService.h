#pragma once

#include <optional>
#include <string>

#include "platform/ads/AdLayout.h"
#include "platform/ads/AdTypes.h"
#include "platform/core/MulticastEvent.h"

namespace engine::ads {

/// The advertising mediation layer the game talks to: initialisation, banners, the medium rectangle,
/// interstitials, rewarded videos and app-open ads. Every notification below is raised on the main
/// thread, at the start of a frame; none is raised from inside the call that caused it.
class AdService {
public:
    virtual ~AdService() = default;

    // --- Initialisation
    /// The key is kept for the session and never written anywhere.
    virtual void setSdkKey(const std::string& key) = 0;
    /// Completes after a short delay with `sdkInitialized`; asking again while it runs, or after it
    /// has completed, starts nothing new.
    virtual void initialize() = 0;
    virtual bool isInitialized() const = 0;
    virtual void showMediationDebugger() = 0;
    MulticastEvent<SdkConfiguration> sdkInitialized;

    // --- Banners and the medium rectangle: created hidden, they load on their own.
    virtual void createBanner(const std::string& adUnitId, AdPosition position) = 0;
    virtual void setBannerExtraParameter(const std::string& adUnitId, const std::string& key,
                                         const std::string& value) = 0;
    virtual void setBannerBackgroundColor(const std::string& adUnitId, AdColor color) = 0;
    virtual void showBanner(const std::string& adUnitId) = 0;
    virtual void hideBanner(const std::string& adUnitId) = 0;
    virtual void destroyBanner(const std::string& adUnitId) = 0;
    /// Where a created banner stands on the screen now, shown or not (the SDK's banner layout), in screen
    /// pixels; none for a unit that is no banner, never created or destroyed.
    virtual std::optional<AdRect> bannerLayout(const std::string& adUnitId) const = 0;
    /// Whether the banner or MREC shows an ad now: asked to show and filled (a slot that found no ad
    /// shows nothing). False for a unit that is no banner or MREC.
    virtual bool isOnScreen(const std::string& adUnitId) const = 0;
    MulticastEvent<std::string, AdInfo> bannerLoaded;
    MulticastEvent<std::string, AdError> bannerLoadFailed;

    virtual void createMRec(const std::string& adUnitId, AdPosition position) = 0;
    virtual void showMRec(const std::string& adUnitId) = 0;
    virtual void hideMRec(const std::string& adUnitId) = 0;
    virtual void destroyMRec(const std::string& adUnitId) = 0;
    MulticastEvent<std::string, AdInfo> mrecLoaded;
    MulticastEvent<std::string, AdError> mrecLoadFailed;

    // --- Full-screen ads. A load answers with loaded or load-failed (a unit has one load in flight: a
    // second request meanwhile is dropped); a show with displayed (or failed-to-display), then hidden
    // when the player closes it.
    virtual void loadInterstitial(const std::string& adUnitId) = 0;
    virtual bool isInterstitialReady(const std::string& adUnitId) const = 0;
    virtual void showInterstitial(const std::string& adUnitId, const std::string& placement = {}) = 0;
    MulticastEvent<std::string, AdInfo> interstitialLoaded;
    MulticastEvent<std::string, AdError> interstitialLoadFailed;
    MulticastEvent<std::string, AdInfo> interstitialDisplayed;
    MulticastEvent<std::string, AdInfo> interstitialClicked;
    MulticastEvent<std::string, AdInfo> interstitialHidden;
    MulticastEvent<std::string, AdError, AdInfo> interstitialDisplayFailed;

    virtual void loadRewarded(const std::string& adUnitId) = 0;
    virtual bool isRewardedReady(const std::string& adUnitId) const = 0;
    virtual void showRewarded(const std::string& adUnitId, const std::string& placement = {}) = 0;
    MulticastEvent<std::string, AdInfo> rewardedLoaded;
    MulticastEvent<std::string, AdError> rewardedLoadFailed;
    MulticastEvent<std::string, AdInfo> rewardedDisplayed;
    MulticastEvent<std::string, AdInfo> rewardedClicked;
    MulticastEvent<std::string, AdInfo> rewardedRevenuePaid;
    MulticastEvent<std::string, AdInfo> rewardedHidden;
    MulticastEvent<std::string, AdError, AdInfo> rewardedDisplayFailed;
    /// The countdown ran out while the video was on screen; closing earlier gives none.
    MulticastEvent<std::string, AdReward, AdInfo> rewardedRewardReceived;

    virtual void loadAppOpen(const std::string& adUnitId) = 0;
    virtual bool isAppOpenReady(const std::string& adUnitId) const = 0;
    virtual void showAppOpen(const std::string& adUnitId, const std::string& placement = {}) = 0;
    MulticastEvent<std::string, AdInfo> appOpenLoaded;
    MulticastEvent<std::string, AdError> appOpenLoadFailed;
    MulticastEvent<std::string, AdInfo> appOpenHidden;
};

}  // namespace engine::ads
