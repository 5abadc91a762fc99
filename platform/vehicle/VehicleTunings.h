#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/vehicle/VehicleBars.h"
#include "platform/vehicle/VehicleSettings.h"

namespace engine {

/// The kit's named vehicle tunings, as content files refer to them:
/// - "hatchback": light and front-driven, the tightest turning circle, 175 km/h;
/// - "muscle": heavy, rear-driven and quick, 230 km/h, long to stop;
/// - "suv": tall and four-wheel driven, 165 km/h, the longest to stop and the widest to turn;
/// - "sports": the fastest (260 km/h), grippy, the shortest to stop;
/// - "buggy": light, four-wheel driven, long-travel suspension for rough landings, the slowest (150 km/h).
/// Every one of them drives a radius-6 loop entered at 70 km/h and lands a 20 m drop. The settings live in
/// one table, a column per tuning, so they can be compared side by side.
class VehicleTunings {
public:
    static std::vector<std::string> names();
    /// Throws std::invalid_argument naming the known tunings when `name` is not one of them.
    static VehicleSettings byName(std::string_view name);
    /// The garage's bars for a vehicle, each against the best of the kit's tunings.
    static VehicleBars bars(const VehicleSettings& settings);
};

}  // namespace engine
