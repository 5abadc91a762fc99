// What each vehicle tuning does on the flat and on the proving ground's approach, in game time: the
// figures of the README's tunings table. One iteration per tuning; the numbers are the counters.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/vehicle/DrivingControls.h"
#include "platform/vehicle/VehicleAssembly.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleTunings.h"
#include "scenes/ProvingGroundScene.h"

namespace {

// Every run in this benchmark steps by this fixed amount, so the figures follow game time and not
// the speed of the machine.
constexpr double kFrame = 1.0 / 60.0;

/// One vehicle on flat ground 6 km long, stepped at 60 frames a second.
class Track {
public:
    // The scene's builder refers to this constructor's argument and fills car_, so the scene is
    // loaded right here, while the argument is alive and before pedals() or car() can be called.
    explicit Track(const std::string& tuning) {
        engine_.services().add(std::make_unique<engine::PhysicsWorld>());
        engine_.scenes().registerScene(0, "Track", [&](engine::Scene& s) {
            // The box is centred half a metre down, which puts its top at y = 0. It spans z from
            // -3000 to 3000, so the vehicle at 2900 has 5900 m to the far end.
            s.createObject("Ground").addComponent<engine::BoxCollider>(glm::vec3(400, 1, 6000),
                                                                       glm::vec3(0, -0.5f, 0));
            engine::SceneObject& vehicle = s.createObject("Vehicle");
            vehicle.transform().setLocalPosition({0.0f, 0.0f, 2900.0f});
            car_ = &engine::assembleVehicle(vehicle, engine::VehicleTunings::byName(tuning));
        });
        engine_.loadSceneNow(0);
        // Thirty frames with the pedals untouched let the vehicle settle before a figure is taken.
        run(0.5);
    }
    void pedals(float throttle, float brake) {
        car_->throttleInput = throttle;
        car_->brakeInput = brake;
    }
    void run(double seconds) {
        // The cast drops any part of a frame: run(kFrame) steps exactly one, a shorter time steps
        // none.
        for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) engine_.runFrame(kFrame);
    }
    /// Seconds until `done` holds, at most `limit`.
    template <class Done>
    double until(Done done, double limit) {
        double t = 0.0;
        // The condition is tested before each frame, so one that already holds returns 0. A
        // timeout is not told apart: about 60 from a 60 s limit can mean that the condition was
        // not met.
        for (; t < limit && !done(); t += kFrame) engine_.runFrame(kFrame);
        return t;
    }
    engine::VehicleController& car() { return *car_; }
    glm::vec3 position() const { return car_->transform().position(); }

private:
    // Declared ahead of engine_, which is built on it: members are initialised in this order and
    // destroyed in reverse.
    engine::Log log_{engine::Log::Echo::None};
    engine::Engine engine_{log_};
    engine::VehicleController* car_ = nullptr;
};

/// Full throttle from the proving ground's start to the loop: the speed a player floors it into.
double flooredLoopEntryKmh(const std::string& tuning) {
    engine::Log log{engine::Log::Echo::None};
    engine::Engine engine{log};
    engine.scenes().registerScene(3, "ProvingGround", [&](engine::Scene& s) {
        buildProvingGround(s, engine::VehicleTunings::byName(tuning));
    });
    engine.loadSceneNow(3);
    engine::SceneObject& vehicle = *engine.scenes().current()->findRoot("Vehicle");
    auto& car = *vehicle.getComponent<engine::VehicleController>();
    auto& controls =
        *engine.scenes().current()->findRoot("DrivingControls")->getComponent<engine::DrivingControls>();
    controls.setOverride(1.0f, 0.0f, 0.0f);
    // Taken once at the start, so the finish line stays put: it is the plane through kLoopEntry
    // square to this direction. The dot product is -200 at 200 m short of it and turns positive
    // once past, whatever the sideways offset.
    glm::vec3 ahead = vehicle.transform().forward();
    // At most 3600 frames, a minute of game time; if the line is not reached by then, the speed at
    // that moment is returned.
    for (int i = 0; i < 60 * 60; ++i) {
        engine.runFrame(kFrame);
        if (glm::dot(vehicle.transform().position() - ProvingGroundLayout::kLoopEntry, ahead) > 0.0f) break;
    }
    return car.speedKmh();
}

void BM_Tuning(benchmark::State& state, const std::string& tuning) {
    for (auto _ : state) {
        Track flat(tuning);
        flat.pedals(1.0f, 0.0f);
        double to100 = flat.until([&] { return flat.car().speedKmh() >= 100.0f; }, 60.0);
        // The throttle is still down from above. The top speed is the reading after these 40 s,
        // not the highest one seen.
        flat.run(40.0);
        double top = flat.car().speedKmh();

        Track braking(tuning);
        braking.pedals(1.0f, 0.0f);
        braking.until([&] { return braking.car().speedKmh() >= 100.0f; }, 60.0);
        glm::vec3 from = braking.position();
        braking.pedals(0.0f, 1.0f);
        // The brake pedal held from rest drives the car backwards, as the reverse run below uses
        // it, so the stop is taken at 0.5 km/h and not at an exact zero.
        braking.until([&] { return braking.car().speedKmh() < 0.5f; }, 20.0);
        double brakeMetres = glm::length(braking.position() - from);

        Track coasting(tuning);
        coasting.pedals(1.0f, 0.0f);
        coasting.until([&] { return coasting.car().speedKmh() >= 80.0f; }, 60.0);
        coasting.pedals(0.0f, 0.0f);
        double coastSeconds = coasting.until([&] { return coasting.car().speedKmh() < 1.0f; }, 180.0);

        Track reverse(tuning);
        reverse.pedals(0.0f, 1.0f);
        double fastestBack = 0.0;
        for (int i = 0; i < 15 * 60; ++i) {
            reverse.run(kFrame);
            // Metres per second to km/h with the sign turned: a forward speed of -10 counts as 36.
            // A car that does not move back reports 0.
            fastestBack = std::max(fastestBack, static_cast<double>(-reverse.car().forwardSpeed() * 3.6f));
        }

        state.counters["top_kmh"] = top;
        state.counters["0_100_s"] = to100;
        state.counters["brake_100_m"] = brakeMetres;
        state.counters["coast_80_s"] = coastSeconds;
        state.counters["reverse_kmh"] = fastestBack;
        state.counters["floored_loop_kmh"] = flooredLoopEntryKmh(tuning);
    }
}

[[maybe_unused]] const bool registered = [] {
    for (const std::string& name : engine::VehicleTunings::names())
        benchmark::RegisterBenchmark(("BM_Tuning/" + name).c_str(), BM_Tuning, name)
            ->Iterations(1)
            ->Unit(benchmark::kSecond);
    return true;
}();

}  // namespace
