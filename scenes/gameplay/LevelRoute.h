#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "scenes/content/LevelData.h"

/// On each level object: the level's start and route from its file, for the bot and the prover.
class LevelRoute : public engine::Component {
public:
    LevelRoute(LevelKind levelKind, GroundPose levelStart, std::vector<Waypoint> levelRoute, int limitSeconds)
        : kind(levelKind), start(levelStart), route(std::move(levelRoute)), limit(limitSeconds) {}

    LevelKind kind;
    GroundPose start;
    std::vector<Waypoint> route;
    int limit;  ///< the time limit, seconds
};
