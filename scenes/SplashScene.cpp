#include "scenes/SplashScene.h"

#include "platform/core/Scene.h"

// The splash scene's services arrive with their own work; until then it is an empty shell.
void buildSplashScene(engine::Scene&) {}
