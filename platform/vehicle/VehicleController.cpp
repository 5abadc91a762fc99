#include "platform/vehicle/VehicleController.h"

#include <algorithm>
#include <cmath>

#include <btBulletDynamicsCommon.h>
#include <glm/gtc/constants.hpp>

#include "platform/core/Engine.h"
#include "platform/core/TextFormat.h"
#include "platform/core/Time.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/vehicle/BulletVehicleTuning.h"
#include "platform/vehicle/KitSettings.h"
#include "platform/vehicle/VehicleRaycaster.h"

namespace engine {

namespace {

constexpr float kMphPerKmh = 0.621371f;
constexpr float kGravity = 9.81f;
constexpr float kFrontBrakeShare = 0.6f;
constexpr float kHandbrakeGripLoss = 0.5f;  // share of grip the handbrake wheels lose at full pull
constexpr float kRevRate = 9000.0f;         // rpm per second the needle and the sound can swing
constexpr float kBumpStopStart = 0.4f;      // share of the travel where the springs begin to stiffen
constexpr float kReboundSpeed = 0.5f;       // m/s of suspension extension above which bump stops let go
constexpr float kCreepSpeed = 1.0f;         // m/s below which engine braking fades out

float moveTowards(float value, float target, float step) {
    return value < target ? std::min(value + step, target) : std::max(value - step, target);
}

}  // namespace

VehicleController::VehicleController(VehicleSettings settings)
    : settings_(std::move(settings)),
      powertrain_(settings_),
      gearbox_(settings_),
      rpm_(settings_.idleRpm),
      wheelSpin_(settings_.wheels.size(), 0.0f) {
    bind("startEngine", &VehicleController::startEngine);
    bind("stopEngine", &VehicleController::stopEngine);
    bind("toggleEngine", &VehicleController::toggleEngine);
    // With two axles the steered one takes the larger share of the braking, as on a road car.
    int steered = 0;
    for (const WheelSettings& w : settings_.wheels) {
        steered += w.steered ? 1 : 0;
        handbrakeWheels_ += w.handbrake ? 1 : 0;
    }
    int others = static_cast<int>(settings_.wheels.size()) - steered;
    for (const WheelSettings& w : settings_.wheels) {
        if (steered == 0 || others == 0)
            brakeShares_.push_back(1.0f / static_cast<float>(settings_.wheels.size()));
        else
            brakeShares_.push_back(w.steered ? kFrontBrakeShare / static_cast<float>(steered)
                                             : (1.0f - kFrontBrakeShare) / static_cast<float>(others));
    }
}

VehicleController::~VehicleController() = default;

float VehicleController::speedKmh() const {
    RigidBody* body = object().getComponent<RigidBody>();
    if (!body) return 0.0f;
    // Along the road, as the wheels turn: the springs' last push up or down is no speed.
    glm::vec3 v = body->linearVelocity(), up = transform().up();
    return glm::length(v - glm::dot(v, up) * up) * 3.6f;
}

float VehicleController::speedMph() const {
    return speedKmh() * kMphPerKmh;
}

float VehicleController::forwardSpeed() const {
    RigidBody* body = object().getComponent<RigidBody>();
    return body ? glm::dot(body->linearVelocity(), transform().forward()) : 0.0f;
}

bool VehicleController::automaticGearbox() const {
    bool kitAutomatic = KitSettings::of(engine()).automaticGear;
    return !(semiAutomatic && !kitAutomatic);
}

int VehicleController::wheelsOnGround() const {
    if (!vehicle_ || !attached_) return 0;
    int n = 0;
    for (int i = 0; i < vehicle_->getNumWheels(); ++i)
        if (vehicle_->getWheelInfo(i).m_raycastInfo.m_isInContact) ++n;
    return n;
}

void VehicleController::gearUp() {
    if (!automaticGearbox()) gearbox_.shiftUp();
}

void VehicleController::gearDown() {
    if (!automaticGearbox()) gearbox_.shiftDown();
}

RigidBody* VehicleController::liveBody() const {
    RigidBody* body = object().getComponent<RigidBody>();
    // A kinematic body is being placed by hand: the wheels let go until it is dynamic again.
    return body && body->inWorld() && !body->isKinematic() ? body : nullptr;
}

void VehicleController::attach(RigidBody& body) {
    PhysicsWorld& world = engine().get<PhysicsWorld>();
    btRigidBody& chassis = body.bulletBody();
    if (!vehicle_) {
        btRaycastVehicle::btVehicleTuning tuning = bulletVehicleTuning(settings_, kGravity);
        raycaster_ = std::make_unique<VehicleRaycaster>(world.bulletWorld(), chassis);
        vehicle_ = std::make_unique<btRaycastVehicle>(tuning, &chassis, raycaster_.get());
        vehicle_->setCoordinateSystem(0, 1, 2);
        for (const WheelSettings& w : settings_.wheels) {
            // Bullet measures the mountings from the centre of mass.
            glm::vec3 mount =
                w.position + glm::vec3(0, settings_.suspensionRestLength, 0) - body.centerOfMass();
            btWheelInfo& info =
                vehicle_->addWheel(bullet::toBt(mount), btVector3(0, -1, 0), btVector3(1, 0, 0),
                                   settings_.suspensionRestLength, settings_.wheelRadius, tuning, w.steered);
            info.m_rollInfluence = settings_.rollInfluence;
        }
    }
    dropGyroscopicTorque(chassis);
    vehicle_->resetSuspension();
    world.addAction(*vehicle_);
    attached_ = true;
}

void VehicleController::dropGyroscopicTorque(btRigidBody& chassis) const {
    // A corkscrew loop turns the body about an axis a few degrees off its pitch axis. Keeping a long body
    // turning like that takes a yaw torque that grows with the square of the speed, and the tyres cannot
    // give it: fast cars came out of loops heading along the loop, not along its exit. Without the
    // gyroscopic term the body keeps the turn it is given; at driving speeds nothing else notices.
    chassis.setFlags(chassis.getFlags() & ~BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY);
}

void VehicleController::detach() {
    if (!attached_) return;
    if (auto* world = engine().find<PhysicsWorld>()) world->removeAction(*vehicle_);
    attached_ = false;
}

void VehicleController::OnDisable() {
    detach();
    sound_.silence();
}

void VehicleController::FixedUpdate() {
    RigidBody* body = liveBody();
    if (!body) {
        detach();
        return;
    }
    if (!attached_) attach(*body);
    float dt = static_cast<float>(Time::kFixedStep);
    // Nothing changes the body's speed until the step: both read the one measure.
    float groundKmh = speedKmh();
    drive(*body, dt, groundKmh);
    steer(dt, groundKmh);
    stiffenSprings();
    airborneSeconds_ = wheelsOnGround() == 0 ? airborneSeconds_ + dt : 0.0f;
    // A loop's top or a crest lifts the wheels for a moment while the body must keep turning with the
    // road: only a flight is levelled.
    if (airborneSeconds_ > kLevellingDelaySeconds) levelInAir(*body, dt);
}

void VehicleController::levelInAir(RigidBody& body, float dt) {
    glm::vec3 spin = body.angularVelocity();
    glm::vec3 up = transform().up();
    glm::vec3 yaw = up * glm::dot(spin, up);
    float keep = std::exp(-settings_.airLevelling * dt);
    body.setAngularVelocity(yaw + (spin - yaw) * keep);
}

void VehicleController::stiffenSprings() {
    for (int i = 0; i < vehicle_->getNumWheels(); ++i) {
        btWheelInfo& wheel = vehicle_->getWheelInfo(i);
        float compressed = wheel.m_raycastInfo.m_isInContact
                               ? (settings_.suspensionRestLength - wheel.m_raycastInfo.m_suspensionLength) /
                                     settings_.suspensionTravel
                               : 0.0f;
        // A bump stop soaks up a hard landing rather than handing it back: it lets go while the wheel drops
        // away.
        bool rebounding = wheel.m_suspensionRelativeVelocity > kReboundSpeed;
        float intoStop =
            rebounding ? 0.0f
                       : std::clamp((compressed - kBumpStopStart) / (1.0f - kBumpStopStart), 0.0f, 1.0f);
        wheel.m_suspensionStiffness =
            settings_.suspensionStiffness * (1.0f + settings_.bumpStopStiffening * intoStop * intoStop);
    }
}

void VehicleController::drive(RigidBody& body, float dt, float groundKmh) {
    float speed = forwardSpeed();
    float throttle = std::clamp(throttleInput, 0.0f, 1.0f);
    float brake = std::clamp(brakeInput, 0.0f, 1.0f);
    float handbrake = std::clamp(handbrakeInput, 0.0f, 1.0f);
    bool automatic = automaticGearbox();
    float groundSpeed = groundKmh / 3.6f;
    if (automatic)
        gearbox_.automatic(powertrain_.engineRpm(currentGear(), speed), speed, groundSpeed, throttle, brake);
    gearbox_.advance(dt);
    if (automatic && currentGear() < 0) std::swap(throttle, brake);

    int gear = currentGear();
    bool coupled = engineRunning_ && gear != 0 && !gearbox_.shifting();
    float engineRpm = powertrain_.engineRpm(gear, speed);
    float freeRpm = powertrain_.idleRpm() + throttle * (powertrain_.maxRpm() - powertrain_.idleRpm());
    float targetRpm = !engineRunning_ ? 0.0f : gear == 0 ? freeRpm : engineRpm;
    rpm_ = moveTowards(rpm_, std::min(targetRpm, powertrain_.maxRpm()), kRevRate * dt);

    float force = coupled ? powertrain_.driveForce(gear, engineRpm, throttle) : 0.0f;
    bool pushingOn = force * speed > 0.0f;
    float limitKmh = gear < 0 ? settings_.reverseTopSpeedKmh : settings_.topSpeedKmh;
    if ((pushingOn && groundKmh >= limitKmh) || brake > 0.05f) force = 0.0f;

    int driving = 0;
    for (const WheelSettings& w : settings_.wheels)
        if (w.driven && !(w.handbrake && handbrake > 0.0f)) ++driving;
    float rolling = settings_.rollingResistance * settings_.massKg * kGravity /
                    static_cast<float>(std::max<std::size_t>(settings_.wheels.size(), 1));
    for (std::size_t i = 0; i < settings_.wheels.size(); ++i) {
        const WheelSettings& w = settings_.wheels[i];
        int index = static_cast<int>(i);
        bool drives = w.driven && !(w.handbrake && handbrake > 0.0f);
        float wheelForce = drives ? force / static_cast<float>(driving) : 0.0f;
        float brakeForce =
            brake * settings_.brakeForceN * brakeShares_[i] + (wheelForce == 0.0f ? rolling : 0.0f);
        if (w.handbrake)
            brakeForce += handbrake * settings_.handbrakeForceN / static_cast<float>(handbrakeWheels_);
        // Bullet brakes only wheels without drive, and takes the brake as the most impulse one step may use.
        vehicle_->applyEngineForce(wheelForce, index);
        vehicle_->setBrake(wheelForce == 0.0f ? brakeForce * dt : 0.0f, index);
        vehicle_->getWheelInfo(index).m_frictionSlip =
            settings_.tyreGrip * (w.handbrake ? 1.0f - kHandbrakeGripLoss * handbrake : 1.0f);
    }

    // Off the throttle in gear, the engine's own friction holds the car back through the wheels.
    float engineBraking = coupled && throttle < 0.05f ? powertrain_.engineBrakeForce(gear, engineRpm) : 0.0f;
    float fade = std::clamp(std::abs(speed) / kCreepSpeed, 0.0f, 1.0f);  // no shudder at a standstill
    glm::vec3 velocity = body.linearVelocity();
    glm::vec3 drag = -settings_.dragCoefficient * glm::length(velocity) * velocity -
                     transform().forward() * (speed > 0.0f ? 1.0f : -1.0f) * engineBraking * fade;
    glm::vec3 downforce = -transform().up() * settings_.downforceCoefficient * speed * speed;
    body.addForce(drag + downforce);
}

void VehicleController::steer(float dt, float groundKmh) {
    float share = std::clamp(groundKmh / settings_.highSpeedKmh, 0.0f, 1.0f);
    float lock = settings_.maxSteerDegrees * (1.0f + share * (settings_.highSpeedSteerFactor - 1.0f));
    float target = std::clamp(steerInput, -1.0f, 1.0f) * lock;
    steerDegrees_ = moveTowards(steerDegrees_, target, settings_.steerDegreesPerSecond * dt);
    // Bullet steers left for positive angles.
    for (std::size_t i = 0; i < settings_.wheels.size(); ++i)
        if (settings_.wheels[i].steered)
            vehicle_->setSteeringValue(-glm::radians(steerDegrees_), static_cast<int>(i));
}

void VehicleController::Update() {
    float revs = (rpm_ - powertrain_.idleRpm()) / (powertrain_.maxRpm() - powertrain_.idleRpm());
    sound_.update(object(), engineRunning_, revs);
    if (attached_) placeWheelVisuals();
}

void VehicleController::placeWheelVisuals() {
    float dt = static_cast<float>(engine().time().deltaTime());
    float speed = forwardSpeed();
    glm::quat body = transform().rotation();
    // Cylinders stand along Y; wheels roll about X.
    glm::quat upright = glm::angleAxis(glm::half_pi<float>(), glm::vec3(0, 0, 1));
    for (std::size_t i = 0; i < settings_.wheels.size() && i < wheelVisuals.size(); ++i) {
        SceneObject* visual = wheelVisuals[i].get();
        if (!visual) continue;
        int index = static_cast<int>(i);
        // Where the last step left the wheel; Bullet's own wheel transform update would forget the contacts.
        const btWheelInfo::RaycastInfo& ray = vehicle_->getWheelInfo(index).m_raycastInfo;
        glm::vec3 centre = bullet::toGlm(ray.m_hardPointWS + ray.m_wheelDirectionWS * ray.m_suspensionLength);
        wheelSpin_[i] = std::fmod(wheelSpin_[i] - speed / settings_.wheelRadius * dt, glm::two_pi<float>());
        float yaw = settings_.wheels[i].steered ? -steerDegrees_ : 0.0f;
        visual->transform().setPosition(centre);
        visual->transform().setRotation(body * yawRotation(yaw) *
                                        glm::angleAxis(wheelSpin_[i], glm::vec3(1, 0, 0)) * upright);
    }
}

int VehicleController::colliderCount() const {
    int solid = 0;
    for (const Collider* c : object().getComponentsInChildren<Collider>())
        if (!c->isTrigger) ++solid;
    return solid;
}

std::string VehicleController::gearName() const {
    int gear = currentGear();
    return gear < 0 ? "R" : gear == 0 ? "N" : std::to_string(gear);
}

void VehicleController::inspect(InspectFields& out) const {
    bool mph = KitSettings::of(engine()).speedUnit == SpeedUnit::Mph;
    out.emplace_back("speed", fixedDecimals(mph ? speedMph() : speedKmh(), 1));
    out.emplace_back("gear", gearName());
    out.emplace_back("engine", engineRunning_ ? "on" : "off");
    out.emplace_back("colliders", std::to_string(colliderCount()));
}

}  // namespace engine
