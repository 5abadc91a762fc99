#pragma once

/// Whether the developer's read-outs and test controls are on screen: the HUD's frame time and the
/// menu's "ADS" button that opens the ad test panel. Players never see them; `--debug-ui` starts the
/// game with them, and the console's `debug-ui` turns them on and off.
struct DebugUi {
    bool shown = false;
};
