#pragma once

#include <optional>
#include <string_view>

#include <glm/vec3.hpp>

namespace engine {

/// Where a road piece ends and the next one starts: a point on the centre line at road level, the
/// heading there (degrees about +Y, as yawRotation takes it; 0 drives along -Z) and how far along the
/// road it lies (markings run on from piece to piece).
struct RoadEnd {
    glm::vec3 position{0.0f};
    float yawDegrees = 0.0f;
    float distance = 0.0f;
};

enum class RoadPieceKind {
    Straight,  ///< flat, `length`
    Curve,     ///< flat arc of `radius` (centre line) turning `angleDegrees`, positive to the left
    Ramp,      ///< a hill: climbs `rise` metres over `length` (negative descends), flat at both ends
    Kicker,    ///< jump take-off: climbs `rise` over `length`, steepening to the lip
    Gap,       ///< nothing: the air between a kicker and its landing, `length` long, level
    Landing,   ///< descends `rise` over `length`, steep at the top and flat at the bottom
    Loop,      ///< the kit's corkscrew loop (StuntLoop: radius 6 m, about 70 km/h); leaves 8 m to the right
};

/// One piece of road, placed by a few numbers; a level file lists them and each starts where the last
/// one ended. Road pieces are asphalt with markings (ramps, kickers and landings with chevrons) and
/// collide exactly as they look; they are tagged "road".
struct RoadPiece {
    RoadPieceKind kind = RoadPieceKind::Straight;
    float length = 20.0f;       ///< metres along
    float width = 8.0f;         ///< metres across the driving surface
    float radius = 20.0f;       ///< curve only: of the centre line
    float angleDegrees = 90.0f; ///< curve only
    float rise = 2.0f;          ///< ramp, kicker, landing: metres of height
    bool kerbs = false;         ///< red and white kerbs along both edges
    bool barriers = false;      ///< concrete barriers along both edges, beyond any kerbs
};

/// "straight", "curve", "ramp", "kicker", "gap", "landing", "loop"; none for any other text.
std::optional<RoadPieceKind> roadPieceKindByName(std::string_view name);

/// Where `piece` ends when it starts at `start`.
RoadEnd endOf(const RoadPiece& piece, const RoadEnd& start);

}  // namespace engine
