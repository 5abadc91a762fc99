#pragma once

// Stored in the preference store and compared as numbers: the values never change.
enum class eSteerControlType : int {
    SteeringWheel = 1,
    SteeringButton = 2,
    SteeringTilt = 3,
};
