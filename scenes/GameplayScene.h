#pragma once

namespace engine {
class Scene;
}

/// Builds the gameplay scene (build index 2) for the stored choices of level, vehicle and mode. The order
/// of its root objects is its start-up order and the order of its hub listeners:
/// 1. "Constants" clears the level state before anything places the vehicle (the start marker is kept as
///    the last checkpoint; clearing after would leave a reset without a target).
/// 2. "Sun" and "ModeManager": the lighting is set before the first frame is drawn.
/// 3. "Timer": the limit is loaded before anything can end the level.
/// 4. "Levels" (LevelManager) and "levelManager" (the parking courses by mode): the level is shown and the
///    mode announced before the vehicle is chosen.
/// 5. "Game_EndStatus_Manager" before the HUD: on GameCompleteEvent the bookkeeper runs first, so the
///    completion dialog shows the cash after every addition (and "levelno" already advanced).
/// 6. "particles", "levelcompcam", the camera and "CameraControler", the minimap.
/// 7. "DrivingControls", then "VehicleManager" with "Vehicles": the vehicle is announced at its start,
///    before the start of anything placed after it (the HUD and the input bridge, which need it).
/// A level whose content is broken is refused: the scene then shows what is wrong and a way to the menu.
void buildGameplayScene(engine::Scene& scene);
