/*
 * Turns game events into changes on the HUD. OnEnable ties the handlers to the static events of
 * EventManager and OnDisable unties them. The completion, failure and time-up handlers share
 * Constants::levelOver: the first to run sets it, later ones return early, and crashed clears it
 * for a continue. SetScore builds up levelScore, which GameComplete combines with the time left in
 * Timer to pay the reward. ParkingBarProgress starts one of two repeating routines that move the
 * bar to its target.
 */
#include "Scripts/UIManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "PluginExtras/Scripts/AdsManager.h"
#include "Scripts/Constants.h"
#include "Scripts/EventManager.h"
#include "Scripts/Game_EndStatus_Manager.h"
#include "Scripts/LevelEndGate.h"
#include "Scripts/Timer.h"
#include "Scripts/TouchLayoutPrefs.h"
#include "platform/core/Engine.h"
#include "platform/core/TextFormat.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiText.h"
#include "platform/vehicle/OnScreenDrivingControls.h"

namespace {

constexpr float kBarTick = 0.1f;      // seconds of game time between two steps of the parking bar
// Added to smooth on every tick, so the bar accelerates: from empty and with smooth at 0, tick n
// brings the fill to 0.0001 × n(n + 1) / 2, which passes 0.5 at tick 100, about 10 s. smooth is
// not reset between runs, so later runs start faster.
constexpr float kBarSpeedUp = 0.0001f;

void show(const engine::ObjectRef& object, bool shown) {
    object->setActive(shown);
}

// Needs a bar with a child 0 that carries a UiImage; neither is checked before it is dereferenced.
engine::UiImage& fillOf(const engine::ObjectRef& bar) {
    return *bar->child(0)->getComponent<engine::UiImage>();
}

engine::PrefsStore& prefsOf(engine::Engine& engine) {
    return engine.get<engine::PrefsStore>();
}

}  // namespace

UIManager::UIManager() {
    // invokeRepeating finds the two routines by these strings, so they must match the ones in
    // ParkingBarProgress.
    bind("SmoothBarFillpos", &UIManager::SmoothBarFillpos);
    bind("SmoothBarFillNeg", &UIManager::SmoothBarFillNeg);
}

// Every subscription here needs its twin in OnDisable, with the same event and handler; otherwise
// the static event would keep a pointer to this HUD after it is disabled.
void UIManager::OnEnable() {
    EventManager::SwitchSteerControlEvent.subscribe(this, &UIManager::SetSteerControlsUI);
    EventManager::StartEngineEvent.subscribe(this, &UIManager::SetEngineStartButtons);
    EventManager::VehicleTransmitionTypeEvent.subscribe(this, &UIManager::SetManualGearBox);
    EventManager::ParkingBarActiveEvent.subscribe(this, &UIManager::ActiveParkingbar);
    EventManager::ParkingBarProgressEvent.subscribe(this, &UIManager::ParkingBarProgress);
    EventManager::ObjectiveDialogeEvent.subscribe(this, &UIManager::SetObjectDialoge);
    EventManager::GamePauseEvent.subscribe(this, &UIManager::GamePause);
    EventManager::GameCompleteEvent.subscribe(this, &UIManager::GameComplete);
    EventManager::GameFailEvent.subscribe(this, &UIManager::GameFail);
    EventManager::GameTimeUpEvent.subscribe(this, &UIManager::TimeUp);
    EventManager::SetWrongWayParking.subscribe(this, &UIManager::SetWrongWayParkingWarning);
    EventManager::SetScoreTextEvent.subscribe(this, &UIManager::SetScore);
    EventManager::ResetVehicleEvent.subscribe(this, &UIManager::crashed);
    EventManager::RateUSEvent.subscribe(this, &UIManager::RateUs);
    EventManager::GameCrashedEvent.subscribe(this, &UIManager::CrashedDialogeDisable);
}

