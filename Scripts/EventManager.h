/*
 * Declares the typed events through which gameplay components signal each other without holding
 * references. A raiser passes its arguments to the event and the subscribed methods receive them,
 * so changing an event's types affects raisers and listeners alike.
 */
#pragma once

#include <string>

#include "Scripts/eModeState.h"
#include "Scripts/eSteerControlType.h"
#include "Scripts/eVehicleTransmitionType.h"
#include "platform/core/MulticastEvent.h"
#include "platform/core/SceneObject.h"

/// The gameplay scene's hub. Every event is a process-wide list that outlives scene loads; listeners
/// subscribe in OnEnable and unsubscribe the same pairs in OnDisable.
struct EventManager {
    template <class... Args>
    using Event = engine::MulticastEvent<Args...>;
    using ObjectRef = engine::ObjectRef;

    static inline Event<eVehicleTransmitionType> VehicleTransmitionTypeEvent{"EventManager.VehicleTransmitionTypeEvent"};
    static inline Event<bool> StartEngineEvent{"EventManager.StartEngineEvent"};
    static inline Event<int> SwitchVehicleEvent{"EventManager.SwitchVehicleEvent"};
    // Carries the chosen vehicle's object; the camera looks for "drivercam" under it.
    static inline Event<ObjectRef> SwitchVehicleControlsEvent{"EventManager.SwitchVehicleControlsEvent"};
    static inline Event<eSteerControlType> SwitchSteerControlEvent{"EventManager.SwitchSteerControlEvent"};
    static inline Event<ObjectRef> MiniMapTargetEvent{"EventManager.MiniMapTargetEvent"};
    static inline Event<eModeState> SetModeStateEvent{"EventManager.SetModeStateEvent"};
    // CameraControler reapplies its current view on this and does not read the number.
    static inline Event<int> CameraSettingEvent{"EventManager.CameraSettingEvent"};
    // True to pause, false to resume; GamePause raises it before changing the time scale.
    static inline Event<bool> GamePauseEvent{"EventManager.GamePauseEvent"};
    static inline Event<> GameCompleteEvent{"EventManager.GameCompleteEvent"};
    static inline Event<> GameFailEvent{"EventManager.GameFailEvent"};
    static inline Event<> GameTimeUpEvent{"EventManager.GameTimeUpEvent"};
    // Raised with false when the player leaves the crash dialog.
    static inline Event<bool> GameCrashedEvent{"EventManager.GameCrashedEvent"};
    static inline Event<bool> RateUSEvent{"EventManager.RateUSEvent"};
    // Raised with false and an empty text when the player confirms the objective.
    static inline Event<bool, std::string> ObjectiveDialogeEvent{"EventManager.ObjectiveDialogeEvent"};
    static inline Event<> LevelCompleteCamEvent{"EventManager.LevelCompleteCamEvent"};
    static inline Event<> ClickSoundEvent{"EventManager.ClickSoundEvent"};
    static inline Event<bool> ParkingBarActiveEvent{"EventManager.ParkingBarActiveEvent"};
    static inline Event<float> ParkingBarProgressEvent{"EventManager.ParkingBarProgressEvent"};
    static inline Event<bool> SetWrongWayParking{"EventManager.SetWrongWayParking"};
    // Carries the points of the checkpoint just taken, such as 200 for "check2", not a total.
    static inline Event<int> SetScoreTextEvent{"EventManager.SetScoreTextEvent"};
    // Raised when the player continues by watching a rewarded video.
    static inline Event<> ResetVehicleEvent{"EventManager.ResetVehicleEvent"};
    // Follows the score event, when Constants::lastCheckpoint already names the new checkpoint.
    static inline Event<> CheckPointPickEvent{"EventManager.CheckPointPickEvent"};
};
