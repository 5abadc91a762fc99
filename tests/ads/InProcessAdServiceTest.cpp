/*
 * Drives the in-process ad service through simulated frames and compares the exact sequence of its
 * answers. make() registers the service, lets it shield the UI from presses, subscribes the
 * handlers and initialises it, so each test that uses the service calls make() first. Loads and
 * shows are answered through events, which the handlers turn into strings in heard; step() lets
 * the time pass that those answers need. Other tests look at the overlay's draw list, and the fill
 * policy and the layout are also tested alone, without a running service.
 */
#include <gmock/gmock.h>

#include "platform/ads/AdOverlay.h"
#include "platform/ads/InProcessAdService.h"
#include "platform/core/Application.h"
#include "platform/ui/UiButton.h"
#include "tests/ui/UiFixture.h"

namespace adstest {
namespace {

using namespace engine::ads;
using ::testing::ElementsAre;

/// The ad network over an engine with input, a 1280x720 screen at 160 dpi and the UI event system,
/// with the network's shield on the UI as the game sets it. Every answer is written down.
class AdNetwork : public uitest::UiFixture {
protected:
    engine::Application& app = engine.services().add(std::make_unique<engine::Application>(log));
    InProcessAdService* ads = nullptr;
    std::vector<std::string> heard;

    // Latencies are fixed here whatever the caller passes in, because the steps in the tests are
    // chosen around them: 0.4 s is too early for a load and 0.6 s is enough.
    void make(AdSettings settings = {}) {
        settings.loadSeconds = 0.5;
        settings.initializeSeconds = 0.5;
        settings.rewardSeconds = 3.0;
        app.forceReachability(engine::Reachability::ViaLocalNetwork);
        ads = &engine.services().add(std::make_unique<InProcessAdService>(engine, settings));
        // The UI asks this before it delivers a press; a point covered by an ad never reaches the
        // widgets below.
        events.setPressShield([this](glm::vec2 p) { return ads->coversPoint(p); });
        listen();
        load([](engine::Scene&) {});
        ads->initialize();
        // Initialising takes 0.5 s, so 0.6 s leaves a margin before the check.
        step(0.6);
        ASSERT_TRUE(ads->isInitialized());
    }
    // Converts seconds to frames at 60 a second, adding 0.5 to round to the nearest: 0.6 s becomes
    // 36 frames and 0.1 s becomes 6. Plain truncation could lose a frame to floating-point error.
    void step(double seconds) { frames(static_cast<int>(seconds * 60 + 0.5)); }
    void note(const std::string& what) { heard.push_back(what); }
    // Interstitial and rewarded events share the loaded and hidden handlers, so the strings tell
    // them apart by unit id alone. Tests therefore use different ids for the two kinds.
    void listen() {
        ads->interstitialLoaded.subscribe(this, &AdNetwork::onLoaded);
        ads->interstitialLoadFailed.subscribe(this, &AdNetwork::onFailed);
        ads->rewardedLoaded.subscribe(this, &AdNetwork::onLoaded);
        ads->interstitialDisplayed.subscribe(this, &AdNetwork::onDisplayed);
        ads->interstitialClicked.subscribe(this, &AdNetwork::onClicked);
        ads->interstitialHidden.subscribe(this, &AdNetwork::onHidden);
        ads->interstitialDisplayFailed.subscribe(this, &AdNetwork::onDisplayFailed);
        ads->rewardedHidden.subscribe(this, &AdNetwork::onHidden);
        ads->rewardedRewardReceived.subscribe(this, &AdNetwork::onReward);
    }
    void onLoaded(std::string id, AdInfo) { note("loaded " + id); }
    void onFailed(std::string id, AdError e) { note("failed " + id + " " + std::string(errorCodeName(e.code))); }
    void onDisplayed(std::string id, AdInfo) { note("displayed " + id); }
    void onClicked(std::string id, AdInfo) { note("clicked " + id); }
    void onHidden(std::string id, AdInfo) { note("hidden " + id); }
    void onDisplayFailed(std::string id, AdError e, AdInfo) { note("display failed " + id + " " + std::string(errorCodeName(e.code))); }
    void onReward(std::string id, AdReward, AdInfo info) { note("reward " + id + " " + info.placement); }

