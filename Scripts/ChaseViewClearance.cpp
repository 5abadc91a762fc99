/*
 * Each frame it compares the followed car and the screen size with those of the last pass; when
 * either differs, it asks the camera where the car sits on screen, turns that into canvas
 * coordinates and hands the area to the controls' layout.
 */
#include "Scripts/ChaseViewClearance.h"

#include <vector>

#include "platform/render/Camera.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiScreen.h"
#include "platform/vehicle/DrivingControlsLayout.h"
#include "platform/vehicle/OnScreenDrivingControls.h"
#include "platform/vehicle/VehicleCamera.h"

void ChaseViewClearance::Update() {
    engine::OnScreenDrivingControls* kit = drivingControls.get();
    engine::VehicleCamera* camera = vehicleCamera.get();
    if (!kit || !camera) return;
    const engine::UiScreen& screen = engine::UiScreen::of(engine());
    glm::vec2 screenSize{static_cast<float>(screen.width()), static_cast<float>(screen.height())};
    engine::ObjectRef target = camera->target();
    if (target == laidOutFor_ && screenSize == laidOutScreen_) return;
    laidOutFor_ = target;
    laidOutScreen_ = screenSize;

    const engine::SceneObject* rig = camera->object().child(0);
    const engine::Camera* lens = rig ? rig->getComponent<engine::Camera>() : nullptr;
    const engine::UiCanvas* canvas = engine::enclosingCanvas(kit->object());
    std::optional<engine::VehicleCamera::Framing> car =
        lens && canvas ? camera->chaseFraming(screenSize.x / screenSize.y, lens->fieldOfViewDegrees)
                       : std::nullopt;
    // An empty list drops the area of an earlier car or screen, which the controls would otherwise
    // go on avoiding.
    if (!car) {
        kit->layout().setKeptInView({});
        return;
    }
    engine::UiScreenMapping mapping = canvas->mapping();
    // The framing is in fractions of the screen, so min.x 0.4 on a 1000-wide screen is 400 before
    // mapping. Its y runs against the canvas's, hence max.y for the low corner.
    glm::vec2 low = mapping.toCanvas(glm::vec2(car->min.x, car->max.y) * screenSize) - glm::vec2(margin);
    glm::vec2 high = mapping.toCanvas(glm::vec2(car->max.x, car->min.y) * screenSize) + glm::vec2(margin);
    kit->layout().setKeptInView({engine::DrivingControlsLayout::Placed{"ChaseCar", low, high}});
}
