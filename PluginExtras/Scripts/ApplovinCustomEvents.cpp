/*
 * Listens to the ad SDK's events while enabled and keeps the full-screen formats stocked through
 * AdsManager. A close or failed display asks for a new ad at once; a failed load starts a routine
 * that waits and then asks again. Each format has a failure counter that sets the wait and a set
 * of waiting units that blocks a second routine for the same unit. The reward event is passed on
 * to the game with its placement, and the remaining events are only logged.
 */
#include "PluginExtras/Scripts/ApplovinCustomEvents.h"

#include <algorithm>
#include <cmath>

#include "PluginExtras/Scripts/AdsManager.h"
#include "platform/core/Engine.h"

namespace {

/// Takes a unit off the waiting set when the retry routine holding it ends, however it ends.
class RetryMark {
public:
    // The caller has already inserted the unit; this object only takes over its removal.
    RetryMark(std::shared_ptr<std::set<std::string>> pending, std::string unit)
        : pending_(std::move(pending)), unit_(std::move(unit)) {}
    // A copy would erase the unit as soon as the first of the two was destroyed, letting a second
    // retry start while one is still waiting.
    RetryMark(const RetryMark&) = delete;
    RetryMark& operator=(const RetryMark&) = delete;
    // Runs on a normal end, on an exception and when a suspended routine is destroyed, so a
    // stopped retry does not block its unit for good.
    ~RetryMark() { pending_->erase(unit_); }

private:
    // Shared with the component, so the set still exists if the routine's frame is destroyed after
    // the component.
    std::shared_ptr<std::set<std::string>> pending_;
    std::string unit_;
};

}  // namespace

// The exponent is capped before the power is taken: attempt 3 gives 8 s, and attempt 9 is cut to 6
// and gives 64 s. Callers raise their counter first, so attempts begin at 1.
float ApplovinCustomEvents::retryDelaySeconds(int attempt) {
    return static_cast<float>(std::pow(2.0, static_cast<double>(std::min(6, attempt))));
}

// Each subscription here needs its match in OnDisable(). One left behind would be joined by
// another at the next enable, and a single close would then ask for two ads.
void ApplovinCustomEvents::OnEnable() {
    auto& sdk = engine().get<engine::ads::AdService>();
    sdk.bannerLoaded.subscribe(this, &ApplovinCustomEvents::On_Banner_AdLoadedEvent);
    sdk.bannerLoadFailed.subscribe(this, &ApplovinCustomEvents::On_Banner_AdLoadedFailedEvent);
    sdk.mrecLoaded.subscribe(this, &ApplovinCustomEvents::On_mRecBanner_AdLoadedEvent);
    sdk.mrecLoadFailed.subscribe(this, &ApplovinCustomEvents::On_mRecBanner_AdLoadedFailedEvent);
    sdk.interstitialLoaded.subscribe(this, &ApplovinCustomEvents::OnInterstitialLoadedEvent);
    sdk.interstitialLoadFailed.subscribe(this, &ApplovinCustomEvents::OnInterstitialLoadFailedEvent);
    sdk.interstitialDisplayed.subscribe(this, &ApplovinCustomEvents::OnInterstitialDisplayedEvent);
    sdk.interstitialClicked.subscribe(this, &ApplovinCustomEvents::OnInterstitialClickedEvent);
    sdk.interstitialHidden.subscribe(this, &ApplovinCustomEvents::OnInterstitialHiddenEvent);
    sdk.interstitialDisplayFailed.subscribe(this, &ApplovinCustomEvents::OnInterstitialAdFailedToDisplayEvent);
    sdk.rewardedLoaded.subscribe(this, &ApplovinCustomEvents::OnRewardedAdLoadedEvent);
    sdk.rewardedLoadFailed.subscribe(this, &ApplovinCustomEvents::OnRewardedAdLoadFailedEvent);
    sdk.rewardedDisplayed.subscribe(this, &ApplovinCustomEvents::OnRewardedAdDisplayedEvent);
    sdk.rewardedClicked.subscribe(this, &ApplovinCustomEvents::OnRewardedAdClickedEvent);
    sdk.rewardedRevenuePaid.subscribe(this, &ApplovinCustomEvents::OnRewardedAdRevenuePaidEvent);
    sdk.rewardedHidden.subscribe(this, &ApplovinCustomEvents::OnRewardedAdHiddenEvent);
    sdk.rewardedDisplayFailed.subscribe(this, &ApplovinCustomEvents::OnRewardedAdFailedToDisplayEvent);
    sdk.rewardedRewardReceived.subscribe(this, &ApplovinCustomEvents::OnRewardedAdReceivedRewardEvent);
}

