#pragma once

#include "Scripts/eSteerControlType.h"
#include "Scripts/eVehicleTransmitionType.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"
#include "platform/core/StaticValues.h"

namespace engine {
class OnScreenDrivingControls;
class UiText;
}  // namespace engine

/// The gameplay HUD. It has no operations of its own: it answers the hub's events by showing the driving
/// controls and the level's dialogs, animating the parking bar, keeping the level's score, paying the
/// level reward into the stored cash, offering the rate-us prompt every third completion and asking the
/// ad manager for the end-of-level ads.
///
/// The first end of a level wins: once the level is over, the end handlers do nothing. A continue by
/// video hides the failure dialog and opens the level again. The next-level button is decided by the
/// level number read when the scene started, whichever bookkeeper of the completion runs first.
class UIManager : public engine::Component {
public:
    // Scene settings.
    /// The number of the last level: completing it offers no next level.
    int lastLevel = 20;
    engine::ObjectRef EngineOnButton;
    engine::ObjectRef SteerButtons;
    /// The HUD's own steering wheel, shown in the wheel mode only.
    engine::ObjectRef SteeringWheel;
    engine::ObjectRef BrakeButton;
    engine::ObjectRef HandBrakeButton;
    engine::ObjectRef gearBox;
    engine::ObjectRef VehicleControls;
    /// Its child 0 carries the fill image.
    engine::ObjectRef parkingBar;
    engine::ObjectRef ObjectiveDialoge;
    engine::ObjectRef PauseDialoge;
    engine::ObjectRef GameCompleteDialoge;
    engine::ObjectRef GameFailDialoge;
    engine::ObjectRef CrashedDialoge;
    engine::ObjectRef TimeUpDialoge;
    engine::ObjectRef RateUsDialoge;
    engine::Handle<engine::UiText> objectiveDialogeText;
    /// A text label and a default clip on one object.
    engine::ObjectRef AnimatedScoreText;
    engine::Handle<engine::UiText> ScoreText;
    engine::ObjectRef NextLevelButton;
    engine::ObjectRef WrongWayWarning;
    engine::Handle<engine::UiText> levelCompleteRewardText;
    engine::Handle<engine::UiText> levelCompleteCashText;
    /// The level-complete dialog's lines for the points picked in the level (paid as they were picked) and
    /// for the level-end bonus (paid by the level-end manager): with the reward they add up to the cash the
    /// level paid. Left alone while the scene has none.
    engine::Handle<engine::UiText> levelCompletePointsText;
    engine::Handle<engine::UiText> levelCompleteBonusText;
    engine::Handle<engine::UiText> levelCompleteTime;
    /// The failure dialog's line that says why the level failed.
    engine::Handle<engine::UiText> failReason;
    /// The kit's controls, laid out as the player stored them (TouchLayoutPrefs) or by default.
    engine::Handle<engine::OnScreenDrivingControls> drivingControls;
    /// The captions of the steering-mode and transmission buttons, which name the mode in use.
    engine::Handle<engine::UiText> steeringModeCaption;
    engine::Handle<engine::UiText> transmissionCaption;

    // Run-time state.
    /// Step of the parking bar's animation; grows every tick for the life of the HUD.
    float smooth = 0.0f;
    /// The parking bar's target fill.
    float value = 0.0f;
    bool qoruitineActive = false;
    bool qoruitineActive1 = false;
    int levelScore = 0;
    /// Failures since the last that showed ads, across scene loads.
    static inline int failCount = 0;

    UIManager();

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void inspect(engine::InspectFields& out) const override;

    // Hub handlers.
    void SetSteerControlsUI(eSteerControlType type);
    void SetEngineStartButtons(bool on);
    void SetManualGearBox(eVehicleTransmitionType type);
    void ActiveParkingbar(bool on);
    void ParkingBarProgress(float p);
    void SetObjectDialoge(bool show, std::string text);
    void GamePause(bool paused);
    void GameComplete();
    void GameFail();
    void TimeUp();
    void SetWrongWayParkingWarning(bool on);
    void SetScore(int points);
    void crashed();
    void RateUs(bool show);
    void CrashedDialogeDisable(bool show);

    // The parking bar's routines, one tick each (bound, for the delayed calls).
    void SmoothBarFillpos();
    void SmoothBarFillNeg();

    static void registerStatics(engine::StaticValues& statics);

private:
    void endDialogShown(const engine::ObjectRef& dialog);
    void placeWheel();

    int levelAtStart_ = 0;
    bool playerLayoutRead_ = false;
};
