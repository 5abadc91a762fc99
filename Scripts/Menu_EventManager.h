#pragma once

#include "Scripts/eMenuPanelState.h"
#include "platform/core/MulticastEvent.h"

/// The menu scene's hub: panel switching and the cash displays.
struct Menu_EventManager {
    static inline engine::MulticastEvent<eMenuPanelState> CurrentPanelStateEvent{
        "Menu_EventManager.CurrentPanelStateEvent"};
    static inline engine::MulticastEvent<> SetScoreEvent{"Menu_EventManager.SetScoreEvent"};
};
