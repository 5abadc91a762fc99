/*
 * Merges a vehicle's chassis boxes and wheels into two translucent meshes under one inactive
 * object. The vehicle's settings supply the shapes, two mesh builders gather them, and a helper
 * turns each builder's result into a child with a renderer and no shadow.
 */
#include "scenes/gameplay/GhostCarBuilder.h"

#include <memory>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshGenerator.h"
#include "platform/render/MeshRenderer.h"

namespace {
const engine::Material kGhostBody{{0.55f, 0.8f, 1.0f, 0.35f}, {0.05f, 0.1f, 0.15f}};
const engine::Material kGhostWheel{{0.3f, 0.45f, 0.6f, 0.35f}};
// A pale disc seen through: its outline needs no more.
constexpr int kWheelSegments = 16;

// Takes the gathered mesh out of the builder, so call it once per builder, after the last shape
// has gone in.
void seeThrough(engine::SceneObject& part, engine::MeshBuilder& shape, const engine::Material& look) {
    auto mesh = engine::MeshDesc::of(std::make_shared<const engine::MeshData>(shape.take()));
    part.addComponent<engine::MeshRenderer>(std::move(mesh), look).castShadows = false;
}
}  // namespace

engine::SceneObject& GhostCarBuilder::build(engine::Scene& scene, const engine::VehicleSettings& settings) {
    engine::SceneObject& car = scene.createObject("GhostCar", false);
    // It never rolls or steers, so its shells are one mesh and its wheels another: two draws.
    engine::MeshBuilder shells, wheels;
    for (const engine::ChassisBox& box : settings.chassis) shells.box(box.center, box.size);
    engine::MeshDesc wheel{engine::MeshShape::Cylinder, {1.0f, settings.wheelWidth, 1.0f}, settings.wheelRadius};
    wheel.segments = kWheelSegments;
    // The disc is generated once and appended for each wheel, so they all share one radius and
    // width.
    engine::MeshData disc = engine::generateMesh(wheel);
    for (const engine::WheelSettings& w : settings.wheels) {
        glm::mat4 at = glm::translate(glm::mat4(1.0f), w.position);
        // The cylinder's width lies along its Y axis, so a quarter turn about Z lays it along X,
        // like an axle. The turn acts before the translation, so each wheel spins about its own
        // centre and then moves to its place.
        wheels.append(disc, glm::rotate(at, glm::half_pi<float>(), glm::vec3(0, 0, 1)));
    }
    seeThrough(car.createChild("Shells"), shells, kGhostBody);
    seeThrough(car.createChild("Wheels"), wheels, kGhostWheel);
    return car;
}
