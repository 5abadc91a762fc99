/*
 * Drives the ad manager against a simulated ad network and checks four things after a call: which
 * ads are on screen, which backdrops are active, which impression labels were raised and what was
 * logged. Settings, switches and screen density are changed before the manager starts, and the
 * tests then either start it directly or go through a helper that clears away the start-up ad.
 * Time moves by explicit steps (frames, seconds run, or a clock advanced while the app is out of
 * focus), so limits can be tested from both sides. Parameterised fixtures repeat a scenario over
 * the splash setting, phones, densities and times away.
 */
#include <gmock/gmock.h>

#include "platform/ui/UiRect.h"
#include "platform/ui/UiScreen.h"
#include "tests/PluginExtras/ServicesFixture.h"
#include "tests/ui/Phones.h"

namespace servicestest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class AdsManagerShows : public ServicesFixture {
protected:
    ImpressionRecorder impressions;

    // Leaves a quiet baseline: no full-screen ad, banners hidden and no impressions recorded, so a
    // test's exact label lists hold just what it caused itself. Options that the manager reads at
    // start must be set before this call.
    void settleWithoutAppOpen() {
        startAndSettle();
        // The start-up sequence put the app-open ad on screen at 6 s; the player closes it.
        ads->closeFullscreen();
        run(2.0);
        manager().HideAllBanner();  // the close brought banner 0 back
        collect();
        // Cleared last, because the banner that came back on the close raised labels of its own.
        impressions.labels.clear();
    }
};

// The MREC displaces the banner and hiding it brings the banner back. That return counts as a
// fresh impression, hence "Banner" twice in the labels.
TEST_F(AdsManagerShows, BannerAndMrecTakeTurnsWhenAdsAreOn) {
    settleWithoutAppOpen();
    manager().ShowBanner();
    EXPECT_THAT(banners(), ElementsAre("banner-0"));
    EXPECT_TRUE(manager().bannerBack->activeSelf());
    manager().Show_mRecBanner();
    EXPECT_THAT(mrecs(), ElementsAre("mrec-0"));
    EXPECT_THAT(banners(), IsEmpty());
    EXPECT_TRUE(manager().mRecBack->activeSelf());
    EXPECT_FALSE(manager().bannerBack->activeSelf());
    manager().Hide_mRecBanner();
    EXPECT_THAT(mrecs(), IsEmpty());
    EXPECT_THAT(banners(), ElementsAre("banner-0"));
    EXPECT_THAT(impressions.labels, ElementsAre("Banner", "MRect", "Banner"));
}

// With nothing filled, a show call leaves a request standing but no ad, and the backdrop must
// follow the ad rather than the request. The short refresh interval lets the empty slots try again
// soon after filling is switched on.
TEST_F(AdsManagerShows, ABackdropStandsOnlyUnderAnAdThatIsOnScreen) {
    settings.adNetwork.fill = engine::ads::FillMode::Never;
    settings.adNetwork.bannerRefreshSeconds = 5.0;
    startAndSettle();
    manager().ShowBanner();
    frames(1);
    EXPECT_THAT(banners(), IsEmpty());
    EXPECT_FALSE(manager().bannerBack->activeSelf()) << "an empty frame where no banner loaded";
    manager().Show_mRecBanner();
    frames(1);
    EXPECT_THAT(mrecs(), IsEmpty());
    EXPECT_FALSE(manager().mRecBack->activeSelf()) << "an empty square beside the dialogs";

    // The MREC's slot fills on its next refresh: its backdrop comes with it, and goes with it.
    ads->setFill(engine::ads::FillMode::Always, 1.0, 1);
    // No second show call is made: the earlier one still stands, so the refresh alone puts the
    // MREC up.
    ASSERT_TRUE(runUntil([&] { return !mrecs().empty(); }));
    EXPECT_TRUE(manager().mRecBack->activeSelf());
    manager().Hide_mRecBanner();
    EXPECT_FALSE(manager().mRecBack->activeSelf());
    // Hiding the MREC asks for the banner again, but its slot was empty too, so the test waits for
    // it to load before looking at the backdrop.
    ASSERT_TRUE(runUntil([&] { return !banners().empty(); }));
    EXPECT_TRUE(manager().bannerBack->activeSelf());
    manager().Show_mRecBanner();
    EXPECT_FALSE(manager().bannerBack->activeSelf());
    EXPECT_TRUE(manager().mRecBack->activeSelf());
}

