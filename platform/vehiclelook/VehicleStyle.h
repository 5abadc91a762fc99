#pragma once

#include <optional>
#include <string_view>

namespace engine {

/// What makes a vehicle type read as itself at a glance: the side profile as shares of its length
/// (0 the nose, 1 the tail) and height, and the extras it carries. Plain data, one row per type.
struct VehicleStyle {
    const char* name;
    float noseTop;       ///< nose height as a share of the way from the sill to the beltline
    float belt;          ///< beltline as a share of the way from the ground clearance to the roof
    float screenBase;    ///< where the windscreen starts
    float roofFront;     ///< where the roof starts
    float roofRear;      ///< where the roof ends
    float rearBase;      ///< where the rear window meets the body
    float tailTop;       ///< tail height as a share of the beltline's
    float roofWidth;     ///< roof half width as a share of the body's (the glass leans in)
    float roundness;     ///< of the body's cross-sections: 2 round .. 6 boxy
    bool glassCabin;     ///< false: an open tub with a roll cage (the buggy)
    bool spoiler;
    bool roofRails;
    bool mirrors;
};

/// "hatchback", "muscle", "suv", "sports", "buggy" (the tunings' names); none for anything else.
std::optional<VehicleStyle> vehicleStyleByName(std::string_view type);

}  // namespace engine
