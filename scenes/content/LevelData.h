#pragma once

#include <array>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

/// A place on the ground: x and z in metres, a heading in degrees about +Y (0 faces -Z, positive turns left).
struct GroundPose {
    glm::vec2 at{0.0f};
    float yaw = 0.0f;
};

/// One piece of a stunt route; the pieces snap end to end from the start marker. The road pieces are the
/// scenery kit's, by name: "straight" (`length`), "curve" (`radius`, `degrees`, positive turns left),
/// "ramp" (a hill: `rise` over `length`, negative descends), "kicker", "gap" and "landing" (a jump), and
/// "loop" (the kit's drivable loop, which leaves 8 m to the right). Two more are the level's own:
/// - "volume": a trigger across the road here, tagged `tag` ("check1/2/3", "slowmotion", "over"), with a
///   gate over the scored ones;
/// - "finish": the finish arch with its "finalcheck" volume, then `length` metres of run-out road.
/// A "kicker" or a "loop" may carry `kmh`, the speed it is built for: painted on the road before it, and
/// the middle of the window of approach speeds the prover holds it to.
struct TrackPiece {
    std::string piece;
    float length = 0.0f;
    float rise = 0.0f;
    float degrees = 0.0f;
    float radius = 0.0f;
    std::string tag;
    float kmh = 0.0f;  ///< 0: no speed shown
};

/// A prop of the scenery kit placed by name ("cone", "barrier", "tyrewall", "lamppost", "tree", "bush",
/// "building", "wall"); `length` sets a barrier's or wall's length (0: the kit's).
struct PropSpot {
    std::string piece;
    GroundPose pose;
    float length = 0.0f;
};

/// Where the bot heads next, how fast (km/h; 0 stops there), and whether it steers on the way (not
/// through a loop, whose line is straight, nor in the air).
struct Waypoint {
    glm::vec2 at{0.0f};
    float kmh = 40.0f;
    bool steer = true;
};

enum class LevelKind { Stunt, Parking };

/// Day (0) and night (1).
constexpr std::size_t kModeCount = 2;

/// One level as its file describes it.
struct LevelData {
    std::string file;  ///< relative to the content folder, for messages
    std::string name;
    LevelKind kind = LevelKind::Stunt;
    int timeMinutes = 1;
    int timeSeconds = 0;
    glm::vec2 boundsMin{-50.0f};  ///< the fence, x and z
    glm::vec2 boundsMax{50.0f};
    GroundPose start;
    float roadWidth = 10.0f;
    float deckHeight = 6.0f;  ///< stunt routes run this high above the ground, on embankments
    bool barriers = false;    ///< stunt routes: concrete barriers along the road's edges
    std::vector<TrackPiece> track;  ///< stunt routes
    std::vector<PropSpot> props;
    std::vector<GroundPose> rings;  ///< parking courses: in driving order
    GroundPose bay;                 ///< parking courses: the bay's centre, facing the way to park
    std::array<std::vector<PropSpot>, kModeCount> hurdles;  ///< parking courses, by mode
    std::vector<Waypoint> route;

    /// A vehicle this far below a stunt route has fallen off it: the "over" floor reaches up to here.
    static constexpr float kFallDepth = 3.0f;
    /// Where a stunt route's "over" floor ends, metres above the ground.
    float fallFloorHeight() const { return deckHeight - kFallDepth; }
    /// A kicker or loop that shows its speed follows a straight at least this long, where it is painted.
    static constexpr float kRunUpMetres = 12.0f;

    bool inside(glm::vec2 p) const {
        return p.x >= boundsMin.x && p.x <= boundsMax.x && p.y >= boundsMin.y && p.y <= boundsMax.y;
    }
    int limitSeconds() const { return timeMinutes * 60 + timeSeconds; }
    /// When the countdown actually ends: a minute lasts 58 s on the clock (the timer's rule).
    double runOutSeconds() const { return timeSeconds - 1.0 + 58.0 * timeMinutes; }
};
