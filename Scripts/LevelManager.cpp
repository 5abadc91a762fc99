/*
 * Starts the level in two independent steps: Start() announces the mode and shows the chosen
 * level, and the vehicle event puts the vehicle on that level's marker. Both ask currentLevel(),
 * which works the index out from the store on each call, so the vehicle may arrive before Start()
 * has run.
 */
#include "Scripts/LevelManager.h"

#include "PluginExtras/Scripts/FireBaseManager.h"
#include "Scripts/Constants.h"
#include "Scripts/EventManager.h"
#include "Scripts/Menu_UI_Controllers.h"
#include "Scripts/StoredChoice.h"
#include "platform/core/Engine.h"
#include "platform/prefs/PrefsStore.h"

void LevelManager::OnEnable() {
    EventManager::SwitchVehicleControlsEvent.subscribe(this, &LevelManager::GetVehiclePos);
}

void LevelManager::OnDisable() {
    EventManager::SwitchVehicleControlsEvent.unsubscribe(this, &LevelManager::GetVehiclePos);
}

engine::SceneObject& LevelManager::currentLevel() const {
    // The child count goes into the index lookup; an index without a child, as in an empty
    // container, throws instead of returning a null level.
    std::size_t index = StoredChoice::levelIndex(engine().get<engine::PrefsStore>(), object().childCount());
    engine::SceneObject* level = object().child(index);
    if (!level) throw std::logic_error("the level container has no levels");
    return *level;
}

void LevelManager::Start() {
    engine().time().setTimeScale(1.0);
    // Raised before the level is activated, so mode listeners run while its objects are still
    // inactive.
    EventManager::SetModeStateEvent.raise(Menu_UI_Controllers::modeSelectionState);
    currentLevel().setActive(true);
    int levelno = engine().get<engine::PrefsStore>().getInt("levelno");
    engine().log().write("level no : " + std::to_string(levelno));
    // Analytics are optional: without an instance the level starts all the same.
    if (FireBaseManager::Instance) FireBaseManager::Instance->AnalyticsLevelStart("loop_rush", "both", levelno);
}

void LevelManager::GetVehiclePos(engine::ObjectRef vehicle) {
    engine::SceneObject* marker = currentLevel().findChild("vehiclepos");
    // Checked before anything is changed, so a level without a marker leaves the checkpoint and
    // the vehicle as they were.
    if (!marker) throw std::logic_error("level " + currentLevel().name() + " has no vehiclepos");
    Constants::lastCheckpoint = marker;
    vehicle->transform().setPosition(marker->transform().position());
    vehicle->transform().setRotation(marker->transform().rotation());
}
