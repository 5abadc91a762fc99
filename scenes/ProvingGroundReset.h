#pragma once

#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"

/// The proving ground's way back: the back key, `R`, or the bound operation "reset" puts the vehicle at
/// its start, standing, with the pedals let go and the camera behind it again. A vehicle that has driven
/// off the edge of the ground is put back the same way once it has fallen `fallDepth` metres.
class ProvingGroundReset : public engine::Component {
public:
    ProvingGroundReset();

    engine::ObjectRef vehicle;
    engine::ObjectRef camera;  ///< the object with the VehicleCamera
    glm::vec3 start{0.0f};
    float startYawDegrees = 0.0f;
    float fallDepth = 30.0f;

    void reset();
    void Update() override;
};