TEST_F(AdsManagerShows, TheRemoteSwitchOffKeepsBannerMrecAndAppOpenAway) {
    showAd = false;
    startAndSettle();
    EXPECT_FALSE(ads->showing()) << "no app-open ad at start-up";
    manager().ShowBanner();
    manager().Show_mRecBanner();
    manager().ShowAppOpenAd();
    EXPECT_THAT(banners(), IsEmpty());
    EXPECT_THAT(mrecs(), IsEmpty());
    EXPECT_FALSE(ads->showing());
    EXPECT_THAT(impressions.labels, IsEmpty());
    // Hiding the MREC still hides it and its panel, and brings no banner back.
    manager().mRecBack->setActive(true);
    // The panel was switched on by hand just before, since the refused show never raised it and
    // the hide would otherwise have nothing to undo.
    manager().Hide_mRecBanner();
    EXPECT_FALSE(manager().mRecBack->activeSelf());
    EXPECT_THAT(banners(), IsEmpty());
    // The index variants and the full-screen shows do not read the switch.
    manager().ShowBanner(1);
    EXPECT_THAT(banners(), ElementsAre("banner-1"));
    manager().ShowRewardedVideo("p");
    EXPECT_THAT(impressions.labels, ElementsAre("Banner", "RewardedVideo"));
}

TEST_F(AdsManagerShows, WithoutARemoteConfigurationManagerTheSwitchReadsAsOff) {
    withRemoteConfig = false;
    settleWithoutAppOpen();
    manager().ShowBanner();
    manager().Show_mRecBanner();
    EXPECT_THAT(banners(), IsEmpty());
    EXPECT_THAT(mrecs(), IsEmpty());
    EXPECT_THAT(impressions.labels, IsEmpty());
}

// The fixture's lists have valid indexes 0 and 1, so 2 is the first one past the end; negatives
// must be caught as well. Banner and interstitial messages differ in capitals, and the match is
// exact.
TEST_F(AdsManagerShows, IndexesOutsideTheListsAreRefusedWithTheirLogs) {
    settleWithoutAppOpen();
    struct Case {
        std::function<void(AdsManager&)> call;
        const char* log;
    };
    const std::vector<Case> cases = {
        {[](AdsManager& m) { m.ShowBanner(2); }, "Index Out of bounds"},
        {[](AdsManager& m) { m.ShowBanner(-1); }, "Index Out of bounds"},
        {[](AdsManager& m) { m.HideBanner(2); }, "Index Out of bounds"},
        {[](AdsManager& m) { m.HideBanner(-3); }, "Index Out of bounds"},
        {[](AdsManager& m) { m.ShowInterstitial(2); }, "Index Out Of Bounds"},
        {[](AdsManager& m) { m.ShowInterstitial(-1); }, "Index Out Of Bounds"},
    };
    for (const auto& c : cases) {
        // Taken anew for each case, so that a message logged by an earlier case cannot satisfy a
        // later one.
        std::size_t mark = journal.size();
        c.call(manager());
        collect();
        EXPECT_THAT(since(mark), ::testing::Contains(c.log));
    }
    EXPECT_THAT(impressions.labels, IsEmpty());
    EXPECT_THAT(banners(), IsEmpty());
    EXPECT_FALSE(ads->showing());
}

// Empty lists must not upset the calls that default to the first entry. The MREC has a separate id
// and still shows, and hiding it finds no banner to bring back, so "MRect" stays the sole label.
TEST_F(AdsManagerShows, EmptyBannerAndInterstitialListsShowNothing) {
    settings.adManager.bannerIds.clear();
    settings.adManager.bannerPositions.clear();
    settings.adManager.interstitialIds.clear();
    settleWithoutAppOpen();
    manager().ShowBanner();
    manager().HideBanner();
    manager().HideAllBanner();
    manager().ShowInterstitial();
    manager().Show_mRecBanner();
    manager().Hide_mRecBanner();
    collect();
    EXPECT_TRUE(logged("ShowAppLovin Interstitial is Not ready"));
    EXPECT_THAT(impressions.labels, ElementsAre("MRect"));
    EXPECT_FALSE(ads->showing());
}

TEST_F(AdsManagerShows, TheLoadingSplashHoldsTheInterstitialOneSecondOfRealTimeAlsoWhilePaused) {
    settleWithoutAppOpen();
    // Game time stands still from here, so a splash timed in scaled time would never end.
    engine.time().setTimeScale(0.0);
    manager().ShowInterstitial();
    EXPECT_TRUE(manager().LoadingAd_Splash->activeSelf());
    EXPECT_THAT(impressions.labels, ElementsAre("Interstitial")) << "raised when the splash goes up";
    // The two steps straddle the one-second hold: at 0.95 s the ad is still waiting, at 1.05 s it
    // is up and the splash is gone.
    run(0.95);
    EXPECT_FALSE(ads->showing());
    run(0.1);
    EXPECT_FALSE(manager().LoadingAd_Splash->activeSelf());
    ASSERT_TRUE(ads->showing());
    EXPECT_EQ(ads->showing()->adUnitId, "inter-0");
}

