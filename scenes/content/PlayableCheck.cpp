#include "scenes/content/PlayableCheck.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>

#include <glm/geometric.hpp>

#include "platform/core/TextFormat.h"
#include "platform/core/Transform.h"
#include "platform/scenery/RoadPath.h"
#include "scenes/content/ContentLimits.h"
#include "scenes/content/JsonFields.h"
#include "scenes/content/TrackRoad.h"

namespace {

std::string metres(float value) {
    return engine::fixedDecimals(value, 1) + " m";
}

/// The road a piece lays, as points in the level; loops and gaps are judged by where they end.
std::vector<glm::vec3> roadPoints(const engine::RoadPiece& road, const engine::RoadEnd& start) {
    std::vector<glm::vec3> points;
    if (road.kind != engine::RoadPieceKind::Loop && road.kind != engine::RoadPieceKind::Gap) {
        glm::quat heading = engine::yawRotation(start.yawDegrees);
        for (const engine::RoadSample& s : engine::sampleRoadPath(road))
            points.push_back(start.position + heading * s.position);
    }
    points.push_back(engine::endOf(road, start).position);
    return points;
}

class StuntRouteCheck {
public:
    StuntRouteCheck(JsonFields& fields, const LevelData& level) : f_(fields), level_(level) {}

    void run() {
        engine::RoadEnd at = track_road::startOf(level_);
        for (std::size_t i = 0; i < level_.track.size(); ++i) {
            const TrackPiece& piece = level_.track[i];
            std::string where = JsonFields::path("/track", i);
            if (std::optional<track_road::Volume> volume = track_road::volumeOf(piece))
                checkVolume(*volume, at, where);
            std::optional<engine::RoadPiece> road = track_road::roadOf(piece, level_);
            if (!road) continue;
            if (!checkRoad(*road, at, where)) return;
            at = engine::endOf(*road, at);
            if (at.distance > content_limits::kTrackMetres) {
                f_.problem(where, "takes the road past " +
                                      metres(static_cast<float>(content_limits::kTrackMetres)) + " in all");
                return;
            }
        }
    }

private:
    void checkVolume(const track_road::Volume& volume, const engine::RoadEnd& at, const std::string& where) {
        if (at.distance - volume.length * 0.5f < PlayableCheck::kStartClearance)
            f_.problem(where, "'" + volume.tag + "' lies at the start: it should begin at least " +
                                  metres(PlayableCheck::kStartClearance) + " down the road");
        if (at.position.y <= level_.fallFloorHeight())
            f_.problem(where, "'" + volume.tag + "' cannot be reached: the road there lies at " +
                                  metres(at.position.y) + ", not above the fall floor at " +
                                  metres(level_.fallFloorHeight()));
    }

    /// False once the road has left the level: what follows it is no longer worth judging.
    bool checkRoad(const engine::RoadPiece& road, const engine::RoadEnd& start, const std::string& where) {
        float lowest = start.position.y;
        for (glm::vec3 p : roadPoints(road, start)) {
            if (!level_.inside({p.x, p.z})) {
                f_.problem(where, "takes the road outside the level's bounds, to (" +
                                      engine::fixedDecimals(p.x, 1) + ", " + engine::fixedDecimals(p.z, 1) +
                                      ")");
                return false;
            }
            lowest = std::min(lowest, p.y);
        }
        if (lowest <= level_.fallFloorHeight())
            f_.problem(where, "takes the road down to " + metres(lowest) + ", not above the fall floor at " +
                                  metres(level_.fallFloorHeight()));
        return true;
    }

    JsonFields& f_;
    const LevelData& level_;
};

void checkClearOfStart(JsonFields& f, const LevelData& level, glm::vec2 at, const std::string& where) {
    // A ring's trigger is 6 m wide; the bay is larger, and what matters is that the start is not in it.
    constexpr float kTriggerReach = 3.0f;
    if (glm::distance(at, level.start.at) < PlayableCheck::kStartClearance + kTriggerReach)
        f.problem(where, "lies at the start: it should lie at least " +
                             metres(PlayableCheck::kStartClearance + kTriggerReach) + " from it");
}

/// Props piled on one spot: the physics pairs up everything whose bounds overlap as it goes in, so
/// a few thousand on one spot cost more to load than tens of thousands spread over a level.
void checkSpread(JsonFields& f, const std::vector<PropSpot>& props, const std::string& list) {
    std::unordered_map<std::int64_t, int> perSquare;
    for (std::size_t i = 0; i < props.size(); ++i) {
        glm::vec2 square = glm::floor(props[i].pose.at / PlayableCheck::kCrowdSquare);
        // Squares lie within a few thousand of the origin either way: 32 bits hold each.
        std::int64_t key = static_cast<std::int64_t>(square.x) * (std::int64_t{1} << 32) +
                           static_cast<std::int64_t>(square.y);
        if (++perSquare[key] > PlayableCheck::kMostPerSquare) {
            f.problem(JsonFields::path(list, i) + "/at",
                      "is one of more than " + std::to_string(PlayableCheck::kMostPerSquare) +
                          " props within one " + metres(PlayableCheck::kCrowdSquare) +
                          " square: props should stand apart");
            return;
        }
    }
}

}  // namespace

void PlayableCheck::run(JsonFields& fields, const LevelData& level) {
    checkSpread(fields, level.props, "/props");
    for (std::size_t mode = 0; mode < kModeCount; ++mode)
        checkSpread(fields, level.hurdles[mode], mode == 0 ? "/hurdles/day" : "/hurdles/night");
    if (level.kind == LevelKind::Stunt) {
        StuntRouteCheck(fields, level).run();
        return;
    }
    for (std::size_t i = 0; i < level.rings.size(); ++i)
        checkClearOfStart(fields, level, level.rings[i].at, JsonFields::path("/rings", i) + "/at");
    checkClearOfStart(fields, level, level.bay.at, "/bay/at");
}