void UIManager::OnDisable() {
    EventManager::SwitchSteerControlEvent.unsubscribe(this, &UIManager::SetSteerControlsUI);
    EventManager::StartEngineEvent.unsubscribe(this, &UIManager::SetEngineStartButtons);
    EventManager::VehicleTransmitionTypeEvent.unsubscribe(this, &UIManager::SetManualGearBox);
    EventManager::ParkingBarActiveEvent.unsubscribe(this, &UIManager::ActiveParkingbar);
    EventManager::ParkingBarProgressEvent.unsubscribe(this, &UIManager::ParkingBarProgress);
    EventManager::ObjectiveDialogeEvent.unsubscribe(this, &UIManager::SetObjectDialoge);
    EventManager::GamePauseEvent.unsubscribe(this, &UIManager::GamePause);
    EventManager::GameCompleteEvent.unsubscribe(this, &UIManager::GameComplete);
    EventManager::GameFailEvent.unsubscribe(this, &UIManager::GameFail);
    EventManager::GameTimeUpEvent.unsubscribe(this, &UIManager::TimeUp);
    EventManager::SetWrongWayParking.unsubscribe(this, &UIManager::SetWrongWayParkingWarning);
    EventManager::SetScoreTextEvent.unsubscribe(this, &UIManager::SetScore);
    EventManager::ResetVehicleEvent.unsubscribe(this, &UIManager::crashed);
    EventManager::RateUSEvent.unsubscribe(this, &UIManager::RateUs);
    EventManager::GameCrashedEvent.unsubscribe(this, &UIManager::CrashedDialogeDisable);
}

void UIManager::Start() {
    // Read before any completion can advance it, so the next-level button never depends on which of
    // the completion's bookkeepers runs first.
    levelAtStart_ = prefsOf(engine()).getInt("levelno");
}

void UIManager::SetSteerControlsUI(eSteerControlType type) {
    if (type != eSteerControlType::SteeringWheel && type != eSteerControlType::SteeringButton &&
        type != eSteerControlType::SteeringTilt)
        return;
    engine::DrivingControlsLayout& layout = drivingControls->layout();
    if (!playerLayoutRead_) {
        // Read once a scene: a broken stored layout is reported once, not at every change of mode.
        playerLayoutRead_ = true;
        // The layout is passed in as the screen to check the stored places against, then takes
        // over the result. This has to come before placeWheel, which arranges the wheel from the
        // same layout.
        layout.takePlaces(TouchLayoutPrefs::load(prefsOf(engine()), engine().log(), layout, drivingControls->canvasSize()));
    }
    if (type == eSteerControlType::SteeringWheel) placeWheel();
    // The kit shows its own wheel only when the game hands in none; this one is the HUD's.
    show(SteeringWheel, type == eSteerControlType::SteeringWheel);
    steeringModeCaption->text = type == eSteerControlType::SteeringWheel   ? "WHEEL"
                                : type == eSteerControlType::SteeringButton ? "BUTTONS"
                                                                            : "TILT";
}

void UIManager::placeWheel() {
    // The HUD's wheel stands where the layout puts the kit's, at the size it gives it.
    auto* rect = SteeringWheel->getComponent<engine::UiRect>();
    const engine::DrivingControlsLayout& layout = drivingControls->layout();
    // A layout without a "Wheel" entry, or a rect with no size, leaves the wheel where the scene
    // put it; the size test also keeps the division below from dividing by zero.
    for (const auto& placed : layout.arrange(engine::OnScreenSteering::Wheel, drivingControls->canvasSize()))
        if (placed.name == "Wheel" && rect->sizeDelta.x > 0.0f && rect->sizeDelta.y > 0.0f) {
            // With both anchors on one corner and the pivot in the middle, anchoredPosition is the
            // wheel's centre measured from that corner, which is what placed.center() supplies.
            rect->anchorMin = rect->anchorMax = glm::vec2(0.0f);
            rect->pivot = glm::vec2(0.5f);
            rect->anchoredPosition = placed.center();
            // Scales the wheel rather than resizing it, so its children grow along: a 200 wide
            // wheel placed from 40 to 340 gets the scale 1.5 and its centre at 190.
            rect->localScale = (placed.max - placed.min) / rect->sizeDelta;
        }
}

void UIManager::SetEngineStartButtons(bool on) {
    show(EngineOnButton, on);
}

void UIManager::SetManualGearBox(eVehicleTransmitionType type) {
    if (type != eVehicleTransmitionType::Automatic && type != eVehicleTransmitionType::Manual) return;
    show(VehicleControls, true);
    // The hand brake button belongs to the automatic mode; manual hides it. Any other type has
    // returned above and changes nothing.
    show(HandBrakeButton, type == eVehicleTransmitionType::Automatic);
    transmissionCaption->text = type == eVehicleTransmitionType::Automatic ? "AUTO" : "MANUAL";
}

