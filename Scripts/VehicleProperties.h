#pragma once

/// How far each of a garage vehicle's three bars grows, 0..1.
struct VehicleProperties {
    float speed = 0.0f;
    float handling = 0.0f;
    float BRAKE = 0.0f;
};
