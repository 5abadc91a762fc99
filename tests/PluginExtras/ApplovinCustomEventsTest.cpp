/*
 * Checks what the ad callbacks do after a load fails, an ad closes or a reward is earned. The
 * retry tests make the network refuse loads and measure the time between failure lines and request
 * lines in the journal. The full-screen tests let loads succeed and follow an ad from show to
 * close, reload and reward. Rewards travel through a static event, so who is subscribed at that
 * moment decides what is heard and logged.
 */
#include <gmock/gmock.h>

#include "PluginExtras/Scripts/ApplovinCustomEvents.h"
#include "PluginExtras/Scripts/TestAds.h"
#include "scenes/AdTestPanel.h"
#include "tests/PluginExtras/ServicesFixture.h"

namespace servicestest {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

constexpr double kFrame = 1.0 / 60.0;
const char* kInterstitialFailure = "Interstitial failed to load with error code: NoFill";
// The trailing space is part of the text. The start-up logs the same words without it, and
// counting that line here would pair each failure with the request before it.
const char* kInterstitialRetry = "Request Applovin Interstitial At Adsmanager ";

class LoadRetry : public ServicesFixture {
protected:
    // Loads fail without any loading time, so the gap between a failure and the next request is
    // the retry wait alone.
    void SetUp() override {
        ServicesFixture::SetUp();
        settings.adNetwork.fill = engine::ads::FillMode::Never;
        settings.adNetwork.loadSeconds = 0.0;
    }
    /// Seconds from each failure to the request that follows it, in order.
    std::vector<double> delays(const std::string& failure, const std::string& request, std::size_t n) const {
        // Pairs the nth failure with the nth request and stops at the shorter list, so a retry
        // that never came makes the result too short instead of reading past the end.
        auto failed = timesOf(failure);
        auto requested = timesOf(request);
        std::vector<double> out;
        for (std::size_t i = 0; i < n && i < failed.size() && i < requested.size(); ++i) out.push_back(requested[i] - failed[i]);
        return out;
    }
    ApplovinCustomEvents& events() { return *manager().object().getComponent<ApplovinCustomEvents>(); }
};

MATCHER_P(IsAbout, seconds, "") { return std::abs(arg - seconds) <= 2 * kFrame; }

// The wait is 2 to the power of the attempt, capped at 64: attempt 1 gives 2, attempt 5 gives 32,
// attempt 6 gives 64 and later attempts stay there.
TEST_F(LoadRetry, RetryDelaysDoubleFromTwoSecondsToSixtyFour) {
    std::vector<float> seen;
    for (int n = 1; n <= 9; ++n) seen.push_back(ApplovinCustomEvents::retryDelaySeconds(n));
    EXPECT_THAT(seen, ElementsAre(2, 4, 8, 16, 32, 64, 64, 64, 64));
}

TEST_F(LoadRetry, ConsecutiveInterstitialFailuresWaitLongerEachTimeInRealTime) {
    settings.adManager.interstitialIds = {"inter-0"};
    start();
    engine.time().setTimeScale(0.0);  // paused: the interstitial retries go on regardless
    // The first 6 s reach the unit's first request, the powers of two are the seven waits, and the
    // last second is slack.
    run(6.0 + 2 + 4 + 8 + 16 + 32 + 64 + 64 + 1);
    EXPECT_THAT(delays(kInterstitialFailure, kInterstitialRetry, 7),
                ElementsAre(IsAbout(2), IsAbout(4), IsAbout(8), IsAbout(16), IsAbout(32), IsAbout(64), IsAbout(64)));
}

TEST_F(LoadRetry, ASuccessfulLoadStartsTheDelaysAgainAtTwo) {
    settings.adManager.interstitialIds = {"inter-0"};
    start();
    run(6.0 + 2 + 4 + 1);  // three failures
    EXPECT_EQ(events().interstitialRetryAttempt, 3);
    ads->setFill(engine::ads::FillMode::Always, 1.0, 1);
    // Counted from the SDK's notification, the failures fall at 5, 7 and 11 s, so the eight-second
    // wait ends at 19 s. The run goes on to about 21 s, which leaves time for that load to finish.
    run(8.5);
    EXPECT_EQ(events().interstitialRetryAttempt, 0);
    EXPECT_TRUE(ads->isInterstitialReady("inter-0"));
    ads->setFill(engine::ads::FillMode::Never, 0.0, 1);
    manager().ShowInterstitial();
    run(1.1);  // shown behind the splash; the player closes it and the reload fails
    ads->closeFullscreen();
    // Taken before the reload, so it is also the index of the first new failure. In the 3 s that
    // follow, just the two-second retry fits, which makes the last request the one to compare.
    std::size_t failuresBefore = timesOf(kInterstitialFailure).size();
    run(3.0);
    auto failed = timesOf(kInterstitialFailure);
    auto requested = timesOf(kInterstitialRetry);
    ASSERT_GT(failed.size(), failuresBefore);
    EXPECT_NEAR(requested.back() - failed[failuresBefore], 2.0, 2 * kFrame);
}

// Traced: failures at 5, 6, 7, 10 and 15 s wait 2, 4, 8, 16 and 32 s, so their requests come at 7,
// 10, 15, 26 and 47 s. With a counter for each unit, the second failure would wait 2 s again.
TEST_F(LoadRetry, AllInterstitialUnitsShareOneCounter) {
    settings.adManager.interstitialIds = {"inter-0", "inter-1"};
    start();
    run(6.0 + 2 + 4 + 8 + 16 + 32 + 1);
    // inter-0 fails at 5 s, inter-1 at 6 s, inter-0 again at 7 s: 2, 4, then 8 seconds.
    EXPECT_THAT(delays(kInterstitialFailure, kInterstitialRetry, 5),
                ElementsAre(IsAbout(2), IsAbout(4), IsAbout(8), IsAbout(16), IsAbout(32)));
}

TEST_F(LoadRetry, TheRewardedRetryCountsRealTimeWhileTheGameIsPaused) {
    start();
    engine.time().setTimeScale(0.0);  // the failure dialog's pause, offering the continue by video
    run(settings.adNetwork.initializeSeconds + 8.0 + 2 + 4 + 8 + 0.5);
    auto requested = timesOf("InitApplovin RewardedVideo At Adsmanager");
    auto failed = timesOf("Applovin Rewarded Ad loade failed : rewarded-0");
    ASSERT_EQ(requested.size(), 4u);
    // Unlike the interstitial retry, a rewarded retry logs the same line as the first request.
    // Request 0 is therefore the start-up's, and failure n is answered by request n + 1.
    EXPECT_THAT((std::vector<double>{requested[1] - failed[0], requested[2] - failed[1], requested[3] - failed[2]}),
                ElementsAre(IsAbout(2), IsAbout(4), IsAbout(8)));
    EXPECT_EQ(events().rewardedRetryAttempt, 4);  // the fourth request has failed too
}

TEST_F(LoadRetry, AUnitHasAtMostOneRetryWaiting) {
    settings.adManager.interstitialIds = {"inter-0"};
    start();
    run(5.1);  // inter-0 failed once; its retry waits 2 s
    manager().Request_Interstitial("inter-0");
    manager().Request_Interstitial("inter-0");
    // Ends at 6.6 s, just before the waiting retry is due at 7 s; the next run passes it and stops
    // before a further retry could follow.
    run(1.5);  // both fail, but the waiting retry is the only one
    run(1.0);
    auto retries = timesOf(kInterstitialRetry);
    // the two by hand, then the one retry at 7 s; none doubled up
    ASSERT_EQ(retries.size(), 3u);
    EXPECT_NEAR(retries[2], timesOf(kInterstitialFailure).front() + 2.0, 2 * kFrame);
}

class FullScreenCycle : public ServicesFixture {
protected:
    std::vector<std::string> rewards;
    void onReward(std::string placement) { rewards.push_back(std::move(placement)); }
    // Subscribes for as long as it lives. The event is static and outlasts a test, so without the
    // unsubscribe in the destructor it would keep calling a dead object.
    struct Listener : engine::Trackable {
        explicit Listener(FullScreenCycle& f) : fixture(f) { AdsManager::RewardedVideoComplete.subscribe(this, &Listener::heard); }
        ~Listener() override { AdsManager::RewardedVideoComplete.unsubscribe(this, &Listener::heard); }
        void heard(std::string placement) { fixture.onReward(std::move(placement)); }
        FullScreenCycle& fixture;
    };
    void settle() {
        startAndSettle();
        ads->closeFullscreen();  // the app-open ad of the start-up
        run(2.0);
    }
};

TEST_F(FullScreenCycle, ClosingAnInterstitialReloadsExactlyThatUnitAtOnce) {
    settings.adManager.isShowLoadingAdSplash = false;
    settle();
    manager().ShowInterstitial(1);
    frames(1);
    ads->closeFullscreen();
    // After a single frame the reload is still under way, which lets the flags tell which unit was
    // requested.
    frames(1);
    EXPECT_TRUE(ads->units().at("inter-1").loading);
    EXPECT_FALSE(ads->units().at("inter-0").loading);
    EXPECT_TRUE(logged("Applovin Interstitial hidden "));
    run(1.1);
    EXPECT_TRUE(ads->isInterstitialReady("inter-1"));
}

TEST_F(FullScreenCycle, TheRewardArrivesWithThePlacementWhenTheCountdownEnds) {
    settle();
    Listener listener(*this);
    manager().ShowRewardedVideo("double_cash");
    // The ad is still open here: the reward comes with the end of the countdown, not with the
    // close, while the reload waits for the close.
    run(settings.adNetwork.rewardSeconds + 0.1);
    EXPECT_THAT(rewards, ElementsAre("double_cash"));
    EXPECT_TRUE(logged("Applovin Rewarded Ad reward recieved : rewarded-0 with placement : double_cash"));
    EXPECT_TRUE(logged("Applovin Rewarded Video Ad complete event called"));
    ads->closeFullscreen();
    frames(1);
    EXPECT_TRUE(ads->units().at("rewarded-0").loading) << "reloaded after the close";
}

TEST_F(FullScreenCycle, ClosingARewardedVideoEarlyGivesNoReward) {
    settle();
    Listener listener(*this);
    manager().ShowRewardedVideo("double_cash");
    run(settings.adNetwork.rewardSeconds - 1.0);
    ads->closeFullscreen();
    // Runs past the moment the countdown would have ended, so a reward that is merely late would
    // be noticed.
    run(2.0);
    EXPECT_THAT(rewards, ElementsAre());
    EXPECT_FALSE(logged("Applovin Rewarded Ad reward recieved : rewarded-0 with placement : double_cash"));
}

// The second text depends on a subscriber, so no Listener is created here.
TEST_F(FullScreenCycle, ARewardNobodyListensToLogsOnlyItsFirstText) {
    settle();
    manager().ShowRewardedVideo("p");
    ads->finishRewardCountdown();
    frames(2);
    EXPECT_TRUE(logged("Applovin Rewarded Ad reward recieved : rewarded-0 with placement : p"));
    EXPECT_FALSE(logged("Applovin Rewarded Video Ad complete event called"));
}

TEST_F(FullScreenCycle, TheTestPanelLogsGrantsOnlyWhileShown) {
    settle();
    ads->setFill(engine::ads::FillMode::Always, 1.0, 1);
    engine::SceneObject* panel = adtestpanel::find(engine);
    ASSERT_NE(panel, nullptr);
    panel->getComponent<TestAds>()->showrewardedVideoWithparameter();
    ads->finishRewardCountdown();
    frames(2);
    EXPECT_FALSE(logged("Reward granted with parameter : giftbox")) << "the hidden panel does not listen";
    ads->closeFullscreen();
    // The rewarded ad must load again before it can be shown a second time, now with the panel
    // visible and listening.
    run(1.5);

    ASSERT_TRUE(adtestpanel::toggle(engine));
    panel->getComponent<TestAds>()->showrewardedVideoWithparameter();
    ads->finishRewardCountdown();
    frames(2);
    EXPECT_TRUE(logged("Reward granted with parameter : giftbox"));
    panel->getComponent<TestAds>()->showbanner(2);
    collect();
    EXPECT_TRUE(logged("Index Out of bounds"));
}

}  // namespace
}  // namespace servicestest
