#pragma once

#include "Scripts/PlayerNotice.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"

/// The click handlers of the gameplay scene's buttons (pause and resume, restart, replay, next level,
/// menu, the objective and rate-us answers, continue by video, the crashed dialog's back button, an
/// animated panel) and the back key, which pauses and resumes.
///
/// Once the level is over, pausing and resuming do nothing; the back key does nothing either while the
/// objective or the crashed dialog is up. Once a scene load is pending, the scene-changing buttons do
/// nothing more, so a double tap cannot step the level number twice.
class Generic_UI_Controllers : public engine::Component {
public:
    // Scene settings: the dialogs that keep the back key from pausing under them.
    engine::ObjectRef ObjectiveDialoge;
    engine::ObjectRef CrashedDialoge;
    /// Says why a press did nothing (no video to continue by).
    engine::Handle<PlayerNotice> notice;

    // Run-time state.
    bool isPausenow = false;
    /// The animated panel: false closed, true open.
    bool temp = false;

    Generic_UI_Controllers();

    void Start() override;
    void Update() override;
    void inspect(engine::InspectFields& out) const override;

    void GamePause(bool isPause);
    void GameRestart();
    void GameRestartLevelComplete();
    void MainMenu();
    void NextLevel();
    void ObjectiveOk();
    void RateUs();
    void RateUsOk();
    void RateUsLater();
    void WatchVideoBtn();
    void CrashedDialogeBack();
    void SteeringBtn(engine::ObjectRef btn);

private:
    /// False when a scene load is already on its way.
    bool beginSceneChange();
    bool showAdSwitch() const;
};
