/*
 * Moves the menu from panel to panel on events and writes the cash and video state into the UI.
 * CurrentPanel sends out the panel of prevState, brings in the requested one and then stores the
 * request, so a change depends on the one before it. Both directions run through animate, which
 * raises an animator flag and leaves resetAnim to lower it again.
 */
#include "Scripts/Menu_UI_Manager.h"

#include <string>

#include "PluginExtras/Scripts/AdsManager.h"
#include "Scripts/Menu_EventManager.h"
#include "Scripts/MenuCash.h"
#include "platform/core/Engine.h"

Menu_UI_Manager::Menu_UI_Manager() {
    bind("CurrentPanel", &Menu_UI_Manager::CurrentPanel);
    bind("ResetPreviousState", &Menu_UI_Manager::ResetPreviousState);
    bind("SetScore", &Menu_UI_Manager::SetScore);
    bind("CheckRewardedVideo", &Menu_UI_Manager::CheckRewardedVideo);
    bind("DisableSplash", &Menu_UI_Manager::DisableSplash);
}

void Menu_UI_Manager::OnEnable() {
    Menu_EventManager::CurrentPanelStateEvent.subscribe(this, &Menu_UI_Manager::CurrentPanel);
    Menu_EventManager::SetScoreEvent.subscribe(this, &Menu_UI_Manager::SetScore);
}

void Menu_UI_Manager::OnDisable() {
    Menu_EventManager::CurrentPanelStateEvent.unsubscribe(this, &Menu_UI_Manager::CurrentPanel);
    Menu_EventManager::SetScoreEvent.unsubscribe(this, &Menu_UI_Manager::SetScore);
}

void Menu_UI_Manager::Start() {
    CheckRewardedVideo();
    AdsManager::instance(engine()).Hide_mRecBanner();
}

void Menu_UI_Manager::inspect(engine::InspectFields& out) const {
    out.emplace_back("prevState", std::to_string(static_cast<int>(prevState)));
}

void Menu_UI_Manager::CurrentPanel(eMenuPanelState currentState) {
    if (prevState == eMenuPanelState::LoadingPanel) return;
    // Must run before prevState is overwritten below, since it looks up the outgoing panel from
    // it.
    ResetPreviousState();
    if (currentState == eMenuPanelState::LoadingPanel) {
        if (LoadingPanel) LoadingPanel->setActive(true);
    } else if (engine::ObjectRef panel = animatedPanel(currentState)) {
        panel->setActive(true);
        animate(panel, false);
    }
    // Stored even for a state without a panel: the next request then finds nothing to zoom out.
    prevState = currentState;
}

void Menu_UI_Manager::ResetPreviousState() {
    if (engine::ObjectRef panel = animatedPanel(prevState)) animate(panel, true);
}

// Clears the same flag that animate set. The handle is tested after the wait, as the animator may
// be gone by then.
engine::Routine Menu_UI_Manager::resetAnim(bool iszoomout, engine::Handle<engine::UiAnimator> anim) {
    co_await engine::WaitSeconds{kResetAnimSeconds};
    if (anim) anim->setBool(iszoomout ? "zoomout" : "zoomin", false);
}

void Menu_UI_Manager::SetScore() {
    const std::string text = MenuCash::label(MenuCash::spendable(engine()));
    for (const auto& label : scoreText)
        if (label) label->setText(text);
}

// Availability is read once per call, so a video that becomes ready later shows its buttons only
// at the next call.
void Menu_UI_Manager::CheckRewardedVideo() {
    const bool ready = AdsManager::instance(engine()).CheckRewardedVideoIsAvailable();
    for (const auto& button : WatchVideoBtn)
        if (button) button->setActive(ready);
}

void Menu_UI_Manager::DisableSplash() {
    if (splash) splash->setActive(false);
}

engine::ObjectRef Menu_UI_Manager::animatedPanel(eMenuPanelState state) const {
    switch (state) {
        case eMenuPanelState::ModeSelectionPanel: return ModePanel;
        case eMenuPanelState::GaragePanel: return GaragePanel;
        case eMenuPanelState::SettingPanel: return SettingPanel;
        case eMenuPanelState::LevelSelectionPanel: return LevelsPanel;
        case eMenuPanelState::HeaderPanel: return headerPanel;
        case eMenuPanelState::ExitPanel: return exitPanel;
        default: return nullptr;
    }
}

void Menu_UI_Manager::animate(const engine::ObjectRef& panel, bool zoomout) {
    // A panel returned by animatedPanel must carry a UiAnimator, which is used right away.
    engine::Handle<engine::UiAnimator> anim = panel->getComponent<engine::UiAnimator>();
    anim->setBool(zoomout ? "zoomout" : "zoomin", true);
    startRoutine(resetAnim(zoomout, anim));
}
