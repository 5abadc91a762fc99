#pragma once

// Stored in the preference store and compared as numbers: the values never change.
enum class eSpeedoMeterUnitType : int {
    KMH = 1,
    MPH = 2,
};
