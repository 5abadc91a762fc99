#include "app/commands/VehicleCommands.h"

#include "platform/core/SceneObject.h"
#include "platform/core/TextFormat.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/vehicle/DrivingControls.h"

namespace app {

namespace {

using engine::TextArgs;

float numberWithin(engine::Engine& engine, const std::string& text, const char* what, float low, float high) {
    auto value = engine::parseTextArg<float>(text, engine);
    if (!(value >= low && value <= high))
        throw CommandError(std::string(what) + " must be within " + engine::formatShortest(low) + ".." +
                           engine::formatShortest(high) + ", got " + text);
    return value;
}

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
    float throttle = numberWithin(engine, args[0], "throttle", 0.0f, 1.0f);
    float steer = numberWithin(engine, args[1], "steer", -1.0f, 1.0f);
    float brake = numberWithin(engine, args[2], "brake", 0.0f, 1.0f);
    drivingControls(engine).setOverride(throttle, steer, brake);
    return {};
}

CommandResult teleport(engine::Engine& engine, const TextArgs& args) {
    if (args.size() != 4 && args.size() != 5) throw CommandError("usage: teleport PATH x y z [yaw]");
    engine::SceneObject* object = engine.scenes().findPath(args[0]);
    if (!object) throw CommandError("no object at '" + args[0] + "'");
    glm::vec3 position{engine::parseTextArg<float>(args[1], engine),
                       engine::parseTextArg<float>(args[2], engine),
                       engine::parseTextArg<float>(args[3], engine)};
    glm::quat rotation = args.size() == 5 ? engine::yawRotation(engine::parseTextArg<float>(args[4], engine))
                                          : object->transform().rotation();
    if (auto* body = object->getComponent<engine::RigidBody>()) {
        body->teleport(position, rotation);
        return {};
    }
    object->transform().setPosition(position);
    object->transform().setRotation(rotation);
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
