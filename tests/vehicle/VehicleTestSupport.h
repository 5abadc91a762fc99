#pragma once

#include <cmath>
#include <memory>
#include <string>

#include <glm/gtc/constants.hpp>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/vehicle/KitSettings.h"
#include "platform/vehicle/VehicleAssembly.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleTunings.h"
#include "tests/core/EngineFixture.h"

namespace vehicletest {

/// An engine with physics, a flat ground 400 m wide and 6 km long, and one vehicle of a named tuning
/// standing near its +Z end, facing down the length (-Z).
class FlatTrack : public enginetest::EngineFixture {
protected:
    engine::PhysicsWorld& physics = engine.services().add(std::make_unique<engine::PhysicsWorld>());
    engine::KitSettings& kit = engine::KitSettings::of(engine);
    engine::VehicleController* car = nullptr;
    engine::RigidBody* body = nullptr;

    void place(const std::string& tuning, glm::vec3 start = {0.0f, 0.0f, 2900.0f}) {
        load([&](engine::Scene& s) {
            s.createObject("Ground").addComponent<engine::BoxCollider>(glm::vec3(400, 1, 6000),
                                                                       glm::vec3(0, -0.5f, 0));
            engine::SceneObject& vehicle = s.createObject("Vehicle");
            vehicle.transform().setLocalPosition(start);
            car = &engine::assembleVehicle(vehicle, engine::VehicleTunings::byName(tuning));
            body = vehicle.getComponent<engine::RigidBody>();
        });
        frames(30);  // settles on its springs
    }
    void pedals(float throttle, float brake, float steer = 0.0f) {
        car->throttleInput = throttle;
        car->brakeInput = brake;
        car->steerInput = steer;
    }
    glm::vec3 position() const { return car->transform().position(); }
    /// Heading about +Y in degrees; turning left increases it.
    float heading() const {
        glm::vec3 f = car->transform().forward();
        return glm::degrees(std::atan2(-f.x, -f.z));
    }
    /// Runs frames until the speed reaches `kmh` (true) or `seconds` pass (false).
    bool runUntilFaster(float kmh, double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0); ++i) {
            if (car->speedKmh() >= kmh) return true;
            frames(1);
        }
        return false;
    }
    /// Full brake from the current speed; metres covered until the vehicle stands.
    float brakeToStandstill() {
        glm::vec3 from = position();
        pedals(0.0f, 1.0f);
        for (int i = 0; i < 20 * 60 && car->speedKmh() > 0.5f; ++i) frames(1);
        return glm::length(position() - from);
    }
};

/// Signed change of heading in degrees from `before` to `after`, the short way round.
inline float turnBetween(float before, float after) {
    float d = std::fmod(after - before + 540.0f, 360.0f) - 180.0f;
    return d;
}

}  // namespace vehicletest