void UIManager::ActiveParkingbar(bool on) {
    show(parkingBar, on);
}

// The sign picks the direction and the size the target: 0.5 fills the bar up to 0.5, -0.25 drains
// it down to 0.25, and 0 drains it until it is nearly empty.
void UIManager::ParkingBarProgress(float p) {
    value = p;
    // Stops the routine of the previous target first; otherwise a filling and a draining routine
    // could run together and pull the bar both ways.
    if (isInvoking()) cancelInvoke();
    if (p > 0.0f) {
        invokeRepeating("SmoothBarFillpos", kBarTick, kBarTick);
    } else {
        value = -p;
        invokeRepeating("SmoothBarFillNeg", kBarTick, kBarTick);
    }
}

void UIManager::SmoothBarFillpos() {
    smooth += kBarSpeedUp;
    engine::UiImage& fill = fillOf(parkingBar);
    // Tested before the step, so it overshoots by at most one step and stops on the next tick.
    if (fill.fillAmount() > value) {
        qoruitineActive = false;
        cancelInvoke();
        return;
    }
    qoruitineActive = true;
    fill.setFillAmount(fill.fillAmount() + smooth);
}

void UIManager::SmoothBarFillNeg() {
    smooth += kBarSpeedUp;
    engine::UiImage& fill = fillOf(parkingBar);
    // The 0.01 floor ends a drain to 0, where the fill might never fall below the target itself.
    if (fill.fillAmount() < value || fill.fillAmount() < 0.01f) {
        qoruitineActive1 = false;
        cancelInvoke();
        return;
    }
    qoruitineActive1 = true;
    fill.setFillAmount(fill.fillAmount() - smooth);
}

void UIManager::SetWrongWayParkingWarning(bool on) {
    show(WrongWayWarning, on);
}

void UIManager::GamePause(bool paused) {
    show(PauseDialoge, paused);
}

void UIManager::SetScore(int points) {
    AnimatedScoreText->getComponent<engine::UiText>()->text = "+ " + std::to_string(points);
    // Its default clip plays each time it is shown.
    AnimatedScoreText->setActive(false);
    AnimatedScoreText->setActive(true);
    engine::PrefsStore& prefs = prefsOf(engine());
    // Points go into the stored cash as they are picked, so they stay with the player even if the
    // level is failed. levelScore keeps its own count for the reward in GameComplete.
    prefs.setInt("cash", prefs.getInt("cash") + points);
    levelScore += points;
    ScoreText->text = std::to_string(levelScore);
}

void UIManager::SetObjectDialoge(bool show, std::string text) {
    ObjectiveDialoge->setActive(show);
    // Stops game time while the dialog is open, and with it the countdown in Timer. Closing sets
    // the scale to 1 whatever it was before. The parameter hides the helper show() here, hence the
    // direct setActive.
    engine().time().setTimeScale(show ? 0.0 : 1.0);
    objectiveDialogeText->text = show ? std::move(text) : std::string();
}

// Changes visibility only; the callers set Constants::levelOver themselves.
void UIManager::endDialogShown(const engine::ObjectRef& dialog) {
    // A pause left open behind a result would resume a level that is over.
    show(PauseDialoge, false);
    // The drive's own notices are done with, and wider than the dialog they would peep out beside.
    show(parkingBar, false);
    show(WrongWayWarning, false);
    show(dialog, true);
}

