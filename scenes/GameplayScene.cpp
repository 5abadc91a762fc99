#include "scenes/GameplayScene.h"

#include "Scripts/Constants.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"

// Scene order is start-up order: the level state is cleared before anything places the vehicle.
void buildGameplayScene(engine::Scene& scene) { scene.createObject("Constants").addComponent<Constants>(); }
