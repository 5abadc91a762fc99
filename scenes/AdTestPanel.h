#pragma once

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine

/// The ad test panel: a TestAds component with one button per ad operation, kept hidden on the ad
/// manager's own canvas so that it is there in every scene.
namespace adtestpanel {

/// Adds the hidden panel "AdTestPanel" under `canvas`.
engine::SceneObject& build(engine::SceneObject& canvas);
/// The panel of the running ad manager; nullptr when there is none.
engine::SceneObject* find(engine::Engine& engine);
/// Shows the panel when hidden and hides it when shown; false when there is no panel.
bool toggle(engine::Engine& engine);
/// A small "ADS" debug button under `canvas` (a menu's), low on the left beside where the banner goes,
/// that opens and closes the panel. Built hidden: a developer's control, not a player's.
engine::SceneObject& addToggleButton(engine::SceneObject& canvas);

}  // namespace adtestpanel
