#pragma once

#include <cstddef>

/// What one content file may hold at most. Beyond these a file is refused with the field named, so that
/// no level, however written, costs a load of minutes or gigabytes.
namespace content_limits {

/// Bytes of one file.
constexpr std::size_t kFileBytes = 16u << 20;
/// Bytes of one text field (names, tags, tunings).
constexpr std::size_t kTextBytes = 256;
/// Metres from the origin: no level's bounds, marker, prop or waypoint lies further.
constexpr double kFarMetres = 5000.0;
/// Levels in the index, vehicles in the list.
constexpr std::size_t kLevels = 200;
constexpr std::size_t kVehicles = 50;
/// Per level: pieces of a stunt route and the metres of road they lay; props and each mode's hurdles;
/// parking rings; the bot's waypoints.
constexpr std::size_t kTrackPieces = 500;
constexpr double kTrackMetres = 20000.0;
constexpr std::size_t kProps = 50000;
constexpr std::size_t kRings = 100;
constexpr std::size_t kWaypoints = 1000;

}  // namespace content_limits