class InterstitialAskedTwice : public AdsManagerShows, public ::testing::WithParamInterface<bool> {};

// Both calls come before any frame runs. With the splash, the second arrives while the first is
// still waiting; without it, the first ad is already on screen. Either way there must be one label
// and no display failure. Running 1.1 s outlasts the splash.
TEST_P(InterstitialAskedTwice, InOneFrameShowsAndCountsOnce) {
    settings.adManager.isShowLoadingAdSplash = GetParam();
    settleWithoutAppOpen();
    manager().ShowInterstitial();
    manager().ShowInterstitial();
    run(1.1);
    EXPECT_THAT(impressions.labels, ElementsAre("Interstitial"));
    ASSERT_TRUE(ads->showing());
    EXPECT_EQ(ads->showing()->adUnitId, "inter-0");
    EXPECT_FALSE(logged("Applovin Interstitial failed to Display "));
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutTheSplash, InterstitialAskedTwice, ::testing::Bool());

TEST_F(AdsManagerShows, WithoutTheSplashTheInterstitialGoesUpAtOnce) {
    settings.adManager.isShowLoadingAdSplash = false;
    settleWithoutAppOpen();
    manager().ShowInterstitial(1);
    ASSERT_TRUE(ads->showing());
    EXPECT_EQ(ads->showing()->adUnitId, "inter-1");
    EXPECT_FALSE(manager().LoadingAd_Splash->activeSelf());
}

// The exact two-line match also proves that nothing else was logged after the refusal, and neither
// splash nor impression may appear for an ad that cannot be shown.
TEST_F(AdsManagerShows, ANotReadyInterstitialLogsAndRequestsNothing) {
    settings.adNetwork.fill = engine::ads::FillMode::Never;
    settleWithoutAppOpen();
    std::size_t mark = journal.size();
    manager().ShowInterstitial();
    collect();
    EXPECT_THAT(since(mark), ElementsAre("ShowAppLovin Interstitial At Adsmanager", "ShowAppLovin Interstitial is Not ready"));
    EXPECT_FALSE(manager().LoadingAd_Splash->activeSelf());
    EXPECT_THAT(impressions.labels, IsEmpty());
}

class BackdropsOnPhones : public AdsManagerShows, public ::testing::WithParamInterface<uitest::Phone> {};

TEST_P(BackdropsOnPhones, StandBehindTheirAdsNotOverWhatIsAround) {
    app->setScreenDensity(GetParam().dpi);
    engine.services().get<engine::UiScreen>().resize(GetParam().width, GetParam().height);
    settleWithoutAppOpen();
    // Passes when all four corners of the backdrop lie within the ad's rectangle, with half a
    // pixel allowed for rounding. A backdrop smaller than its ad therefore passes, one that sticks
    // out fails. A failed ASSERT leaves just the lambda, so the second ad is still checked.
    auto expectBehind = [&](const engine::ObjectRef& backdrop, const engine::ads::AdRect& ad) {
        ASSERT_TRUE(backdrop->activeInHierarchy()) << backdrop->name();
        for (glm::vec2 c : backdrop->getComponent<engine::UiRect>()->placement()->screenCorners()) {
            EXPECT_GE(c.x, ad.origin.x - 0.5f) << backdrop->name();
            EXPECT_GE(c.y, ad.origin.y - 0.5f) << backdrop->name();
            EXPECT_LE(c.x, ad.origin.x + ad.size.x + 0.5f) << backdrop->name();
            EXPECT_LE(c.y, ad.origin.y + ad.size.y + 0.5f) << backdrop->name();
        }
    };
    manager().ShowBanner();
    frames(2);
    expectBehind(manager().bannerBack, *ads->bannerLayout("banner-0"));
    manager().Show_mRecBanner();
    frames(2);
    expectBehind(manager().mRecBack, ads->layout().mrec(settings.adManager.mrecPosition));
}

INSTANTIATE_TEST_SUITE_P(Densities, BackdropsOnPhones,
                         ::testing::ValuesIn(uitest::kPhones));

struct PanelCase {
    float dpi;
    glm::vec2 banner;
    glm::vec2 mrec;
};

class BackgroundPanels : public AdsManagerShows, public ::testing::WithParamInterface<PanelCase> {};

// The expected sizes are 320 x 40 and 250 x 250 scaled by dpi / 160. At 330 dpi the factor is
// 2.0625: the banner is 660 x 82.5, rounded to 82 where rounding halves up would give 83, and the
// MREC side is 515.625, rounded to 516.
TEST_P(BackgroundPanels, AreSizedFromTheScreenDensityRoundingHalvesToEven) {
    app->setScreenDensity(GetParam().dpi);
    start();
    EXPECT_EQ(manager().bannerBack->getComponent<engine::UiRect>()->sizeDelta, GetParam().banner);
    EXPECT_EQ(manager().mRecBack->getComponent<engine::UiRect>()->sizeDelta, GetParam().mrec);
}