void ApplovinCustomEvents::OnDisable() {
    auto* sdk = engine().find<engine::ads::AdService>();
    // Without the ad service there is nothing to unsubscribe from, so find() is used here where
    // OnEnable() uses get().
    if (!sdk) return;
    sdk->bannerLoaded.unsubscribe(this, &ApplovinCustomEvents::On_Banner_AdLoadedEvent);
    sdk->bannerLoadFailed.unsubscribe(this, &ApplovinCustomEvents::On_Banner_AdLoadedFailedEvent);
    sdk->mrecLoaded.unsubscribe(this, &ApplovinCustomEvents::On_mRecBanner_AdLoadedEvent);
    sdk->mrecLoadFailed.unsubscribe(this, &ApplovinCustomEvents::On_mRecBanner_AdLoadedFailedEvent);
    sdk->interstitialLoaded.unsubscribe(this, &ApplovinCustomEvents::OnInterstitialLoadedEvent);
    sdk->interstitialLoadFailed.unsubscribe(this, &ApplovinCustomEvents::OnInterstitialLoadFailedEvent);
    sdk->interstitialDisplayed.unsubscribe(this, &ApplovinCustomEvents::OnInterstitialDisplayedEvent);
    sdk->interstitialClicked.unsubscribe(this, &ApplovinCustomEvents::OnInterstitialClickedEvent);
    sdk->interstitialHidden.unsubscribe(this, &ApplovinCustomEvents::OnInterstitialHiddenEvent);
    sdk->interstitialDisplayFailed.unsubscribe(this, &ApplovinCustomEvents::OnInterstitialAdFailedToDisplayEvent);
    sdk->rewardedLoaded.unsubscribe(this, &ApplovinCustomEvents::OnRewardedAdLoadedEvent);
    sdk->rewardedLoadFailed.unsubscribe(this, &ApplovinCustomEvents::OnRewardedAdLoadFailedEvent);
    sdk->rewardedDisplayed.unsubscribe(this, &ApplovinCustomEvents::OnRewardedAdDisplayedEvent);
    sdk->rewardedClicked.unsubscribe(this, &ApplovinCustomEvents::OnRewardedAdClickedEvent);
    sdk->rewardedRevenuePaid.unsubscribe(this, &ApplovinCustomEvents::OnRewardedAdRevenuePaidEvent);
    sdk->rewardedHidden.unsubscribe(this, &ApplovinCustomEvents::OnRewardedAdHiddenEvent);
    sdk->rewardedDisplayFailed.unsubscribe(this, &ApplovinCustomEvents::OnRewardedAdFailedToDisplayEvent);
    sdk->rewardedRewardReceived.unsubscribe(this, &ApplovinCustomEvents::OnRewardedAdReceivedRewardEvent);
}

void ApplovinCustomEvents::inspect(engine::InspectFields& out) const {
    out.emplace_back("interstitialRetryAttempt", std::to_string(interstitialRetryAttempt));
    out.emplace_back("rewardedRetryAttempt", std::to_string(rewardedRetryAttempt));
}

// Goes through instance(), so the first logged event creates the ad manager if none exists, and
// throws if its template is missing. The text is written only when the manager's debugLogEnable is
// on.
void ApplovinCustomEvents::log(const std::string& text) { AdsManager::instance(engine()).Logs(text); }

void ApplovinCustomEvents::On_Banner_AdLoadedEvent(std::string adUnitId, AdInfo) {
    log("Applovin Banner Loaded : " + adUnitId);
}
// Banner and mRec load failures are only logged; the delayed retry below covers interstitials and
// rewarded videos.
void ApplovinCustomEvents::On_Banner_AdLoadedFailedEvent(std::string, AdError errorInfo) {
    log("Applovin Banner Loaded Failed : " + errorInfo.message);
}
// The wording is the same as for a banner, so the unit id is what tells the two apart in the log.
void ApplovinCustomEvents::On_mRecBanner_AdLoadedEvent(std::string adUnitId, AdInfo) {
    log("Applovin Banner Loaded : " + adUnitId);
}
void ApplovinCustomEvents::On_mRecBanner_AdLoadedFailedEvent(std::string, AdError errorInfo) {
    log("Applovin Banner Loaded Failed : " + errorInfo.message);
}

// One counter serves all interstitial units, so a successful load of any of them brings the next
// failure's wait back to 2 s.
void ApplovinCustomEvents::OnInterstitialLoadedEvent(std::string, AdInfo) {
    log("Applovin Interstitial Loaded ");
    interstitialRetryAttempt = 0;
}

// Counts before computing the wait, so the first failure waits 2 s. If two units fail one after
// the other, the first waits 2 s and the second 4 s.
void ApplovinCustomEvents::OnInterstitialLoadFailedEvent(std::string adUnitId, AdError errorInfo) {
    ++interstitialRetryAttempt;
    float delay = retryDelaySeconds(interstitialRetryAttempt);
    log("Interstitial failed to load with error code: " + std::string(engine::ads::errorCodeName(errorInfo.code)));
    // insert() reports false when the unit already has a retry waiting. Such a failure still
    // raises the counter but starts no second routine.
    if (interstitialRetries_->insert(adUnitId).second)
        startRoutine(requestInterstital(adUnitId, delay, interstitialRetries_));
}

