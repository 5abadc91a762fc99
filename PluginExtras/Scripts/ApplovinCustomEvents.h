#pragma once

#include <memory>
#include <set>
#include <string>

#include "platform/ads/AdService.h"
#include "platform/core/Component.h"
#include "platform/core/Routine.h"

/// Hears the ad SDK's callbacks: logs them through the ad manager, reloads full-screen ads after a close
/// or a failed display, retries failed loads with a delay that doubles per consecutive failure up to
/// 64 s, and turns the reward callback into `AdsManager::RewardedVideoComplete`. Both retries count
/// real time, so a paused game (where the failure dialog offers the continue by video) still gets its
/// ad back. A unit has at most one retry waiting at a time.
class ApplovinCustomEvents : public engine::Component {
public:
    int interstitialRetryAttempt = 0;
    int rewardedRetryAttempt = 0;

    /// Seconds before the retry after the n-th consecutive failure (n from 1): 2, 4, 8, 16, 32, 64, 64...
    static float retryDelaySeconds(int attempt);

    void OnEnable() override;
    void OnDisable() override;
    void inspect(engine::InspectFields& out) const override;

private:
    using AdInfo = engine::ads::AdInfo;
    using AdError = engine::ads::AdError;
    using Pending = std::shared_ptr<std::set<std::string>>;

    void On_Banner_AdLoadedEvent(std::string adUnitId, AdInfo adInfo);
    void On_Banner_AdLoadedFailedEvent(std::string adUnitId, AdError errorInfo);
    void On_mRecBanner_AdLoadedEvent(std::string adUnitId, AdInfo adInfo);
    void On_mRecBanner_AdLoadedFailedEvent(std::string adUnitId, AdError errorInfo);
    void OnInterstitialLoadedEvent(std::string adUnitId, AdInfo adInfo);
    void OnInterstitialLoadFailedEvent(std::string adUnitId, AdError errorInfo);
    void OnInterstitialDisplayedEvent(std::string adUnitId, AdInfo adInfo);
    void OnInterstitialClickedEvent(std::string adUnitId, AdInfo adInfo);
    void OnInterstitialHiddenEvent(std::string adUnitId, AdInfo adInfo);
    void OnInterstitialAdFailedToDisplayEvent(std::string adUnitId, AdError errorInfo, AdInfo adInfo);
    void OnRewardedAdLoadedEvent(std::string adUnitId, AdInfo adInfo);
    void OnRewardedAdLoadFailedEvent(std::string adUnitId, AdError errorInfo);
    void OnRewardedAdDisplayedEvent(std::string adUnitId, AdInfo adInfo);
    void OnRewardedAdClickedEvent(std::string adUnitId, AdInfo adInfo);
    void OnRewardedAdRevenuePaidEvent(std::string adUnitId, AdInfo adInfo);
    void OnRewardedAdHiddenEvent(std::string adUnitId, AdInfo adInfo);
    void OnRewardedAdFailedToDisplayEvent(std::string adUnitId, AdError errorInfo, AdInfo adInfo);
    void OnRewardedAdReceivedRewardEvent(std::string adUnitId, engine::ads::AdReward reward, AdInfo adInfo);

    engine::Routine requestInterstital(std::string adUnit, float delay, Pending pending);
    engine::Routine requestRewardedVideo(std::string adUnit, float delay, Pending pending);
    void log(const std::string& text);

    /// Units with a retry waiting; a routine takes its unit off the set when it ends or is stopped.
    Pending interstitialRetries_ = std::make_shared<std::set<std::string>>();
    Pending rewardedRetry_ = std::make_shared<std::set<std::string>>();
};
