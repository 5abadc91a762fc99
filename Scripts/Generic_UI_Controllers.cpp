/*
 * Turns the gameplay screens' button presses and the back key into events, time scale changes and
 * ad calls. Dialogs are told to open or close through EventManager events rather than being
 * switched here. Pausing sets the time scale to 0, and each scene change sets it back to 1 before
 * requesting its load. Those scene changes all ask beginSceneChange first, so further presses do
 * nothing while a load is pending.
 */
#include "Scripts/Generic_UI_Controllers.h"

#include <algorithm>

#include "PluginExtras/Scripts/AdsManager.h"
#include "PluginExtras/Scripts/RemoteConfigManager.h"
#include "Scripts/Constants.h"
#include "Scripts/EventManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/ui/UiAnimator.h"

namespace {

constexpr int kMenuScene = 1;

// An empty reference counts as not shown, so a scene without the dialog still takes the back key.
bool shown(const engine::ObjectRef& dialog) {
    return dialog && dialog->activeInHierarchy();
}

}  // namespace

Generic_UI_Controllers::Generic_UI_Controllers() {
    bind("GamePause", &Generic_UI_Controllers::GamePause);
    bind("GameRestart", &Generic_UI_Controllers::GameRestart);
    bind("GameRestartLevelComplete", &Generic_UI_Controllers::GameRestartLevelComplete);
    bind("MainMenu", &Generic_UI_Controllers::MainMenu);
    bind("NextLevel", &Generic_UI_Controllers::NextLevel);
    bind("ObjectiveOk", &Generic_UI_Controllers::ObjectiveOk);
    bind("RateUs", &Generic_UI_Controllers::RateUs);
    bind("RateUsOk", &Generic_UI_Controllers::RateUsOk);
    bind("RateUsLater", &Generic_UI_Controllers::RateUsLater);
    bind("WatchVideoBtn", &Generic_UI_Controllers::WatchVideoBtn);
    bind("CrashedDialogeBack", &Generic_UI_Controllers::CrashedDialogeBack);
    bind("SteeringBtn", &Generic_UI_Controllers::SteeringBtn);
}

bool Generic_UI_Controllers::showAdSwitch() const {
    // Without the remote configuration (a scene started on its own) the switch reads off.
    engine::Handle<RemoteConfigManager> remote = RemoteConfigManager::Instance();
    return remote && remote->showAd;
}

// GameRestart leaves up the banner that GamePause showed, so the reloaded scene takes it down as
// it starts.
void Generic_UI_Controllers::Start() {
    AdsManager::instance(engine()).Hide_mRecBanner();
}

void Generic_UI_Controllers::Update() {
    const engine::Input* input = engine().find<engine::Input>();
    if (!input || !input->backPressed() || Constants::levelOver) return;
    // These dialogs freeze the level themselves; a resume from under them would run it behind them.
    if (shown(ObjectiveDialoge) || shown(CrashedDialoge)) return;
    GamePause(!isPausenow);
}

void Generic_UI_Controllers::GamePause(bool isPause) {
    // Once the level is over, a late resume must not set the time scale back to 1.
    if (Constants::levelOver) return;
    EventManager::GamePauseEvent.raise(isPause);
    isPausenow = isPause;
    AdsManager& ads = AdsManager::instance(engine());
    if (isPause) {
        engine().time().setTimeScale(0.0);
        // Only the interstitial depends on the remote switch; the mRec banner is asked for at
        // every pause.
        if (showAdSwitch()) ads.ShowInterstitial();
        ads.Show_mRecBanner();
    } else {
        engine().time().setTimeScale(1.0);
        ads.Hide_mRecBanner();
    }
    EventManager::ClickSoundEvent.raise();
}

// It only tests and claims nothing: the load each caller requests at its end is what turns later
// presses away.
bool Generic_UI_Controllers::beginSceneChange() {
    return !engine().scenes().loadPending();
}

void Generic_UI_Controllers::GameRestart() {
    if (!beginSceneChange()) return;
    EventManager::ClickSoundEvent.raise();
    engine().time().setTimeScale(1.0);
    engine().scenes().requestLoad(object().scene().buildIndex());
}

