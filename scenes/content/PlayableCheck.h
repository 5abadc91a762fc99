#pragma once

#include "scenes/content/LevelData.h"

class JsonFields;

/// Whether a well-formed level can be played and loaded: props stand apart; a stunt route's road stays
/// inside the bounds, above its fall floor and within the road-length cap; and every trigger a player
/// must reach (scored and slow volumes, the finish, parking rings and the bay) lies where the road takes
/// the vehicle, apart from the start, so that no level scores, fails or ends under a vehicle that has
/// not moved.
struct PlayableCheck {
    /// Metres between the start marker and the nearest edge of anything that triggers.
    static constexpr float kStartClearance = 4.0f;
    /// At most this many props (or one mode's hurdles) stand within one square of this side, metres.
    static constexpr int kMostPerSquare = 8;
    static constexpr float kCrowdSquare = 2.0f;

    static void run(JsonFields& fields, const LevelData& level);
};
