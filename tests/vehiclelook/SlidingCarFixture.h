#pragma once

#include <functional>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/vehicle/VehicleAssembly.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleTunings.h"
#include "platform/vehiclelook/VehicleModel.h"
#include "tests/render/WindowFixture.h"

namespace vehiclelooktest {

/// Physics over a flat ground 600 m wide and 2 km long, and one drawn hatchback standing near its +Z
/// end, in an engine that draws its frames (the wheel effects work only then); the test dresses the car
/// with the look it checks and then drives it into a handbrake slide.
class SlidingCarFixture : public rendertest::WindowFixture {
protected:
    engine::SceneObject* vehicle = nullptr;
    engine::VehicleController* car = nullptr;

    void placeCar(const std::function<void(engine::SceneObject&)>& dress) {
        load([&](engine::Scene& s) {
            engine::PhysicsWorld::install(s.engine());
            s.createObject("Ground").addComponent<engine::BoxCollider>(glm::vec3(600, 1, 2000),
                                                                       glm::vec3(0, -0.5f, 0));
            vehicle = &s.createObject("Vehicle");
            vehicle->transform().setLocalPosition({0, 0, 900});
            auto tuning = engine::VehicleTunings::byName("hatchback");
            car = &engine::assembleVehicle(*vehicle, tuning);
            engine::buildVehicleModel(*vehicle, "hatchback", glm::vec4(1.0f), tuning);
            dress(*vehicle);
        });
        frames(30);  // settles on its springs
    }
    /// Full throttle until 60 km/h, for four seconds at most.
    void speedUp() {
        car->throttleInput = 1.0f;
        for (int i = 0; i < 240 && car->speedKmh() < 60.0f; ++i) frames(1);
    }
    /// Off the throttle, handbrake on and steered hard: the rear tyres break loose.
    void pullHandbrakeIntoATurn() {
        car->throttleInput = 0.0f;
        car->handbrakeInput = 1.0f;
        car->steerInput = 0.7f;
    }
    /// Handbrake off, wheel straight and the foot brake on, so the tyres grip again.
    void straightenAndBrake() {
        car->handbrakeInput = 0.0f;
        car->steerInput = 0.0f;
        car->brakeInput = 1.0f;
    }
};

}  // namespace vehiclelooktest
