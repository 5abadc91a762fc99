// One vehicle driving circles on a level-sized static world with a hundred trigger volumes, stepped at
// 120 Hz through PhysicsWorld (a whole engine frame: the controller's FixedUpdate, the step, the write-
// back and the trigger bookkeeping) and through bare Bullet holding the same shapes: the same ground,
// ramps and loop triangles, the same five-box chassis on Bullet's ray-cast vehicle, and the same hundred
// volumes as no-response objects with the same broadphase filtering (they never pair with static
// geometry). BM_StepRatio runs both in turn and reports their ratio; the bare variants without volumes
// and with volumes that do test the ground show what the volumes and the filtering cost.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "bench/common/InTurn.h"

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CollisionGroups.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/MeshGenerator.h"
#include "platform/vehicle/BulletVehicleTuning.h"
#include "platform/vehicle/VehicleAssembly.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleTunings.h"

namespace {

constexpr double kStep = 1.0 / 120.0;
constexpr float kGroundSize = 400.0f;
constexpr int kGroundCells = 40;  // 2 × 40 × 40 = 3200 triangles
constexpr int kVolumes = 100;
// Speed at which cruiseThrottle reaches zero; both worlds use it, so their cars do comparable
// work.
constexpr float kCruiseKmh = 60.0f;
constexpr float kSteer = 0.3f;

// Three indices make one triangle, each an index into points.
struct Triangles {
    std::vector<glm::vec3> points;
    std::vector<std::uint32_t> indices;
};

/// The ground: a gently rolling grid, so its tree is a real one.
Triangles ground() {
    Triangles t;
    float cell = kGroundSize / kGroundCells;
    // Inclusive bounds, as 40 cells a side need 41 points: 1681 points in all, 10 m apart, from
    // -200 to 200 on both axes.
    for (int z = 0; z <= kGroundCells; ++z)
        for (int x = 0; x <= kGroundCells; ++x) {
            float px = -kGroundSize * 0.5f + x * cell, pz = -kGroundSize * 0.5f + z * cell;
            t.points.push_back({px, 0.05f * std::sin(px * 0.1f) * std::cos(pz * 0.1f), pz});
        }
    // Points are stored row by row along x, so at(0, 1) is 41, the first point of the second row.
    auto at = [](int x, int z) { return static_cast<std::uint32_t>(z * (kGroundCells + 1) + x); };
    // Two triangles a cell, sharing the diagonal from (x, z + 1) to (x + 1, z) and wound alike so
    // that both face up.
    for (int z = 0; z < kGroundCells; ++z)
        for (int x = 0; x < kGroundCells; ++x)
            t.indices.insert(t.indices.end(), {at(x, z), at(x, z + 1), at(x + 1, z), at(x + 1, z),
                                               at(x, z + 1), at(x + 1, z + 1)});
    return t;
}

// Keeps only what collision needs from a generated mesh, the positions and the indices.
Triangles fromDesc(const engine::MeshDesc& desc) {
    engine::MeshData data = engine::generateMesh(desc);
    Triangles t;
    for (const auto& v : data.vertices) t.points.push_back(v.position);
    t.indices = std::move(data.indices);
    return t;
}

// The mesh's points are relative to `at`; each world applies the offset as the object's position,
// not to the points.
struct Placed {
    Triangles mesh;
    glm::vec3 at;
};

/// Ground, eight ramps around the edges and a loop: the static level.
std::vector<Placed> level() {
    std::vector<Placed> out{{ground(), {0, 0, 0}}};
    // The ramps stand 45 degrees apart on a circle of 150 m radius: ramp 2 is at about (0, 0,
    // 150). None is rotated.
    for (int i = 0; i < 8; ++i) {
        float a = 6.2832f * i / 8.0f;
        out.push_back(
            {fromDesc({engine::MeshShape::Ramp, {8, 2.5f, 14}}), {150 * std::cos(a), 0, 150 * std::sin(a)}});
    }
    out.push_back(
        {fromDesc({engine::MeshShape::LoopSegment, {8, 0, 0}, 6.0f, 0.3f, 360.0f, 64}), {-120, 0, 60}});
    return out;
}

/// The volumes: a 10 × 10 grid of gates, 12 m apart, over the area the vehicle circles in.
glm::vec3 volumeAt(int i) {
    // The remainder picks the column along x and the quotient the row along z: volume 37 is at x =
    // 30, z = -18. The centre height of 1.5 is half the volume's height, so its bottom is at zero.
    return {-54.0f + 12.0f * (i % 10), 1.5f, -54.0f + 12.0f * (i / 10)};
}
const glm::vec3 kVolumeSize{6.0f, 3.0f, 1.0f};

// Full throttle up to 50 km/h, fading to none at 60: at 55 km/h it gives 0.5. This holds a steady
// speed without braking.
float cruiseThrottle(float kmh) {
    return std::clamp((kCruiseKmh - kmh) / 10.0f, 0.0f, 1.0f);
}

/// The world as the game builds it.
class EngineWorld {
public:
    // The physics service goes in before the scene loads, as build() creates colliders. step()
    // uses car_ unchecked, so build() must have run by the end of this constructor.
    EngineWorld() {
        engine_.services().add(std::make_unique<engine::PhysicsWorld>());
        engine_.scenes().registerScene(0, "Bench", [this](engine::Scene& s) { build(s); });
        engine_.loadSceneNow(0);
    }
    // The inputs are set before the frame that consumes them, and the frame lasts one 120 Hz step,
    // to match the single step BareWorld takes per call.
    void step() {
        car_->throttleInput = cruiseThrottle(car_->speedKmh());
        car_->steerInput = kSteer;
        engine_.runFrame(kStep);
    }
    std::size_t overlaps() const { return engine_.get<engine::PhysicsWorld>().overlapCount(); }
    float kmh() const { return car_->speedKmh(); }

private:
    void build(engine::Scene& s) {
        int n = 0;
        for (auto& piece : level()) {
            engine::SceneObject& o = s.createObject("Static" + std::to_string(n++));
            o.transform().setLocalPosition(piece.at);
            o.addComponent<engine::MeshCollider>(piece.mesh.points, piece.mesh.indices);
        }
        for (int i = 0; i < kVolumes; ++i) {
            engine::SceneObject& o = s.createObject("Volume" + std::to_string(i));
            o.transform().setLocalPosition(volumeAt(i));
            o.addComponent<engine::BoxCollider>(kVolumeSize).isTrigger = true;
        }
        engine::SceneObject& vehicle = s.createObject("Vehicle");
        vehicle.transform().setLocalPosition({0, 0.5f, 0});
        // Only borrowed: the vehicle belongs to the scene, so the pointer holds only while that
        // scene stays loaded.
        car_ = &engine::assembleVehicle(vehicle, engine::VehicleTunings::byName("hatchback"));
    }

