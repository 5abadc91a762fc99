#pragma once

namespace engine {
class Scene;
}
class TouchLayoutEditor;

/// The touch-layout editor's screen, built hidden on a canvas of its own drawn over the menu's (so it
/// covers whatever panel opened it): a road under the driving
/// controls as the HUD shows them, a transparent handle over each control, and along the top, where the
/// HUD keeps its own buttons, the mode buttons, Mirror, Reset, Done and the size buttons.
TouchLayoutEditor& buildTouchLayoutPanel(engine::Scene& scene);
