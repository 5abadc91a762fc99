#pragma once

namespace engine {
class Scene;
class SceneObject;
class UiText;
}  // namespace engine
struct VehicleCatalog;

/// The 3D backdrop of the whole menu: a night-blue studio with the garage's vehicles on a turntable.
struct MenuShowroom {
    /// Builds the studio, the camera and the light; returns the vehicle list (child i is vehicle i, only
    /// vehicle 0 on show). Each vehicle writes its name into `nameLabel` when it is put on show.
    static engine::SceneObject& build(engine::Scene& scene, const VehicleCatalog& catalog, engine::UiText& nameLabel);
};
