#include "scenes/gameplay/LevelBuilder.h"

#include "platform/core/SceneObject.h"
#include "platform/scenery/CourseMarkers.h"
#include "platform/scenery/ParkingLot.h"
#include "platform/scenery/RoadBuilder.h"
#include "platform/scenery/RoadNumber.h"
#include "platform/scenery/SceneryLook.h"
#include "platform/scenery/SceneryProps.h"
#include "scenes/content/TrackRoad.h"
#include "scenes/gameplay/LevelRoute.h"
#include "scenes/gameplay/Scenery.h"

using engine::SceneObject;

namespace {

glm::vec3 ahead(float yaw) { return engine::yawRotation(yaw) * glm::vec3(0, 0, -1); }
glm::vec3 onGround(glm::vec2 p, float y = 0.0f) { return {p.x, y, p.y}; }

/// Lays a stunt route: the kit's road pieces end to end from the start marker, with the level's volumes
/// and markers where the route reaches them.
class TrackLayer {
public:
    TrackLayer(SceneObject& parent, const LevelData& data)
        : parent_(parent), data_(data), road_(parent, track_road::startOf(data)) {}

    void lay(const TrackPiece& piece) {
        const engine::RoadEnd& at = road_.end();
        float width = data_.roadWidth;
        if (piece.piece == "volume") {
            scenery::volume(parent_, piece.tag + std::to_string(volumes_++), piece.tag, at.position, at.yawDegrees,
                            {width + 2.0f, 5.0f, piece.length});
            if (piece.tag.starts_with("check"))
                engine::addCheckpointGate(parent_, at.position, at.yawDegrees, width + 1.0f);
        } else if (piece.piece == "finish") {
            engine::addFinishArch(parent_, at.position, at.yawDegrees, width + 1.0f);
            scenery::volume(parent_, "FinalCheck", "finalcheck", at.position, at.yawDegrees,
                            {width + 2.0f, 6.0f, track_road::volumeOf(piece)->length});
            road_.add(*track_road::roadOf(piece, data_));
            // The run-out ends at a wall rather than in the air.
            SceneObject& end = parent_.createChild("EndWall");
            end.transform().setLocalPosition(road_.end().position);
            end.transform().setLocalRotation(engine::yawRotation(road_.end().yawDegrees + 90.0f));
            engine::addProp(end, {engine::PropKind::TyreWall, glm::vec3(0.0f), 0.0f, {width, 0, 0}}).setTag("wall");
        } else {
            if (piece.kmh > 0.0f) signSpeed(piece);
            road_.add(*track_road::roadOf(piece, data_));
        }
    }

    const std::vector<SpeedElement>& elements() const { return elements_; }

    /// A stretch of road behind the start, so the vehicle does not stand on the route's very edge.
    void apron() {
        constexpr float kLength = 12.0f;
        engine::RoadEnd back = track_road::startOf(data_);
        back.position -= ahead(data_.start.yaw) * kLength;
        TrackPiece straight;
        straight.piece = "straight";
        straight.length = kLength;
        engine::RoadBuilder(parent_.createChild("Apron"), back).add(*track_road::roadOf(straight, data_));
    }

private:
    /// The speed is painted on the run-up, which the level file keeps straight for kRunUpMetres.
    void signSpeed(const TrackPiece& piece) {
        const engine::RoadEnd& at = road_.end();
        engine::paintRoadNumber(parent_, at.position - ahead(at.yawDegrees) * (LevelData::kRunUpMetres * 0.6f),
                                at.yawDegrees, static_cast<int>(piece.kmh));
        elements_.push_back({piece.piece, {at.position.x, at.position.z}, piece.kmh});
    }

    SceneObject& parent_;
    const LevelData& data_;
    engine::RoadBuilder road_;
    int volumes_ = 0;
    std::vector<SpeedElement> elements_;
};

void addProps(SceneObject& parent, const std::vector<PropSpot>& props) {
    for (const PropSpot& p : props)
        engine::addProp(parent, {*engine::propKindByName(p.piece), onGround(p.pose.at), p.pose.yaw, {p.length, 0, 0}});
}

/// Walls along the bounds and an "over" floor under them: whatever leaves the level or falls ends it.
void fence(SceneObject& level, const LevelData& data) {
    SceneObject& fence = level.createChild("Fence");
    glm::vec2 lo = data.boundsMin, hi = data.boundsMax, mid = (lo + hi) * 0.5f, size = hi - lo;
    struct Side {
        const char* name;
        glm::vec2 at;
        float yaw, length;
    };
    const Side sides[] = {{"North", {mid.x, lo.y}, 90.0f, size.x}, {"South", {mid.x, hi.y}, 90.0f, size.x},
                          {"West", {lo.x, mid.y}, 0.0f, size.y}, {"East", {hi.x, mid.y}, 0.0f, size.y}};
    for (const Side& s : sides) {
        if (data.kind == LevelKind::Parking)
            scenery::fenceWall(fence, s.name, onGround(s.at), s.yaw, s.length);
        else
            scenery::volume(fence, s.name, "over", onGround(s.at, -2.0f), s.yaw, {2.0f, 80.0f, s.length});
    }
    // Stunt routes run above the ground: the floor reaches up to a few metres under the road. A parking
    // lot is the ground: its floor lies below it, for anything that would fall through.
    float top = data.kind == LevelKind::Stunt ? data.fallFloorHeight() : -2.0f;
    scenery::volume(fence, "OverFloor", "over", onGround(mid, top - 12.0f), 0.0f, {size.x + 40.0f, 12.0f, size.y + 40.0f});
}

}  // namespace

void LevelBuilder::build(SceneObject& level, const LevelData& data) {
    glm::vec2 mid = (data.boundsMin + data.boundsMax) * 0.5f, size = data.boundsMax - data.boundsMin;
    scenery::ground(level, "Meadow", onGround(mid, -0.05f), size + glm::vec2(600.0f), engine::scenery_look::kGrass);
    std::vector<SpeedElement> elements;
    if (data.kind == LevelKind::Stunt) {
        SceneObject& route = level.createChild("Route");
        TrackLayer layer(route, data);
        layer.apron();
        for (const TrackPiece& piece : data.track) layer.lay(piece);
        elements = layer.elements();
    } else {
        engine::addParkingLot(level, onGround(mid), 0.0f, size);
    }
    fence(level, data);
    addProps(level.createChild("Props"), data.props);
    level.addComponent<LevelRoute>(data.kind, data.start, data.route, data.limitSeconds()).elements = elements;
    SceneObject& marker = level.createChild("vehiclepos");
    float y = data.kind == LevelKind::Stunt ? data.deckHeight : 0.0f;
    marker.transform().setLocalPosition(onGround(data.start.at, y + 0.1f));
    marker.transform().setLocalRotation(engine::yawRotation(data.start.yaw));
}
