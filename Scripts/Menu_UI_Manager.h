#pragma once

#include <vector>

#include "Scripts/eMenuPanelState.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/UiAnimator.h"
#include "platform/ui/UiText.h"

/// Owns the menu's panels: a request for a panel state sends the panel requested last out with its
/// "zoomout" clip and brings the requested one in with "zoomin". It never hides a panel it has shown;
/// the clips take panels on and off the screen. Also writes the cash into every cash label.
///
/// The loading panel is the last: the gameplay scene is on its way, so a request after it (a second
/// tap on Play in the same frame) is ignored, and the loading panel needs no animator.
class Menu_UI_Manager : public engine::Component {
public:
    // Scene settings.
    engine::ObjectRef headerPanel;
    engine::ObjectRef SettingPanel;
    engine::ObjectRef exitPanel;
    engine::ObjectRef ModePanel;
    engine::ObjectRef GaragePanel;
    engine::ObjectRef LevelsPanel;
    engine::ObjectRef LoadingPanel;
    engine::ObjectRef splash;
    /// The state requested last; its starting value is a scene setting (0 names no panel).
    eMenuPanelState prevState = static_cast<eMenuPanelState>(0);
    std::vector<engine::Handle<engine::UiText>> scoreText;
    std::vector<engine::ObjectRef> WatchVideoBtn;

    /// Seconds of game time after which a clip's parameter is cleared again.
    static constexpr double kResetAnimSeconds = 0.2;

    Menu_UI_Manager();

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void inspect(engine::InspectFields& out) const override;

    void CurrentPanel(eMenuPanelState currentState);
    void ResetPreviousState();
    engine::Routine resetAnim(bool iszoomout, engine::Handle<engine::UiAnimator> anim);
    void SetScore();
    void CheckRewardedVideo();
    void DisableSplash();

private:
    /// The panel a state zooms in and out; none for the states without one (the loading panel is only shown).
    engine::ObjectRef animatedPanel(eMenuPanelState state) const;
    void animate(const engine::ObjectRef& panel, bool zoomout);
};
