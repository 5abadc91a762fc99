#pragma once

#include <optional>
#include <string>

#include "platform/scenery/RoadPiece.h"
#include "scenes/content/LevelData.h"

/// What each piece of a stunt route lays, in one place for the level's builder and its checks.
namespace track_road {

/// The trigger a piece puts across the road where it starts: its tag and its length along the road.
struct Volume {
    std::string tag;
    float length = 0.0f;
};

/// The kit's road piece that `piece` lays after its start; none for a piece that lays no road.
std::optional<engine::RoadPiece> roadOf(const TrackPiece& piece, const LevelData& level);
/// The trigger `piece` puts where it starts; none for a piece of road alone.
std::optional<Volume> volumeOf(const TrackPiece& piece);
/// Where the route starts: the start marker, up on the deck.
engine::RoadEnd startOf(const LevelData& level);

}  // namespace track_road
