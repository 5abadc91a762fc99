/*
 * Listens for the minimap target event while the component is enabled; the handler ignores the
 * target it receives.
 */
#include "Scripts/MapManager.h"

#include "Scripts/EventManager.h"

void MapManager::OnEnable() { EventManager::MiniMapTargetEvent.subscribe(this, &MapManager::SetTarget); }

void MapManager::OnDisable() { EventManager::MiniMapTargetEvent.unsubscribe(this, &MapManager::SetTarget); }

void MapManager::SetTarget(engine::ObjectRef /*target*/) {}