    // Declared before engine_, which is constructed with it and is destroyed first.
    engine::Log log_{engine::Log::Echo::None};
    engine::Engine engine_{log_};
    engine::VehicleController* car_ = nullptr;
};

/// The same shapes straight in Bullet, driven by constant forces.
class BareWorld {
public:
    // BM_BareBullet casts its argument 0, 1 or 2 to this enum, so the order of the values must
    // match the registered arguments.
    enum class Volumes { None, Filtered, TestingTheGround };

    explicit BareWorld(Volumes volumes) {
        world_.setGravity(btVector3(0, -9.81f, 0));
        // Bullet then refreshes the bounding boxes of active objects only, so the sleeping static
        // pieces cost nothing here on each step.
        world_.setForceUpdateAllAabbs(false);
        for (auto& piece : level()) addStatic(piece);
        if (volumes != Volumes::None)
            for (int i = 0; i < kVolumes; ++i) addVolume(volumeAt(i), volumes == Volumes::TestingTheGround);
        addVehicle();
    }
    // The members declared after world_ die before it, so the world must let go of the vehicle and
    // the objects first. The loop runs from the back because each removal shrinks the array it
    // indexes.
    ~BareWorld() {
        world_.removeAction(vehicle_.get());
        for (int i = world_.getNumCollisionObjects() - 1; i >= 0; --i)
            world_.removeCollisionObject(world_.getCollisionObjectArray()[i]);
    }
    // Bullet gives a signed speed, negative against the forward axis; the throttle needs only its
    // size.
    float kmh() const { return static_cast<float>(std::abs(vehicle_->getCurrentSpeedKmHour())); }
    void step() {
        float kmh = this->kmh();
        float force = 3000.0f * cruiseThrottle(kmh);
        // Bullet keeps the last force given to a wheel, so it is set again on each step, even when
        // it is zero. At 55 km/h each of the two wheels gets 1500.
        for (int w = 0; w < 2; ++w) vehicle_->applyEngineForce(force, w);
        for (int w = 0; w < 2; ++w) vehicle_->setSteeringValue(-0.2f, w);
        // With no substeps allowed, Bullet advances once by exactly the given time instead of
        // gathering it on its own clock.
        world_.stepSimulation(static_cast<btScalar>(kStep), 0);
    }

private:
    // Bullet's array points into the two vectors without copying them, and the shape points to the
    // array, so all four must live as long as the body using them.
    struct Mesh {
        std::vector<float> points;
        std::vector<int> indices;
        std::unique_ptr<btTriangleIndexVertexArray> array;
        std::unique_ptr<btBvhTriangleMeshShape> shape;
    };

