#pragma once

#include "scenes/content/VehicleCatalog.h"

namespace engine {
class SceneObject;
}

/// Builds the gameplay scene's vehicle list, one inactive child per garage vehicle in garage order, each
/// with the kit's body and controller, its skid marks and wheel dust, "All Audio Sources", "drivercam", a
/// driver model and the two level play components.
struct VehicleListBuilder {
    static void build(engine::SceneObject& list, const VehicleCatalog& catalog, engine::SceneObject& levelManager);
};
