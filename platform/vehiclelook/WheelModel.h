#pragma once

namespace engine {

class SceneObject;

/// A wheel's look on `wheel`, axle along its local Y (as the vehicle controller turns wheel visuals):
/// a rounded tyre, a five-spoke rim on the outer face (local +Y when `outwardPositiveY`) and a hub.
void buildWheelModel(SceneObject& wheel, float radius, float width, bool outwardPositiveY, bool offRoad);

}  // namespace engine