    void addStatic(const Placed& piece) {
        auto mesh = std::make_unique<Mesh>();
        for (const glm::vec3& p : piece.mesh.points) mesh->points.insert(mesh->points.end(), {p.x, p.y, p.z});
        mesh->indices.assign(piece.mesh.indices.begin(), piece.mesh.indices.end());
        // Counts and strides are in Bullet's terms: the ground's 9600 indices are 3200 triangles,
        // and each stride spans three packed values.
        mesh->array = std::make_unique<btTriangleIndexVertexArray>(
            static_cast<int>(mesh->indices.size() / 3), mesh->indices.data(),
            3 * static_cast<int>(sizeof(int)), static_cast<int>(piece.mesh.points.size()),
            mesh->points.data(), 3 * static_cast<int>(sizeof(float)));
        mesh->shape = std::make_unique<btBvhTriangleMeshShape>(mesh->array.get(), true);
        // A rigid body, so that Bullet's own wheel ray caster takes it for ground.
        auto body = std::make_unique<btRigidBody>(0.0f, nullptr, mesh->shape.get());
        body->setWorldTransform(
            btTransform(btQuaternion::getIdentity(), btVector3(piece.at.x, piece.at.y, piece.at.z)));
        // Bullet's default filter pairs two objects only if each one's mask holds the other's
        // group, so the car has to be named here as well as the ground in the car's mask.
        world_.addRigidBody(body.get(), btBroadphaseProxy::DefaultFilter,
                            btBroadphaseProxy::DefaultFilter | engine::collision::kDynamic);
        // Moving the owning pointers does not move the objects, so the addresses handed to Bullet
        // stay valid.
        meshes_.push_back(std::move(mesh));
        objects_.push_back(std::move(body));
    }

    void addVolume(glm::vec3 at, bool testsGround) {
        auto object = std::make_unique<btCollisionObject>();
        // One shape serves all the volumes, since they differ only in position.
        object->setCollisionShape(&volumeShape_);
        object->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(at.x, at.y, at.z)));
        int mask = engine::collision::kDynamic;
        if (testsGround) {
            object->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE);
            mask |= btBroadphaseProxy::DefaultFilter;
        } else {
            // Static and asleep, the volume skips the per-step bounding box refresh. It can still
            // meet the car, as Bullet tests a pair when either side is active.
            object->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE |
                                      btCollisionObject::CF_STATIC_OBJECT);
            object->setActivationState(ISLAND_SLEEPING);
        }
        world_.addCollisionObject(object.get(), engine::collision::kTrigger, mask);
        objects_.push_back(std::move(object));
    }

    void addVehicle() {
        engine::VehicleSettings s = engine::VehicleTunings::byName("hatchback");
        for (const engine::ChassisBox& part : s.chassis) {
            boxes_.push_back(
                std::make_unique<btBoxShape>(btVector3(part.size.x, part.size.y, part.size.z) * 0.5f));
            // Bullet takes a body's origin as its centre of mass, so each box is shifted by the
            // negated centre of mass.
            btVector3 c(part.center.x - s.centerOfMass.x, part.center.y - s.centerOfMass.y,
                        part.center.z - s.centerOfMass.z);
            // The compound shape keeps only a raw pointer; boxes_ owns the box.
            chassisShape_.addChildShape(btTransform(btQuaternion::getIdentity(), c), boxes_.back().get());
        }
        btVector3 inertia;
        chassisShape_.calculateLocalInertia(s.massKg, inertia);
        auto chassis = std::make_unique<btRigidBody>(s.massKg, nullptr, &chassisShape_, inertia);
        // Raising the body by the centre of mass undoes the shift of the boxes. With a centre of
        // mass at 0.4, the body sits at 0.9 and a box centred at 0.6 lands at 1.1, which is 0.5 +
        // 0.6.
        chassis->setWorldTransform(
            btTransform(btQuaternion::getIdentity(), btVector3(0, 0.5f + s.centerOfMass.y, 0)));
        // A chassis that fell asleep would no longer be simulated, and the timings would drop with
        // it.
        chassis->setActivationState(DISABLE_DEACTIVATION);
        // The swept test starts when a step moves the chassis more than 0.15 m. At 60 km/h a step
        // covers about 0.14 m, so it comes in only from about 65 km/h.
        chassis->setCcdMotionThreshold(0.15f);
        chassis->setCcdSweptSphereRadius(0.15f);
        world_.addRigidBody(
            chassis.get(), engine::collision::kDynamic,
            btBroadphaseProxy::DefaultFilter | engine::collision::kDynamic | engine::collision::kTrigger);

        btRaycastVehicle::btVehicleTuning tuning = engine::bulletVehicleTuning(s, 9.81f);
        raycaster_ = std::make_unique<btDefaultVehicleRaycaster>(&world_);
        vehicle_ = std::make_unique<btRaycastVehicle>(tuning, chassis.get(), raycaster_.get());
        // Axis numbers for right, up and forward: x, y and z.
        vehicle_->setCoordinateSystem(0, 1, 2);
        for (const engine::WheelSettings& w : s.wheels) {
            // Bullet hangs the wheel below its mount, so the mount is raised by the rest length: a
            // wheel at height 0.3 with a rest length of 0.2 is mounted at 0.5, before the centre
            // of mass is taken off.
            btVector3 mount(w.position.x - s.centerOfMass.x,
                            w.position.y + s.suspensionRestLength - s.centerOfMass.y,
                            w.position.z - s.centerOfMass.z);
            vehicle_->addWheel(mount, btVector3(0, -1, 0), btVector3(1, 0, 0), s.suspensionRestLength,
                               s.wheelRadius, tuning, w.steered);
        }
        // As an action, the vehicle updates its suspension and wheel forces inside stepSimulation.
        world_.addAction(vehicle_.get());
        // Last, because the vehicle was built from chassis.get() and the local pointer is empty
        // after the move.
        objects_.push_back(std::move(chassis));
    }

    btDefaultCollisionConfiguration configuration_;
    btCollisionDispatcher dispatcher_{&configuration_};
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    // Holds pointers to the four objects above, so it must be declared after them and is destroyed
    // before them.
    btDiscreteDynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &configuration_};
    btBoxShape volumeShape_{btVector3(kVolumeSize.x, kVolumeSize.y, kVolumeSize.z) * 0.5f};
    btCompoundShape chassisShape_;
    std::vector<std::unique_ptr<btBoxShape>> boxes_;
    std::vector<std::unique_ptr<Mesh>> meshes_;
    std::vector<std::unique_ptr<btCollisionObject>> objects_;
    std::unique_ptr<btDefaultVehicleRaycaster> raycaster_;
    std::unique_ptr<btRaycastVehicle> vehicle_;
};

