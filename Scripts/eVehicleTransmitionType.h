#pragma once

// Stored in the preference store and compared as numbers: the values never change.
enum class eVehicleTransmitionType : int {
    Automatic = 1,
    Manual = 2,
};
