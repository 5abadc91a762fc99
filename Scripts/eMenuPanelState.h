#pragma once

// Travels in hub events and is remembered by the menu as a number: the values never change.
enum class eMenuPanelState : int {
    ModeSelectionPanel = 1,
    GaragePanel = 2,
    SettingPanel = 3,
    LevelSelectionPanel = 4,
    TapPlayPanel = 5,
    HeaderPanel = 6,
    LoadingPanel = 7,
    ExitPanel = 8,
    InfoPanel = 9,
};
