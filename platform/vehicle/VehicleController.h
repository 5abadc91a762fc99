#pragma once

#include <string>

#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/vehicle/EngineSound.h"
#include "platform/vehicle/Gearbox.h"
#include "platform/vehicle/Powertrain.h"
#include "platform/vehicle/VehicleSettings.h"

class btRaycastVehicle;
class btRigidBody;

namespace engine {

class RigidBody;
class VehicleRaycaster;

/// Drives one vehicle over Bullet's ray-cast vehicle; needs a RigidBody on the same object (see
/// assembleVehicle). The inputs are read every fixed step:
/// - `throttleInput` 0..1 and `brakeInput` 0..1 are the pedals. With the automatic gearbox the brake that
///   brings the vehicle to a stop keeps it standing; pressed afresh at a standstill it engages reverse. In
///   reverse the brake pedal drives backwards (up to `reverseTopSpeedKmh`) and the gas pedal brakes, until
///   the gas held at a standstill engages first gear again.
/// - Off the throttle in gear the engine brakes; rolling resistance and air drag act all the time.
/// - `steerInput` -1 (full left) .. 1 (full right); the lock shrinks with speed.
/// - `handbrakeInput` 0..1 locks the handbrake wheels and lets them slide.
/// Gearbox: the automatic one when KitSettings::automaticGear is on and `semiAutomatic` is off; the
/// semi-automatic one (gearUp/gearDown) when the kit's flag is off and `semiAutomatic` is on. The two mixed
/// pairs keep the automatic gearbox, so a vehicle can never be left without one that shifts.
class VehicleController : public Component {
public:
    explicit VehicleController(VehicleSettings settings);
    ~VehicleController() override;

    float throttleInput = 0.0f;
    float brakeInput = 0.0f;
    float handbrakeInput = 0.0f;
    float steerInput = 0.0f;
    bool semiAutomatic = false;
    /// Objects placed on the wheels every frame, in the order of the settings' wheels (may hold nones).
    std::vector<ObjectRef> wheelVisuals;

    /// With the engine off the wheels get no drive and no engine braking, and the engine note stops.
    /// Bound as "startEngine", "stopEngine" and "toggleEngine".
    void startEngine() { engineRunning_ = true; }
    void stopEngine() { engineRunning_ = false; }
    void toggleEngine() { engineRunning_ = !engineRunning_; }
    bool engineRunning() const { return engineRunning_; }
    /// The solid colliders that make up the body: each enters a trigger volume on its own.
    int colliderCount() const;

    /// Semi-automatic gearbox: one gear up / down (... 2, 1, N, R). Ignored by the automatic one.
    void gearUp();
    void gearDown();

    int currentGear() const { return gearbox_.gear(); }
    /// The gear as a driver reads it: "R", "N", "1", "2"...
    std::string gearName() const;
    float rpm() const { return rpm_; }
    /// Speed along the ground the wheels stand on (what a speedometer shows), km/h and mph.
    float speedKmh() const;
    float speedMph() const;
    /// Along the vehicle's forward axis, m/s; negative when rolling backwards.
    float forwardSpeed() const;
    /// The steered wheels' angle now, degrees, positive to the right.
    float steerDegrees() const { return steerDegrees_; }
    bool automaticGearbox() const;
    int wheelsOnGround() const;
    const VehicleSettings& settings() const { return settings_; }

    void FixedUpdate() override;
    void Update() override;
    void OnDisable() override;
    /// `speed=` in the kit's speed unit with one decimal, `gear=` R, N or the gear number, `engine=` on or
    /// off, `colliders=` the solid colliders of the body.
    void inspect(InspectFields& out) const override;

private:
    RigidBody* liveBody() const;
    void attach(RigidBody& body);
    void dropGyroscopicTorque(btRigidBody& chassis) const;
    void detach();
    void drive(RigidBody& body, float dt, float groundKmh);
    void steer(float dt, float groundKmh);
    void stiffenSprings();
    void levelInAir(RigidBody& body, float dt);
    void placeWheelVisuals();

    static constexpr float kLevellingDelaySeconds = 0.2f;

    VehicleSettings settings_;
    float airborneSeconds_ = 0.0f;
    Powertrain powertrain_;
    Gearbox gearbox_;
    EngineSound sound_;
    std::unique_ptr<VehicleRaycaster> raycaster_;
    std::unique_ptr<btRaycastVehicle> vehicle_;
    bool attached_ = false;
    bool engineRunning_ = true;
    float rpm_;
    float steerDegrees_ = 0.0f;
    std::vector<float> brakeShares_;  // of the brake force, per wheel
    int handbrakeWheels_ = 0;
    std::vector<float> wheelSpin_;  // radians, for the visuals
};

}  // namespace engine