    // Returns with the ad ready, provided the fill and the connection allow it. It also adds
    // "loaded" to heard, which is why tests clear the list before checking later events.
    void loadReady(const std::string& id) {
        ads->loadInterstitial(id);
        step(0.6);
    }
};

TEST_F(AdNetwork, ALoadIsAnsweredAfterItsLatencyByTheFillOrTheConnection) {
    make();
    ads->loadInterstitial("a");
    step(0.4);
    EXPECT_THAT(heard, ElementsAre());
    step(0.2);
    EXPECT_THAT(heard, ElementsAre("loaded a"));
    EXPECT_TRUE(ads->isInterstitialReady("a"));

    ads->setFill(FillMode::Never, 0.0, 1);
    // Requested while still online, yet b fails with NoNetwork: the connection is judged when the
    // answer is due, and it outranks the fill mode, which would have said NoFill.
    ads->loadInterstitial("b");
    app.setOffline(true);
    ads->loadInterstitial("c");
    step(0.6);
    EXPECT_THAT(heard, ElementsAre("loaded a", "failed b NoNetwork", "failed c NoNetwork"));
    app.setOffline(false);
    ads->loadInterstitial("b");
    // An empty id is refused ahead of the load of b that was requested before it, so its failure
    // comes first in the list. The double space in the expected string is where the empty id
    // stands.
    ads->loadInterstitial("");
    step(0.6);
    EXPECT_THAT(heard, ElementsAre("loaded a", "failed b NoNetwork", "failed c NoNetwork", "failed  InvalidAdUnitId",
                                   "failed b NoFill"));
}

TEST_F(AdNetwork, AUnitHasOneLoadInFlight) {
    make();
    ads->loadInterstitial("a");
    ads->loadInterstitial("a");
    step(0.2);
    // Asking again 0.2 s into the load is swallowed like the immediate repeat. The full second
    // that follows would be long enough for a second answer to show up.
    ads->loadInterstitial("a");
    step(1.0);
    EXPECT_THAT(heard, ElementsAre("loaded a"));
}

TEST_F(AdNetwork, ASeededFillRateRepeatsItsSequence) {
    // Builds a new policy for each call, so equal sequences can come only from the seed and not
    // from state left by an earlier draw.
    auto draws = [](std::uint32_t seed) {
        FillPolicy policy;
        policy.set(FillMode::Rate, 0.5, seed);
        std::vector<bool> out;
        for (int i = 0; i < 32; ++i) out.push_back(policy.nextFills());
        return out;
    };
    EXPECT_EQ(draws(7), draws(7));
    auto seven = draws(7);
    // Loose bounds: of 32 draws at a rate of 0.5, at least 5 must fill and at least 5 must not,
    // which rules out a policy stuck on one answer.
    EXPECT_GT(std::count(seven.begin(), seven.end(), true), 4);
    EXPECT_GT(std::count(seven.begin(), seven.end(), false), 4);
}

TEST_F(AdNetwork, AFullScreenAdIsShownOnceAndOnlyWhenNothingElseIsUp) {
    make();
    ads->showInterstitial("a", {});
    step(0.1);
    EXPECT_THAT(heard, ElementsAre("display failed a AdNotReady"));
    loadReady("a");
    loadReady("b");
    heard.clear();
    ads->showInterstitial("a", {});
    // Ad b is ready, so it fails only because a is already up. The refusal does not consume it, as
    // the last check shows.
    ads->showInterstitial("b", {});
    step(0.1);
    EXPECT_THAT(heard, ElementsAre("displayed a", "display failed b FullscreenAdAlreadyShowing"));
    EXPECT_FALSE(ads->isInterstitialReady("a")) << "used up";
    EXPECT_TRUE(ads->isInterstitialReady("b"));
}

TEST_F(AdNetwork, ThePlayerClosesTheAdWithItsXAndTapsElsewhereAreClicks) {
    make();
    loadReady("a");
    ads->showInterstitial("a", {});
    step(0.1);
    heard.clear();
    AdRect close = ads->layout().closeButton();
    // The middle of the 1280x720 screen, well away from the close button; a tap there counts as a
    // click and leaves the ad up.
    press(1, {640, 360});
    release(1, {640, 360});
    press(1, close.origin + close.size * 0.5f);
    release(1, close.origin + close.size * 0.5f);
    step(0.1);
    EXPECT_THAT(heard, ElementsAre("clicked a", "hidden a"));
    EXPECT_FALSE(ads->showing());
}

TEST_F(AdNetwork, ARewardedVideoPaysOnlyWhenItsCountdownEnds) {
    make();
    ads->loadRewarded("r");
    step(0.6);
    ads->showRewarded("r", "revive");
    step(2.0);
    // Of the 3 s countdown 2 s have passed. The tolerance of 0.05 s allows for about three frames.
    EXPECT_NEAR(ads->rewardSecondsLeft(), 1.0, 0.05);
    // Closing with a second left hides the ad without a reward event.
    ads->closeFullscreen();
    step(0.1);
    EXPECT_THAT(heard, ElementsAre("loaded r", "hidden r"));

    ads->loadRewarded("r");
    step(0.6);
    ads->showRewarded("r", "double");
    // 3.1 s runs just past the countdown, so the reward arrives before the ad is closed, carrying
    // the placement given to showRewarded.
    step(3.1);
    ads->closeFullscreen();
    step(0.1);
    EXPECT_THAT(heard, ElementsAre("loaded r", "hidden r", "loaded r", "reward r double", "hidden r"));
}

TEST_F(AdNetwork, AnAdTakesThePressesItCoversAwayFromTheUiBelow) {
    make();
    int clicks = 0;
    engine::SceneObject& canvas = makeCanvas(scene());
    // Anchored to the middle of the bottom edge at full width and 200 high, so it lies under the
    // banner and also reaches out on both sides of it.
    engine::SceneObject& below = makeBox(canvas, "Below", {0.5f, 0.0f}, {0, 0}, {1280, 200});
    below.addComponent<engine::UiButton>().onClick.listen([&] { ++clicks; });
    frames(1);
    ads->createBanner("banner", AdPosition::BottomCenter);
    step(0.6);
    ads->showBanner("banner");
    AdRect banner = ads->layout().banner(AdPosition::BottomCenter);
    glm::vec2 onBanner = banner.origin + banner.size * 0.5f;
    // The banner spans x 480 to 800 at the bottom, so x = 50 misses it while y = 700 is still on
    // the button.
    glm::vec2 beside{50.0f, 700.0f};
    ASSERT_FALSE(banner.contains(beside));
    for (glm::vec2 at : {onBanner, beside}) {
        press(1, at);
        release(1, at);
    }
    EXPECT_EQ(clicks, 1) << "only the press beside the banner reached the button";

    loadReady("a");
    ads->showInterstitial("a", {});
    // The same point that reached the button a moment ago is now covered, so the count must stay
    // at 1.
    press(1, beside);
    release(1, beside);
    EXPECT_EQ(clicks, 1) << "a full-screen ad covers everything";
}

TEST_F(AdNetwork, EveryAdOnScreenIsDrawnWithATestLabel) {
    make();
    ads->createBanner("banner", AdPosition::TopCenter);
    ads->createMRec("mrec", AdPosition::CenterLeft);
    step(0.6);
    engine::UiDrawList nothing;
    AdOverlay(*ads).draw(nothing);
    EXPECT_TRUE(nothing.empty()) << "created ads stay hidden until shown";
    ads->showBanner("banner");
    ads->showMRec("mrec");
    loadReady("a");
    ads->showInterstitial("a", {});
    engine::UiDrawList drawn;
    AdOverlay(*ads).draw(drawn);
    int labels = 0;
    bool closeMark = false;
    for (const auto& item : drawn) {
        labels += item.text == "TEST AD" ? 1 : 0;
        closeMark = closeMark || item.text == "X";
    }
    // One label each for the banner, the medium rectangle and the interstitial; the full-screen ad
    // does not suppress the other two.
    EXPECT_EQ(labels, 3);
    EXPECT_TRUE(closeMark);
}

TEST_F(AdNetwork, TheMediationDebuggerListsEveryUnitOverEverythingUntilClosed) {
    make();
    ads->createBanner("banner", AdPosition::BottomCenter);
    loadReady("a");
    ads->showMediationDebugger();
    engine::UiDrawList drawn;
    AdOverlay(*ads).draw(drawn);
    std::vector<std::string> lines;
    for (const auto& item : drawn)
        if (!item.text.empty()) lines.push_back(item.text);
    // Other lines of text may be drawn as well, so only these two are required. The banner is
    // listed as ready although it was never shown.
    EXPECT_THAT(lines, ::testing::IsSupersetOf({std::string("banner  banner  ready"), std::string("interstitial  a  ready")}));
    // No ad is on screen here, so this corner is covered by the debugger alone. It has to be free
    // again once the debugger is closed.
    EXPECT_TRUE(ads->coversPoint({10, 10}));
    AdRect close = ads->layout().closeButton();
    press(1, close.origin + close.size * 0.5f);
    release(1, close.origin + close.size * 0.5f);
    EXPECT_FALSE(ads->debuggerOpen());
    EXPECT_FALSE(ads->coversPoint({10, 10}));
}

TEST(AdLayoutPlacement, TheNineAnchorsSitOnTheScreensEdgesAndCentre) {
    // At 160 dpi the banner is 320x50. Centred that gives x = (1280 - 320) / 2 = 480 and y = (720
    // - 50) / 2 = 335; at the far edges x = 960 and y = 670.
    AdLayout layout({1280, 720}, 160.0f);
    struct Case {
        AdPosition position;
        glm::vec2 origin;
    };
    for (const Case& c : {Case{AdPosition::TopLeft, {0, 0}}, Case{AdPosition::TopCenter, {480, 0}},
                          Case{AdPosition::TopRight, {960, 0}}, Case{AdPosition::Centered, {480, 335}},
                          Case{AdPosition::CenterLeft, {0, 335}}, Case{AdPosition::CenterRight, {960, 335}},
                          Case{AdPosition::BottomLeft, {0, 670}}, Case{AdPosition::BottomCenter, {480, 670}},
                          Case{AdPosition::BottomRight, {960, 670}}})
        EXPECT_EQ(layout.banner(c.position).origin, c.origin) << static_cast<int>(c.position);
    // Twice the density doubles the pixel size, from 320x50 to 640x100.
    EXPECT_EQ(AdLayout({1280, 720}, 320.0f).banner(AdPosition::TopLeft).size, glm::vec2(640, 100));
}

}  // namespace
}  // namespace adstest
