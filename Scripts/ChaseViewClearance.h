#pragma once

#include <glm/vec2.hpp>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"

namespace engine {
class OnScreenDrivingControls;
class VehicleCamera;
}  // namespace engine

/// Keeps the player's car in the chase view clear of the kit's driving controls: where the chase camera
/// at rest shows the car it follows, widened by `margin`, is an area the controls' layout keeps in view.
/// Worked out again only when the car or the screen changes.
class ChaseViewClearance : public engine::Component {
public:
    engine::Handle<engine::OnScreenDrivingControls> drivingControls;
    engine::Handle<engine::VehicleCamera> vehicleCamera;
    float margin = 12.0f;  ///< design pixels round the car

    void Update() override;

private:
    engine::ObjectRef laidOutFor_;
    glm::vec2 laidOutScreen_{0.0f};
};
