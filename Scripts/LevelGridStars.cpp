/*
 * Two paths lead to the same recolouring: the component being enabled, and a request for the level
 * selection panel while it is enabled. Requests for other panels are ignored. The mode is read
 * from the menu's shared choice and the stars from the store, with nothing kept in between.
 */
#include "Scripts/LevelGridStars.h"

#include "Scripts/BestTimes.h"
#include "Scripts/Menu_EventManager.h"
#include "Scripts/Menu_UI_Controllers.h"
#include "Scripts/StoredChoice.h"
#include "platform/core/Engine.h"
#include "platform/prefs/PrefsStore.h"

void LevelGridStars::OnEnable() {
    Menu_EventManager::CurrentPanelStateEvent.subscribe(this, &LevelGridStars::panelRequested);
    refresh();
}

void LevelGridStars::OnDisable() {
    Menu_EventManager::CurrentPanelStateEvent.unsubscribe(this, &LevelGridStars::panelRequested);
}

void LevelGridStars::panelRequested(eMenuPanelState state) {
    if (state == eMenuPanelState::LevelSelectionPanel) refresh();
}

void LevelGridStars::refresh() {
    auto* prefs = engine().services().find<engine::PrefsStore>();
    // Without a store the pips keep the colours they have.
    if (!prefs) return;
    // The mode as the gameplay scene will play it: none chosen plays the day course.
    bool night = StoredChoice::modeIndex(Menu_UI_Controllers::modeSelectionState, 2) == 1;
    BestTimes best(*prefs);
    for (std::size_t i = 0; i < levels.size(); ++i) {
        int earned = best.stored(static_cast<int>(i + 1), night).stars;
        // Pips light from the first on: 2 stars light pips 0 and 1 and leave pip 2 dim. An unset
        // pip is passed over.
        for (std::size_t s = 0; s < levels[i].size(); ++s)
            if (levels[i][s]) levels[i][s]->color = static_cast<int>(s) < earned ? kEarned : kUnearned;
    }
}
