#pragma once

namespace engine {

class Engine;

enum class SpeedUnit { Kmh = 0, Mph = 1 };

/// The vehicle kit's shared settings, one set per engine. The game writes them; the kit's controls and
/// vehicle controllers read them every frame.
struct KitSettings {
    bool useSteeringWheel = false;  ///< steer with the on-screen wheel
    bool useTilt = false;           ///< steer by tilting the device
    bool automaticGear = true;      ///< with a vehicle's `semiAutomatic` off: the automatic gearbox
    float tiltSensitivity =
        0.5f;  ///< the settings slider's 0..1 (see TiltSteering); 0 is the least sensitive
    SpeedUnit speedUnit = SpeedUnit::Kmh;
    float buttonSensitivity =
        3.0f;  ///< steering buttons: how fast steering grows towards full lock, per second
    float buttonGravity =
        3.0f;  ///< steering buttons: how fast it returns to straight once released, per second

    /// This engine's settings, created with the defaults on first use.
    static KitSettings& of(Engine& engine);
};

}  // namespace engine
