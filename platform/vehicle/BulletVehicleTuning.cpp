/*
 * Copies the vehicle settings into Bullet's tuning fields, converting the two that use other
 * units.
 */
#include "platform/vehicle/BulletVehicleTuning.h"

namespace engine {

btRaycastVehicle::btVehicleTuning bulletVehicleTuning(const VehicleSettings& settings, float gravity) {
    btRaycastVehicle::btVehicleTuning tuning;
    tuning.m_suspensionStiffness = settings.suspensionStiffness;
    tuning.m_suspensionCompression = settings.compressionDamping;
    tuning.m_suspensionDamping = settings.reboundDamping;
    // Bullet wants centimetres: a travel of 0.3 becomes 30.
    tuning.m_maxSuspensionTravelCm = settings.suspensionTravel * 100.0f;
    tuning.m_frictionSlip = settings.tyreGrip;
    // The limit is a multiple of the car's weight, so gravity is passed as a positive magnitude: 6
    // * 1000 kg * 9.81 gives 58860 N.
    tuning.m_maxSuspensionForce = settings.maxSuspensionForceG * settings.massKg * gravity;
    return tuning;
}

}  // namespace engine
