/*
 * Checks the ads manager from the first frame to the menu: when each kind of ad is requested, when
 * the scene changes, and how the internet check, focus changes and duplicate managers affect that.
 * Times are read from the journal's log lines, so the wording of those lines is part of what the
 * tests rely on. Two clocks matter: ad requests are measured from the SDK's notification, the menu
 * delay from the moment initialisation began. The dialog tests add the offline path, in which the
 * start-up waits for a connection.
 */
#include <gmock/gmock.h>

#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiText.h"
#include "tests/PluginExtras/ServicesFixture.h"

namespace servicestest {
namespace {

using ::testing::ElementsAre;

constexpr double kFrame = 1.0 / 60.0;

class AdsManagerStartup : public ServicesFixture {
protected:
    double initialisedAt() const {
        auto at = timesOf("Initialize Applovin Banner At Adsmanager");
        // The first banner is created two seconds after the SDK's notification.
        return at.empty() ? -1.0 : at.front() - 2.0;
    }
    // Needs the start-up to have logged its initialisation line, since the first entry is read
    // without a check. The answer is worked out from the configured delay because the notification
    // has no log line of its own here.
    double notificationTime() {
        // The network answers initialize() after its configured delay, on the frame that delay ends.
        auto at = timesOf("InitApplovin At Adsmanager");
        return at.front() + settings.adNetwork.initializeSeconds;
    }
};

TEST_F(AdsManagerStartup, AdsArriveInTheirTimedSequenceCountedFromTheSdkNotification) {
    startAndSettle();
    double ready = notificationTime();
    // Compares the first occurrence of a line with its offset, allowing two frames, about 0.033 s,
    // for steps that land on a frame boundary. The assertion leaves just this lambda, so a missing
    // line does not stop the checks that follow.
    auto near = [&](const std::string& line, double offset) {
        auto at = timesOf(line);
        ASSERT_FALSE(at.empty()) << line;
        EXPECT_NEAR(at.front() - ready, offset, 2 * kFrame) << line;
    };
    near("Initialize Applovin Banner At Adsmanager", 2.0);
    near("Initialize Applovin mRecBanner At Adsmanager", 3.0);
    near("loading Applovin Interstitial id : inter-0", 5.0);
    near("loading Applovin Interstitial id : inter-1", 6.0);
    near("InitApplovin RewardedVideo At Adsmanager", 8.0);
    // The app-open attempt at 6 s finds the ad loaded since the notification and shows it.
    near("show app open ad", 6.0);
    EXPECT_EQ(count("Initialize Applovin Banner At Adsmanager"), 1);
    // The banner line is logged once for the whole list, so the second unit is looked up in the
    // network itself.
    EXPECT_EQ(ads->units().count("banner-1"), 1u);
}

TEST_F(AdsManagerStartup, TestingAdsOpensTheMediationDebuggerWhenTheSdkIsReady) {
    settings.adManager.isTestingAds = true;
    start();
    EXPECT_FALSE(ads->debuggerOpen());
    run(settings.adNetwork.initializeSeconds + 0.1);
    EXPECT_TRUE(ads->debuggerOpen());
}

TEST_F(AdsManagerStartup, TheMenuLoadsTheSceneDelayAfterTheInitialisationBegan) {
    start();
    double began = timesOf("InitApplovin At Adsmanager").front();
    // 13.9 s and then 14.1 s bracket the 14 s delay, so a scene change that comes early fails as
    // surely as a late one.
    run(13.9);
    EXPECT_EQ(sceneIndex(), 0);
    run(0.2);
    EXPECT_EQ(sceneIndex(), 1);
    EXPECT_NEAR(began + 14.0, engine.time().time(), 0.25);
    // The manager lives on in the menu and its sequence carries on there.
    EXPECT_TRUE(AdsManager::Instance);
}

TEST_F(AdsManagerStartup, TheMenuDelayCountsGameTimeAndStandsStillWhilePaused) {
    start();
    engine.time().setTimeScale(0.0);
    // Longer than the whole delay, so a wait counted in real time would have reached the menu.
    // None of it counts, which is why the full 14 s must still pass after the pause ends.
    run(20.0);
    EXPECT_EQ(sceneIndex(), 0);
    engine.time().setTimeScale(1.0);
    run(14.1);
    EXPECT_EQ(sceneIndex(), 1);
}

// With the check off, the connection is not even looked at, hence no "Not reachable" line; the
// start-up and the menu delay go on although the loads fail.
TEST_F(AdsManagerStartup, OfflineWithTheCheckOffStartsTheSdkAnyway) {
    settings.adManager.checkInternetConnection = false;
    app->setOffline(true);
    start();
    EXPECT_TRUE(logged("InitApplovin At Adsmanager"));
    EXPECT_FALSE(logged("Not reachable"));
    run(14.1);
    EXPECT_EQ(sceneIndex(), 1);
    // Offline every load fails with the network's error, and the interstitials keep retrying.
    EXPECT_TRUE(logged("Interstitial failed to load with error code: NoNetwork"));
}

// Adds a connection dialog to the splash scene. The order of the children matters: the mark is
// child 0 and the label child 1, and the tests find them by index. Both pointers refer to objects
// of the splash scene, so read them before the menu loads.
class InternetDialog : public AdsManagerStartup {
protected:
    engine::SceneObject* dialog = nullptr;
    engine::SceneObject* status = nullptr;