void Generic_UI_Controllers::GameRestartLevelComplete() {
    if (!beginSceneChange()) return;
    EventManager::ClickSoundEvent.raise();
    engine().time().setTimeScale(1.0);
    // The completion advanced it; stepping back replays the level just completed, never below the first.
    engine::PrefsStore& prefs = engine().get<engine::PrefsStore>();
    // Completing level 5 stored 6, so this writes 5; a stored 1 gives max(1, 0) and stays 1. The
    // pending-load check above keeps a second press from stepping back twice.
    prefs.setInt("levelno", std::max(1, prefs.getInt("levelno") - 1));
    engine().scenes().requestLoad(object().scene().buildIndex());
}

void Generic_UI_Controllers::MainMenu() {
    if (!beginSceneChange()) return;
    EventManager::ClickSoundEvent.raise();
    engine().time().setTimeScale(1.0);
    engine().scenes().requestLoad(kMenuScene);
}

void Generic_UI_Controllers::NextLevel() {
    if (!beginSceneChange()) return;
    EventManager::ClickSoundEvent.raise();
    engine().time().setTimeScale(1.0);
    // Loads the same scene as GameRestart; the level differs because levelno was advanced at
    // completion and is left alone here.
    engine().scenes().requestLoad(object().scene().buildIndex());
}

void Generic_UI_Controllers::ObjectiveOk() {
    EventManager::ClickSoundEvent.raise();
    EventManager::ObjectiveDialogeEvent.raise(false, "");
    AdsManager::instance(engine()).Hide_mRecBanner();
}

void Generic_UI_Controllers::RateUs() {
    EventManager::ClickSoundEvent.raise();
}

void Generic_UI_Controllers::RateUsOk() {
    EventManager::RateUSEvent.raise(false);
    EventManager::ClickSoundEvent.raise();
    // Only accepting writes -1; RateUsLater leaves the count as it is.
    engine().get<engine::PrefsStore>().setInt("rateuscount", -1);
    AdsManager::instance(engine()).RateUs();
}

void Generic_UI_Controllers::RateUsLater() {
    EventManager::ClickSoundEvent.raise();
    EventManager::RateUSEvent.raise(false);
}

void Generic_UI_Controllers::WatchVideoBtn() {
    AdsManager& ads = AdsManager::instance(engine());
    // With a video ready, time runs again and the reset event also rearms CrashDetector, which
    // stopped watching when it raised the crash. Without one, the time scale is left as it was.
    if (ads.CheckRewardedVideoIsAvailable()) {
        engine().time().setTimeScale(1.0);
        ads.ShowRewardedVideo();
        // The continue is granted at once; a video that then fails to show still resets the vehicle.
        EventManager::ResetVehicleEvent.raise();
    } else if (notice) {
        // Offline or unfilled: the dialog stays, and the player learns why.
        notice->Show("No video available right now");
    }
    ads.Hide_mRecBanner();
}

// No ResetVehicleEvent is raised here, so a CrashDetector that reported the crash stays disarmed
// until one comes.
void Generic_UI_Controllers::CrashedDialogeBack() {
    engine().time().setTimeScale(1.0);
    EventManager::ClickSoundEvent.raise();
    EventManager::GameCrashedEvent.raise(false);
}

// The button passed in must carry a UiAnimator. One flag, temp, serves whichever button that is,
// and the opposite animator flag is cleared first so that this method never has open and close
// both true.
void Generic_UI_Controllers::SteeringBtn(engine::ObjectRef btn) {
    bool wasOpen = temp;
    temp = !wasOpen;
    auto* animator = btn->getComponent<engine::UiAnimator>();
    if (wasOpen) {
        animator->setBool("open", false);
        animator->setBool("close", true);
    } else {
        animator->setBool("close", false);
        animator->setBool("open", true);
    }
}

void Generic_UI_Controllers::inspect(engine::InspectFields& out) const {
    out.emplace_back("isPausenow", isPausenow ? "1" : "0");
}
