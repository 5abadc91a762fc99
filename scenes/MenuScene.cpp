#include "scenes/MenuScene.h"

#include "platform/core/Scene.h"

// The menu's panels arrive with their own work; until then it is an empty shell.
void buildMenuScene(engine::Scene&) {}