// The parameters are values because the routine resumes long after the handler has returned. The
// mark lives in the routine's frame, so the unit stays in the set through the wait and the
// request.
engine::Routine ApplovinCustomEvents::requestInterstital(std::string adUnit, float delay, Pending pending) {
    RetryMark mark(pending, adUnit);
    co_await engine::WaitRealtime{delay};
    AdsManager::instance(engine()).Request_Interstitial(adUnit);
}

void ApplovinCustomEvents::OnInterstitialDisplayedEvent(std::string, AdInfo) { log("Applovin Interstitial Display "); }
void ApplovinCustomEvents::OnInterstitialClickedEvent(std::string, AdInfo) { log("Applovin Interstitial clicked "); }

// Reloads the unit that was just closed, with no wait, as a shown ad is used up.
void ApplovinCustomEvents::OnInterstitialHiddenEvent(std::string adUnitId, AdInfo) {
    log("Applovin Interstitial hidden ");
    AdsManager::instance(engine()).Request_Interstitial(adUnitId);
}

// Asks again at once and leaves the retry counter alone, since the failure was in showing and not
// in loading. If the new load fails, the delayed retry takes over.
void ApplovinCustomEvents::OnInterstitialAdFailedToDisplayEvent(std::string adUnitId, AdError, AdInfo) {
    log("Applovin Interstitial failed to Display ");
    AdsManager::instance(engine()).Request_Interstitial(adUnitId);
}

void ApplovinCustomEvents::OnRewardedAdLoadedEvent(std::string adUnitId, AdInfo) {
    log("Applovin Rewarded Ad loaded succesfully : " + adUnitId);
    rewardedRetryAttempt = 0;
}

// Same scheme as for interstitials, with its own counter and set, so failures of one format do not
// lengthen the waits of the other.
void ApplovinCustomEvents::OnRewardedAdLoadFailedEvent(std::string adUnitId, AdError) {
    log("Applovin Rewarded Ad loade failed : " + adUnitId);
    ++rewardedRetryAttempt;
    if (rewardedRetry_->insert(adUnitId).second)
        startRoutine(requestRewardedVideo(adUnitId, retryDelaySeconds(rewardedRetryAttempt), rewardedRetry_));
}

// The unit name serves only the mark. The manager's RequestRewardedVideo() loads its own
// configured unit and takes no id.
engine::Routine ApplovinCustomEvents::requestRewardedVideo(std::string adUnit, float delay, Pending pending) {
    RetryMark mark(pending, adUnit);
    co_await engine::WaitRealtime{delay};
    AdsManager::instance(engine()).RequestRewardedVideo();
}

void ApplovinCustomEvents::OnRewardedAdDisplayedEvent(std::string adUnitId, AdInfo) {
    log("Applovin Rewarded Ad is displayed : " + adUnitId);
}
void ApplovinCustomEvents::OnRewardedAdClickedEvent(std::string adUnitId, AdInfo) {
    log("Applovin Rewarded Ad clicked : " + adUnitId);
}
void ApplovinCustomEvents::OnRewardedAdRevenuePaidEvent(std::string adUnitId, AdInfo) {
    log("Applovin Rewarded Ad paid : " + adUnitId);
}

// Closing a video only reloads the next one and grants nothing; the reward arrives in
// OnRewardedAdReceivedRewardEvent().
void ApplovinCustomEvents::OnRewardedAdHiddenEvent(std::string adUnitId, AdInfo) {
    log("Applovin Rewarded Ad hidden : " + adUnitId);
    AdsManager::instance(engine()).RequestRewardedVideo();
}

void ApplovinCustomEvents::OnRewardedAdFailedToDisplayEvent(std::string adUnitId, AdError, AdInfo) {
    log("Applovin Rewarded Ad failed to display : " + adUnitId);
    AdsManager::instance(engine()).RequestRewardedVideo();
}

// The one place here where a watched video turns into a reward for the game. The placement is the
// one given to ShowRewardedVideo(), which lets listeners tell what the video was watched for.
void ApplovinCustomEvents::OnRewardedAdReceivedRewardEvent(std::string adUnitId, engine::ads::AdReward, AdInfo adInfo) {
    log("Applovin Rewarded Ad reward recieved : " + adUnitId + " with placement : " + adInfo.placement);
    // With no listener the reward is dropped and not kept for later, so code that grants it must
    // subscribe before the video is shown.
    if (AdsManager::RewardedVideoComplete.listenerCount() == 0) return;
    log("Applovin Rewarded Video Ad complete event called");
    AdsManager::RewardedVideoComplete.raise(adInfo.placement);
}
