#pragma once

#include <cstddef>

namespace engine {
class SceneObject;
}
class GameSettings;
class Menu_UI_Controllers;
class Menu_UI_Manager;
class TouchLayoutEditor;

/// The menu's panels, each built on the canvas hidden, wired to the controller's handlers by name and
/// handed to the panel manager. Buttons have stable names, so the console's `click` drives the menu.
struct MenuPanels {
    engine::SceneObject& canvas;
    Menu_UI_Manager& manager;
    Menu_UI_Controllers& controllers;

    void header();
    void modeSelection();
    /// The garage's controls over the showroom (whose vehicle list the scene hands the controller).
    void garage();
    void levelSelection(std::size_t levelCount);
    /// With a row that opens the touch-layout editor.
    void settings(GameSettings& settings, TouchLayoutEditor& layoutEditor);
    void exitConfirmation();
    void loading();
    /// The label where the garage shows the name of the vehicle on show.
    engine::SceneObject& vehicleNameLabel();
};