// Works for either world, as it needs only step().
template <class World>
void warmUp(World& world) {
    for (int i = 0; i < 600; ++i) world.step();  // five seconds: up to speed, circling
}

void BM_PhysicsWorldFrame(benchmark::State& state) {
    EngineWorld world;
    warmUp(world);
    std::size_t overlaps = 0;
    for (auto _ : state) {
        world.step();
        // Read inside the timed loop, so the cost of overlapCount() is part of the result.
        overlaps += world.overlaps();
    }
    state.counters["kmh"] = world.kmh();
    state.counters["overlaps_per_step"] =
        benchmark::Counter(static_cast<double>(overlaps), benchmark::Counter::kAvgIterations);
}

void BM_BareBullet(benchmark::State& state) {
    BareWorld world(static_cast<BareWorld::Volumes>(state.range(0)));
    warmUp(world);
    for (auto _ : state) world.step();
    state.counters["kmh"] = world.kmh();
}

// Both worlds stepped in turn, a second of game time each, so the ratio compares like with like.
void BM_StepRatio(benchmark::State& state) {
    EngineWorld ours;
    // Filtered volumes are the variant to set against the engine's triggers.
    BareWorld bare(BareWorld::Volumes::Filtered);
    warmUp(ours);
    warmUp(bare);
    benchturns::InTurn spent = benchturns::timeInTurn(
        state, [&] { for (int i = 0; i < 120; ++i) ours.step(); },
        [&] { for (int i = 0; i < 120; ++i) bare.step(); });
    // 10 iterations are 1200 steps a side, so 0.06 s spent on one side is 50 microseconds a step.
    double steps = static_cast<double>(state.iterations()) * 120.0;
    state.counters["physicsworld_us_per_step"] = spent.firstSeconds / steps * 1e6;
    state.counters["bare_bullet_us_per_step"] = spent.secondSeconds / steps * 1e6;
    state.counters["ratio"] = spent.ratio();
}

BENCHMARK(BM_PhysicsWorldFrame);
BENCHMARK(BM_BareBullet)->ArgName("volumes")->Arg(0)->Arg(1)->Arg(2);
BENCHMARK(BM_StepRatio)->Unit(benchmark::kMillisecond);

}  // namespace
