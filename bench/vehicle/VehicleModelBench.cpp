// What a vehicle's look costs: the time to build its model (every restart builds the five of them) and,
// as counters, the triangles and draws it hands the renderer each frame, lit and into the shadow map,
// with the lit triangles split by surface. One benchmark per vehicle type.
#include <benchmark/benchmark.h>

#include <map>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/MeshGenerator.h"
#include "platform/render/MeshRenderer.h"
#include "platform/vehicle/VehicleAssembly.h"
#include "platform/vehicle/VehicleTunings.h"
#include "platform/vehiclelook/VehicleModel.h"

namespace {

// This is also the list of split counters that count() reports; a surface left out would still add
// to lit_tris but have no counter of its own.
const std::map<engine::Surface, const char*> kSurfaceCounters{
    {engine::Surface::Paint, "paint_tris"}, {engine::Surface::Glass, "glass_tris"},
    {engine::Surface::Metal, "metal_tris"}, {engine::Surface::Rubber, "rubber_tris"},
    {engine::Surface::Plain, "plain_tris"}};

void count(benchmark::State& state, const engine::SceneObject& model) {
    double lit = 0, shadow = 0, litDraws = 0, shadowDraws = 0;
    std::map<engine::Surface, double> bySurface;
    for (const engine::MeshRenderer* part : model.getComponentsInChildren<engine::MeshRenderer>()) {
        // Each part's mesh is generated afresh from its description just to be measured. Three
        // indices make a triangle, so 36 indices count as 12.
        double triangles = static_cast<double>(engine::generateMesh(part->mesh).indices.size() / 3);
        lit += triangles;
        litDraws += 1;
        bySurface[part->material.surface] += triangles;
        if (part->castShadows) {
            shadow += triangles;
            shadowDraws += 1;
        }
    }
    state.counters["lit_tris"] = lit;
    state.counters["lit_draws"] = litDraws;
    state.counters["shadow_tris"] = shadow;
    state.counters["shadow_draws"] = shadowDraws;
    // Indexing the map creates a zero for a surface the model does not use, so each vehicle type
    // reports the same set of counters.
    for (const auto& [surface, name] : kSurfaceCounters) state.counters[name] = bySurface[surface];
}

void BM_VehicleModel(benchmark::State& state, const std::string& type) {
    engine::Log log{engine::Log::Echo::None};
    engine::Engine engine{log};
    engine::PhysicsWorld::install(engine);
    engine::SceneObject* vehicle = nullptr;
    // Used twice, to assemble the vehicle and to build its model, so that both follow the same
    // tuning. The scene's builder refers to it and runs in loadSceneNow().
    engine::VehicleSettings settings = engine::VehicleTunings::byName(type);
    engine.scenes().registerScene(0, "Garage", [&](engine::Scene& s) {
        vehicle = &s.createObject("Vehicle");
        engine::assembleVehicle(*vehicle, settings);
    });
    engine.loadSceneNow(0);
    engine::SceneObject* model = nullptr;
    for (auto _ : state) {
        // From the second iteration on, the previous model is taken down and a frame is run with
        // the clock stopped. The timing thus covers buildVehicleModel() alone, and models do not
        // pile up on the vehicle.
        if (model) {
            state.PauseTiming();
            model->destroy();
            engine.runFrame(1.0 / 60.0);
            state.ResumeTiming();
        }
        model = &engine::buildVehicleModel(*vehicle, type, {0.8f, 0.1f, 0.1f, 1.0f}, settings);
    }
    // A model is destroyed only when a further iteration begins, so the last one built is still
    // standing here to be counted.
    count(state, *model);
}

// Runs during static initialisation, which puts the benchmarks in place before main() starts. With
// no fixed iteration count, the library chooses how often to repeat the build.
[[maybe_unused]] const bool registered = [] {
    for (const std::string& name : engine::VehicleTunings::names())
        benchmark::RegisterBenchmark(("BM_VehicleModel/" + name).c_str(), BM_VehicleModel, name)
            ->Unit(benchmark::kMillisecond);
    return true;
}();

}  // namespace