INSTANTIATE_TEST_SUITE_P(Densities, BackgroundPanels,
                         ::testing::Values(PanelCase{330.0f, {660, 82}, {516, 516}},  // 82.5 -> 82
                                           PanelCase{326.0f, {652, 82}, {509, 509}},  // 81.5 -> 82
                                           PanelCase{160.0f, {320, 40}, {250, 250}}));

struct AwayCase {
    int seconds;
    bool shows;
};

class AppOpenOnReturn : public AdsManagerShows, public ::testing::WithParamInterface<AwayCase> {};

// The clock moves while the app has no focus, so the span is measured between losing and regaining
// it. The app-open ad must be ready beforehand, or a missing ad would look like a time too short.
TEST_P(AppOpenOnReturn, CountsTheWholeTimeAway) {
    settleWithoutAppOpen();
    ASSERT_TRUE(ads->isAppOpenReady("appopen-0")) << "reloaded after it was closed";
    app->setFocus(false);
    app->advanceClock(std::chrono::seconds(GetParam().seconds));
    app->setFocus(true);
    frames(1);
    EXPECT_TRUE(logged("span : " + std::to_string(GetParam().seconds)));
    EXPECT_EQ(ads->showing().has_value(), GetParam().shows);
    EXPECT_EQ(impressions.labels.size(), GetParam().shows ? 1u : 0u);
}

// Ten seconds is still too short and eleven is enough. The longer cases catch a span read by its
// seconds part alone: 75 s would log 15, and 300 s would read as 0 and show nothing.
INSTANTIATE_TEST_SUITE_P(TimesAway, AppOpenOnReturn,
                         ::testing::Values(AwayCase{9, false}, AwayCase{10, false}, AwayCase{11, true},
                                           AwayCase{75, true}, AwayCase{300, true}));

// Uses the plain start, because the helper would already have closed the ad under test.
TEST_F(AdsManagerShows, ClosingTheAppOpenAdBringsTheBannerBackAndLoadsTheNextOnce) {
    startAndSettle();
    ASSERT_TRUE(ads->showing());
    EXPECT_THAT(banners(), IsEmpty()) << "banners hide before an app-open ad";
    ads->closeFullscreen();
    frames(1);
    EXPECT_THAT(banners(), ElementsAre("banner-0"));
    EXPECT_TRUE(ads->units().at("appopen-0").loading);
    EXPECT_EQ(count("Show Applovin Banner At Adsmanager"), 1) << "one close handler, however often the ad loaded";
}

// The file link sits between two web links, so the list shows that it was dropped without stopping
// the call after it.
TEST_F(AdsManagerShows, LinksOpenInTheBrowserOnlyWhenTheyAreWebLinks) {
    settings.adManager.moreAppsLink = "file:///etc/passwd";
    start();
    manager().RateUs();
    manager().MoreApps();
    manager().PrivacyPolicy();
    EXPECT_THAT(opened, ElementsAre("https://example.org/rate", "https://example.org/privacy"));
}

TEST_F(AdsManagerShows, TheSdkKeyIsNeverLoggedNorListed) {
    startAndSettle();
    manager().ShowBanner();
    engine::InspectFields fields;
    manager().inspect(fields);
    const std::string& key = settings.adManager.sdkKey;
    for (const auto& [name, value] : fields) EXPECT_EQ(value.find(key), std::string::npos) << name;
    // Searches for the first 16 characters rather than the whole key, so a shortened key in a log
    // line is caught too.
    for (const auto& line : log.tail()) EXPECT_EQ(line.find(key.substr(0, 16)), std::string::npos) << line;
}

TEST_F(AdsManagerShows, RewardedVideoIsShownOnlyWhenReadyUnderItsPlacement) {
    settings.adNetwork.fill = engine::ads::FillMode::Never;
    settleWithoutAppOpen();
    EXPECT_FALSE(manager().CheckRewardedVideoIsAvailable());
    manager().ShowRewardedVideo("revive");
    EXPECT_FALSE(ads->showing());
    ads->setFill(engine::ads::FillMode::Always, 1.0, 1);
    // Switching the fill on loads nothing by itself; the ad arrives with the next retry, so the
    // run must be longer than the wait between retries.
    run(70.0);  // the retry after the last failure loads it
    ASSERT_TRUE(manager().CheckRewardedVideoIsAvailable());
    manager().ShowRewardedVideo("revive");
    ASSERT_TRUE(ads->showing());
    EXPECT_EQ(ads->showing()->placement, "revive");
    // A single label shows that the refused first call was not counted as an impression.
    EXPECT_THAT(impressions.labels, ElementsAre("RewardedVideo"));
}

}  // namespace
}  // namespace servicestest
