#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "scenes/content/LevelData.h"

/// A jump or loop built for a speed, where the road reaches it.
struct SpeedElement {
    std::string what;  ///< the piece: "kicker" (a jump) or "loop"
    glm::vec2 at{0.0f};
    float kmh = 0.0f;
};

/// On each level object: the level's start and route from its file, for the bot and the prover.
class LevelRoute : public engine::Component {
public:
    LevelRoute(LevelKind levelKind, GroundPose levelStart, std::vector<Waypoint> levelRoute, int limitSeconds)
        : kind(levelKind), start(levelStart), route(std::move(levelRoute)), limit(limitSeconds) {}

    LevelKind kind;
    GroundPose start;
    std::vector<Waypoint> route;
    int limit;  ///< the time limit, seconds
    std::vector<SpeedElement> elements;  ///< in the order the route reaches them
};
