/*
 * Adds `drive`, which overrides the driving controls, and `teleport`, which places an object by
 * its path. Both read and check their numbers before they change anything, so a refused command
 * leaves the game as it was. The lookups throw when their target does not exist.
 */
#include "app/commands/VehicleCommands.h"

#include "platform/core/SceneObject.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/vehicle/DrivingControls.h"

namespace app {

namespace {

using engine::TextArgs;

// Far beyond any level, and near enough that the physics still works in metres.
constexpr double kWorldExtent = 100000.0;

// The range is checked in double precision, and the value is narrowed to float only afterwards.
float numberWithin(const std::string& text, const char* what, double low, double high) {
    return static_cast<float>(engine::parseFinite(text, what, low, high));
}

// Takes the first DrivingControls met in the scene walk; if there are several, the others are left
// alone.
engine::DrivingControls& drivingControls(engine::Engine& engine) {
    engine::DrivingControls* found = nullptr;
    engine.scenes().walk([&](engine::SceneObject& object) {
        if (!found) found = object.getComponent<engine::DrivingControls>();
        return !found;
    });
    if (!found) throw CommandError("no DrivingControls in the loaded scenes");
    return *found;
}

CommandResult drive(engine::Engine& engine, const TextArgs& args) {
    if (args.size() != 3) throw CommandError("usage: drive THROTTLE STEER BRAKE");
    float throttle = numberWithin(args[0], "THROTTLE", 0.0, 1.0);
    float steer = numberWithin(args[1], "STEER", -1.0, 1.0);
    float brake = numberWithin(args[2], "BRAKE", 0.0, 1.0);
    drivingControls(engine).setOverride(throttle, steer, brake);
    return {};
}

CommandResult teleport(engine::Engine& engine, const TextArgs& args) {
    if (args.size() != 4 && args.size() != 5) throw CommandError("usage: teleport PATH x y z [yaw]");
    engine::SceneObject* object = engine.scenes().findPath(args[0]);
    if (!object) throw CommandError("no object at '" + args[0] + "'");
    glm::vec3 position{numberWithin(args[1], "x", -kWorldExtent, kWorldExtent),
                       numberWithin(args[2], "y", -kWorldExtent, kWorldExtent),
                       numberWithin(args[3], "z", -kWorldExtent, kWorldExtent)};
    // Without a yaw the object keeps its present rotation. A given yaw replaces the whole
    // rotation, so any pitch or roll is lost.
    glm::quat rotation = args.size() == 5 ? engine::yawRotation(engine::parseFinite<float>(args[4], "yaw"))
                                          : object->transform().rotation();
    // An object with a rigid body is moved through that body, and the transform is not written
    // here; the steps below are for objects without one.
    if (auto* body = object->getComponent<engine::RigidBody>()) {
        body->teleport(position, rotation);
        return {};
    }
    object->transform().setPosition(position);
    object->transform().setRotation(rotation);
    // Comes after the transform is set, because the physics world is given only the object and has
    // to find the new pose there. A game without a physics world skips this step.
    if (auto* physics = engine.find<engine::PhysicsWorld>()) physics->refreshStaticPoses(*object);
    return {};
}

}  // namespace

void addVehicleCommands(Console& console, engine::Engine& engine) {
    console.add("drive", "drive THROTTLE STEER BRAKE",
                [&engine](const TextArgs& args, const ConsoleOutput&) { return drive(engine, args); });
    console.add("teleport", "teleport PATH x y z [yaw]",
                [&engine](const TextArgs& args, const ConsoleOutput&) { return teleport(engine, args); });
}

}  // namespace app
