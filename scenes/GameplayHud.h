#pragma once

namespace engine {
class DrivingControls;
class Scene;
class SceneObject;
class UiText;
}  // namespace engine
class CameraControler;
class UIManager;

/// What the rest of the gameplay scene wires to the HUD.
struct GameplayHud {
    engine::SceneObject* canvas;
    UIManager* ui;
    /// The driving controls as one group (the timer hides them at time-up).
    engine::SceneObject* vehicleControls;
    /// Where the level's countdown is shown.
    engine::UiText* timerText;
    /// The score read-out under the clock, and the hurdle hits' figure, whose read-out (hidden) takes the
    /// score's place where hits end the level.
    engine::SceneObject* score;
    engine::UiText* hitCount;
};

/// The gameplay HUD canvas "HUD": the kit's driving controls with the HUD's own steering wheel handed to
/// `controls`, the top bar (pause, steering mode, transmission, engine, timer, score or hits), the camera button
/// that cycles `cameras`, the parking bar,
/// the wrong-way warning, the floating score, the frame rate, and the dialogs (objective, pause, level
/// complete, level failed, crashed, time up, rate us), with `UIManager`, `Generic_UI_Controllers`,
/// `Vehicle_UIController` and `SteeringWheelScript` wired to them. Build it after the components that
/// announce the vehicle, so that the input bridge starts after them. The HUD keeps `minimap` (drawn by a
/// canvas of its own, pinned by its top-right corner) inside the same safe area as its own buttons.
GameplayHud buildGameplayHud(engine::Scene& scene, engine::DrivingControls& controls, CameraControler& cameras,
                             engine::SceneObject* minimap = nullptr);
