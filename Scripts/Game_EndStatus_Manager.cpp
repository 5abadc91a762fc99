/*
 * Listens for the three level-end events while enabled, and each handler stops game time.
 * Completion also reports the level and writes progress and reward to the preferences.
 */
#include "Scripts/Game_EndStatus_Manager.h"

#include "PluginExtras/Scripts/FireBaseManager.h"
#include "Scripts/EventManager.h"
#include "Scripts/StoredChoice.h"
#include "platform/core/Engine.h"
#include "platform/prefs/PrefsStore.h"

void Game_EndStatus_Manager::OnEnable() {
    EventManager::GameCompleteEvent.subscribe(this, &Game_EndStatus_Manager::LevelComplete);
    EventManager::GameFailEvent.subscribe(this, &Game_EndStatus_Manager::LevelFail);
    EventManager::GameTimeUpEvent.subscribe(this, &Game_EndStatus_Manager::TimesUp);
}

void Game_EndStatus_Manager::OnDisable() {
    EventManager::GameCompleteEvent.unsubscribe(this, &Game_EndStatus_Manager::LevelComplete);
    EventManager::GameFailEvent.unsubscribe(this, &Game_EndStatus_Manager::LevelFail);
    EventManager::GameTimeUpEvent.unsubscribe(this, &Game_EndStatus_Manager::TimesUp);
}

void Game_EndStatus_Manager::LevelComplete() {
    engine().time().setTimeScale(0.0);
    engine::PrefsStore& prefs = engine().get<engine::PrefsStore>();
    // Keep the raw number: it is what the log and analytics receive, even when it lies outside the
    // levels.
    int stored = prefs.getInt("levelno");
    engine().log().write("level complete : " + std::to_string(stored));
    if (FireBaseManager::Instance) FireBaseManager::Instance->AnalyticsLevelComplete("loop_rush", "both", stored);
    // The level played, which is the stored one unless that was out of range (then the nearest was played).
    int completed = levelCount > 0 ? StoredChoice::levelNumber(prefs, static_cast<std::size_t>(levelCount))
                                   : stored;
    // The played level must be worked out before this write, since it comes from the same key.
    // With 10 levels and 12 stored, level 10 is booked and 11 is stored.
    prefs.setInt("levelno", completed + 1);
    // Finishing level 3 sets "LevelLock3" to 1 and leaves "levelno" at 4.
    prefs.setInt("LevelLock" + std::to_string(completed), 1);
    prefs.setInt("cash", prefs.getInt("cash") + kCompletionBonus);
}

// "levelno" is left alone, so a restart stays on the same level.
void Game_EndStatus_Manager::LevelFail() { engine().time().setTimeScale(0.0); }

void Game_EndStatus_Manager::TimesUp() { engine().time().setTimeScale(0.0); }
