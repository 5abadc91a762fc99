#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/MulticastEvent.h"
#include "platform/core/SceneObject.h"

namespace engine {
class VehicleCamera;
}

/// Points the kit's vehicle camera at the chosen vehicle and cycles the view: chase (0), driver (1),
/// orbit (2). Every view change says whether the driver view is now on, so the driver model can hide.
class CameraControler : public engine::Component {
public:
    CameraControler();

    /// Scene setting: the kit's camera, whose first child is its rig.
    engine::Handle<engine::VehicleCamera> vehicleCamera;
    engine::ObjectRef playerCamPos;
    int count = 0;
    engine::ObjectRef levelCompCam;

    static inline engine::MulticastEvent<bool> FpsCameraEvent{"CameraControler.FpsCameraEvent"};

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    void DefaultCameraPos(engine::ObjectRef player);
    void CameraPos(int index);
    void ChangeOnLevelComplete();
    void ChangeCamera();

    void inspect(engine::InspectFields& out) const override;

private:
    engine::Routine findLevelCompleteCamera();
    engine::SceneObject& rig() const;
};
