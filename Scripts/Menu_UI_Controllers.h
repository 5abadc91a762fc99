#pragma once

#include "Scripts/eModeState.h"
#include "platform/core/Component.h"
#include "platform/core/StaticValues.h"

/// The menu's controller. The driving mode chosen in the menu lives here for the whole process (it is not
/// stored): 0 until a mode is chosen, then Beginner (day) or Advanced (night).
class Menu_UI_Controllers : public engine::Component {
public:
    static inline eModeState modeSelectionState = static_cast<eModeState>(0);

    static void registerStatics(engine::StaticValues& statics);
};