    void SetUp() override {
        AdsManagerStartup::SetUp();
        settings.adManager.checkInternetConnection = true;
        extraSplash = [this](engine::Scene& scene) {
            dialog = &scene.createObject("Dialog", false);
            status = &dialog->createChild("Status");
            status->addComponent<engine::UiImage>().color = {1, 0, 0, 1};
            status->createChild("Mark");
            status->createChild("Label").addComponent<engine::UiText>("NOT CONNECTED!").color = {1, 0, 0, 1};
            scene.findPath("Adsmanager")->getComponent<AdsManager>()->internetStatusDialoge = dialog;
        };
    }
    glm::vec4 imageColour() const { return status->getComponent<engine::UiImage>()->color; }
    const engine::UiText& caption() const { return *status->child(1)->getComponent<engine::UiText>(); }
};

TEST_F(InternetDialog, OfflineWithTheCheckOnHoldsTheSplashWithTheDialog) {
    app->setOffline(true);
    start();
    EXPECT_TRUE(logged("Not reachable"));
    EXPECT_TRUE(logged("internet not available show dialoge to user"));
    EXPECT_TRUE(dialog->activeSelf());
    // More than twice the menu delay, which shows that the delay does not start until the SDK
    // does.
    run(30.0);
    EXPECT_EQ(sceneIndex(), 0);
    EXPECT_FALSE(ads->isInitialized());
    EXPECT_FALSE(logged("InitApplovin At Adsmanager"));
}

TEST_F(InternetDialog, AFailingRetryChangesNothing) {
    app->setOffline(true);
    start();
    manager().RecheckInternetConnection(status);
    // A successful retry hides the dialog after one second, so two seconds would reveal a reset
    // started by mistake.
    run(2.0);
    EXPECT_TRUE(dialog->activeSelf());
    EXPECT_EQ(imageColour(), glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(caption().text, "NOT CONNECTED!");
    EXPECT_FALSE(logged("InitApplovin At Adsmanager"));
}

TEST_F(InternetDialog, ARetryWithAConnectionStartsTheSdkShowsConnectedForASecondAndResets) {
    app->setOffline(true);
    start();
    run(1.0);
    app->setOffline(false);
    manager().RecheckInternetConnection(status);
    // The retry is what begins the initialisation, so the menu delay counts from here and not from
    // the app's start.
    double retriedAt = engine.time().time();
    collect();
    EXPECT_TRUE(logged("Reachable via wifi"));
    EXPECT_EQ(imageColour(), glm::vec4(0, 1, 0, 1));
    EXPECT_FALSE(status->child(0)->activeSelf());
    EXPECT_EQ(caption().text, "CONNECTED");
    EXPECT_EQ(caption().color, glm::vec4(0, 1, 0, 1));

    // Also while paused: the reset counts real time.
    engine.time().setTimeScale(0.0);
    run(0.9);
    EXPECT_TRUE(dialog->activeSelf());
    run(0.2);
    EXPECT_FALSE(dialog->activeSelf());
    EXPECT_EQ(imageColour(), glm::vec4(1, 0, 0, 1));
    EXPECT_TRUE(status->child(0)->activeSelf());
    EXPECT_EQ(caption().text, "NOT CONNECTED!");
    EXPECT_EQ(caption().color, glm::vec4(1, 0, 0, 1));

    engine.time().setTimeScale(1.0);
    // The 1.1 s spent paused added no game time, so nearly the full 14 s remain. Running to 0.1 s
    // before the end and then 0.2 s on brackets the scene change.
    double gameTimeLeft = 14.0 - (engine.time().time() - retriedAt);
    run(gameTimeLeft - 0.1);
    EXPECT_EQ(sceneIndex(), 0);
    run(0.2);
    EXPECT_EQ(sceneIndex(), 1);
    EXPECT_EQ(count("InitApplovin At Adsmanager"), 1) << "the dialog's hiding found the SDK starting, not stopped";
}

// The check runs one second after the gain, hence 0.9 s and 1.1 s. It hides the dialog and starts
// the SDK at about 1 s, so the menu is due at 15 s and the last run ends at 15.1 s.
TEST_F(InternetDialog, TheChecksAfterAFocusGainFollowTheConnection) {
    app->setOffline(true);
    start();
    app->setOffline(false);
    manager().OnApplicationFocus(false);
    manager().OnApplicationFocus(true);
    run(0.9);
    EXPECT_TRUE(dialog->activeSelf());
    run(0.2);
    EXPECT_FALSE(dialog->activeSelf());
    EXPECT_TRUE(logged("sdk not initialized"));
    run(14.0);
    EXPECT_EQ(sceneIndex(), 1);
}

TEST_F(AdsManagerStartup, AFocusGainWhileTheSdkStartsRunsTheStartUpOnce) {
    // Longer than the one second before the focus check, so that check meets an SDK that has
    // started but not yet reported.
    settings.adNetwork.initializeSeconds = 3.0;
    start();
    app->setFocus(false);
    app->setFocus(true);
    run(1.1);  // the first check after the gain finds the SDK still starting
    EXPECT_TRUE(logged("sdk not initialized"));
    run(3.0);  // and the second one too, or it has reported by now
    run(10.0);
    // By now 14.1 s have passed, enough for the whole ad sequence and the menu delay. A start-up
    // run twice would show here as a count of 2.
    EXPECT_EQ(count("InitApplovin At Adsmanager"), 1);
    EXPECT_EQ(count("Initialize Applovin Banner At Adsmanager"), 1);
    EXPECT_EQ(count("Initialize Applovin mRecBanner At Adsmanager"), 1);
    EXPECT_EQ(count("Request Applovin Interstitial At Adsmanager"), 1);
    EXPECT_EQ(count("InitApplovin RewardedVideo At Adsmanager"), 1);
    EXPECT_EQ(count("loading Applovin Interstitial id : inter-0"), 1);
    EXPECT_EQ(sceneIndex(), 1);
    // Outlasts another 14 s delay, so a second scene change left waiting would have happened.
    run(20.0);
    EXPECT_EQ(sceneIndex(), 1) << "one scene change only";
}

// Goes through the app's focus rather than calling the manager directly, which tests the
// connection between them. The clock does not move between loss and gain, so the span is 0. The
// flag stays set after the focus returns.
TEST_F(AdsManagerStartup, TheFocusLogsComeFirstAndTheWindowsFocusReachesTheManager) {
    start();
    std::size_t mark = journal.size();
    app->setFocus(false);
    app->setFocus(true);
    collect();
    EXPECT_THAT(since(mark), ElementsAre("application focus status : False", "application focus status : True",
                                         "span : 0"));
    EXPECT_TRUE(manager().didBecomeUnfocused);
}

TEST_F(AdsManagerStartup, ADuplicateDestroysItselfAndStartsNothing) {
    start();
    AdsManager* first = &manager();
    engine.scenes().instantiate("Adsmanager");
    frames(2);
    EXPECT_EQ(&manager(), first);
    EXPECT_EQ(count("InitApplovin At Adsmanager"), 1);
    int managers = 0;
    // Counts managers over the scene objects instead of relying on the instance, which would look
    // right even if the duplicate were still alive. Returning true keeps the walk going.
    engine.scenes().walk([&](engine::SceneObject& o) {
        managers += o.getComponent<AdsManager>() ? 1 : 0;
        return true;
    });
    EXPECT_EQ(managers, 1);
}

// Does by hand what start() does elsewhere, because no splash scene may supply a manager: the
// settings, the ad service and the template must be registered before the first instance() call.
// That call builds the manager, the second returns the same one, and it ends up in the persistent
// scene.
TEST_F(AdsManagerStartup, InstanceCreatesTheManagerFromItsTemplateWhenNoSceneHasOne) {
    settings.adManager.sceneLoadDelayTime = 1.0f;
    engine.services().add(std::make_unique<ServiceSettings>(settings));
    ads = &engine.services().add(std::make_unique<engine::ads::InProcessAdService>(engine, settings.adNetwork));
    engine.services().alias<engine::ads::AdService>(*ads);
    registerAdsmanagerTemplate(engine.templates());
    engine.scenes().registerScene(2, "Gameplay", [](engine::Scene&) {});
    ASSERT_TRUE(engine.loadSceneNow(2));
    AdsManager& made = AdsManager::instance(engine);
    EXPECT_EQ(&AdsManager::instance(engine), &made);
    frames(2);
    EXPECT_EQ(&made.object().scene(), &engine.scenes().persistent());
    // Twice the shortened delay of one second, so the next-scene step has had its turn and left
    // scene 2 alone.
    run(2.0);
    EXPECT_EQ(sceneIndex(), 2) << "the next-scene step only leaves the splash";
}

}  // namespace
}  // namespace servicestest
