#pragma once

#include <vector>

#include "Scripts/PlayerNotice.h"
#include "Scripts/TouchLayoutEditor.h"
#include "Scripts/VehicleProperties.h"
#include "Scripts/eMenuPanelState.h"
#include "Scripts/eModeState.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"
#include "platform/core/StaticValues.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"

/// The menu's controller behind every menu button: the way through the panels, the mode, the garage's
/// carousel and purchases, the level choice, the back key and the rewarded video for cash. The driving
/// mode chosen here lives for the whole process (it is not stored): 0 until a mode is chosen, then
/// Beginner (day) or Advanced (night).
class Menu_UI_Controllers : public engine::Component {
public:
    enum class eModePanelButtons : int { DayMode = 1, NightMode = 2, feedback = 3, moreapps = 4 };
    enum class eGaragePanelButtons : int { nextVehicle = 1, prevVehicle = 2, Play = 3, Back = 4 };

    static constexpr int kGameplayScene = 2;
    static constexpr int kVideoReward = 500;
    static constexpr double kVehicleDisplayDelay = 0.2;
    static constexpr double kBannerDelay = 0.5;
    static constexpr double kBarStepSeconds = 0.01;
    static constexpr float kBarStep = 0.01f;

    static inline eModeState modeSelectionState = static_cast<eModeState>(0);

    eMenuPanelState lastActiveState = static_cast<eMenuPanelState>(0);
    // Scene settings (and the vehicle shown when the scene starts).
    engine::ObjectRef levelsLock;
    engine::ObjectRef Vehicles;
    engine::ObjectRef prevSelectedVehicle;
    engine::ObjectRef vehiclePropertiesUi;
    int prevVehicleIndex = 0;
    engine::ObjectRef vehicleLock;
    engine::ObjectRef Buybtn;
    engine::Handle<engine::UiText> vehicleprice;
    std::vector<int> vehicleprices;
    std::vector<VehicleProperties> vehicleProperties;
    /// Open over the panels, the editor takes the back key before them: it closes as its Done does.
    engine::Handle<TouchLayoutEditor> layoutEditor;
    /// Says why BUY or PLAY did nothing on a locked car.
    engine::Handle<PlayerNotice> notice;
    // Run-time state of one visit.
    int count = 0;
    bool isExit = false;
    bool ExitAdOnce = false;

    static void registerStatics(engine::StaticValues& statics);

    Menu_UI_Controllers();

    void Start() override;
    void Update() override;
    void inspect(engine::InspectFields& out) const override;

    void TapToPlay();
    void SettingBtn(bool temp);
    void ExitBtn(bool temp);
    void ExitBtnYes();
    void GarageBtn();
    void GarageBackBtn();
    void ModePanelBackBtn();
    void ModePanelButtonsCall(int btnno);
    void GaragePanelButtonsCall(int btnno);
    void BuyBtn();
    void SelectLevel(int levelno);
    void Play();
    void LevelPanelBackButtonCall();
    void WatchVideoNow();
    void openprivacy();

    void ModePanelButtons(eModePanelButtons eMdBtn);
    void GaragePanelButtons(eGaragePanelButtons eGBtn);
    void SetVehicle(int vehiclenum);
    void SetVehicleLock(int vehiclenum);
    void SetVehiclePropertiesValue(int Vno);
    engine::Routine FilledBars(engine::Handle<engine::UiImage> img, float value);
    void setcash();
    void SetLevelSelectionLock();
    void VehicleDisplayDelay();
    void ShowAd();

private:
    void request(eMenuPanelState state);
    /// Requests `state` and remembers it as the panel that closing settings or the exit returns to.
    void goTo(eMenuPanelState state);
    void click();
    void interstitial();
    void chooseMode(int stored, eModeState mode);
    void showVehicleAt(int index);
    int vehicleCount() const;
    /// Tells the player why the car on show cannot be bought or driven yet.
    void explainLocked(bool pressedPlay);
};