void UIManager::GameComplete() {
    if (Constants::levelOver) return;
    engine::PrefsStore& prefs = prefsOf(engine());
    int rateUs = prefs.getInt("rateuscount");
    // A count of 0 goes to 1, then to 2, and the third completion shows the prompt and starts
    // again at 0. A stored -1 is left alone and never reaches 2, so no prompt appears while it
    // stands. After the prompt, RateUs opens the completion dialog, whose texts are filled in
    // below in either case.
    if (rateUs >= 2) {
        prefs.setInt("rateuscount", 0);
        endDialogShown(RateUsDialoge);
    } else {
        if (rateUs != -1) prefs.setInt("rateuscount", rateUs + 1);
        endDialogShown(GameCompleteDialoge);
    }
    if (levelAtStart_ >= lastLevel) show(NextLevelButton, false);

    // A clock run past zero pays nothing rather than taking cash away.
    int minutes = std::max(Timer::min, 0);
    float seconds = std::max(Timer::sec, 0.0f);
    // With negative minutes the seconds count for nothing either, so the time left is exactly
    // zero.
    if (Timer::min < 0) seconds = 0.0f;
    float left = seconds + static_cast<float>(minutes) * 60.0f;
    // Must be read before levelScore is overwritten with the reward below.
    if (levelCompletePointsText) levelCompletePointsText->text = std::to_string(levelScore);
    if (levelCompleteBonusText) levelCompleteBonusText->text = std::to_string(Game_EndStatus_Manager::kCompletionBonus);
    // Each second left and each point picked is worth 4, with the fraction cut off: 70.3 s left
    // and 50 points give 481. From here on levelScore holds the reward, no longer the points.
    levelScore = static_cast<int>(std::trunc((left + static_cast<float>(levelScore)) * 4.0f));
    prefs.setInt("cash", prefs.getInt("cash") + levelScore);
    levelCompleteRewardText->text = std::to_string(levelScore);
    levelCompleteCashText->text = std::to_string(prefs.getInt("cash"));
    levelCompleteTime->text = Timer::display(minutes, seconds);
    // From now on a second completion returns at the top, so the reward is paid once, and a late
    // failure or time-up cannot open its dialog over this one.
    Constants::levelOver = true;

    AdsManager& ads = AdsManager::instance(engine());
    ads.ShowInterstitial();
    ads.Show_mRecBanner();
}

void UIManager::GameFail() {
    if (Constants::levelOver) return;
    if (failReason) failReason->setText(LevelEndGate::failure());
    endDialogShown(GameFailDialoge);
    ++failCount;
    Constants::levelOver = true;
    engine().log().write("failCount : " + std::to_string(failCount));
    // Every second counted failure shows ads: the first only counts, the second shows them and
    // sets the count back to 0. The count is static, so the two failures may fall in different
    // scenes.
    if (failCount == 2) {
        AdsManager& ads = AdsManager::instance(engine());
        ads.Show_mRecBanner();
        ads.ShowInterstitial();
        failCount = 0;
    }
}

// Reached from Timer::timeUp through GameTimeUpEvent. A time-up pays no reward and does not add to
// failCount.
void UIManager::TimeUp() {
    if (Constants::levelOver) return;
    Constants::levelOver = true;
    endDialogShown(TimeUpDialoge);
    AdsManager& ads = AdsManager::instance(engine());
    ads.ShowInterstitial();
    ads.Show_mRecBanner();
}

// Opening shows the crash dialog alone. Closing it without a continue leads on to the failure
// dialog, with a fixed reason in place of the one GameFail took from LevelEndGate.
void UIManager::CrashedDialogeDisable(bool show) {
    CrashedDialoge->setActive(show);
    if (show) return;
    if (failReason) failReason->setText("Your car crashed.");
    GameFailDialoge->setActive(true);
}

void UIManager::crashed() {
    // The continue resumes the drive: nothing of the failure may stay over it.
    show(CrashedDialoge, false);
    show(GameFailDialoge, false);
    // Without this the end handlers would return at their first line and the resumed drive could
    // not end. levelScore and failCount carry on from where they were.
    Constants::levelOver = false;
    AdsManager::instance(engine()).Show_mRecBanner();
}

void UIManager::RateUs(bool show) {
    RateUsDialoge->setActive(show);
    // Opened whichever value arrives, because GameComplete showed the prompt in place of this
    // dialog.
    GameCompleteDialoge->setActive(true);
    AdsManager::instance(engine()).Show_mRecBanner();
}

void UIManager::inspect(engine::InspectFields& out) const {
    out.emplace_back("levelScore", std::to_string(levelScore));
    out.emplace_back("value", engine::fixedDecimals(value, 2));
}

void UIManager::registerStatics(engine::StaticValues& statics) {
    // Reads the count when asked, not when registered, and needs no HUD instance.
    statics.add("UIManager.failCount", [] { return std::to_string(failCount); });
}
