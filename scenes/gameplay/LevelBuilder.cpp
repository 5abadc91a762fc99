#include "scenes/gameplay/LevelBuilder.h"

#include <algorithm>
#include <cmath>

#include "platform/core/SceneObject.h"
#include "scenes/gameplay/LevelRoute.h"
#include "scenes/gameplay/Scenery.h"

using engine::SceneObject;

namespace {

glm::vec3 ahead(float yaw) { return engine::yawRotation(yaw) * glm::vec3(0, 0, -1); }
glm::vec3 onGround(glm::vec2 p, float y = 0.0f) { return {p.x, y, p.y}; }

/// Lays a stunt route's pieces end to end.
class TrackLayer {
public:
    TrackLayer(SceneObject& parent, const LevelData& data)
        : parent_(parent), width_(data.roadWidth), at_(onGround(data.start.at)), yaw_(data.start.yaw) {}

    void lay(const TrackPiece& piece) {
        std::string name = piece.piece + std::to_string(count_++);
        if (piece.piece == "road") {
            road(name, piece.length);
        } else if (piece.piece == "turn") {
            turn(name, piece.degrees, piece.radius);
        } else if (piece.piece == "kicker" || piece.piece == "landing") {
            scenery::ramp(parent_, name, at_ + ahead(yaw_) * (piece.length * 0.5f), yaw_, piece.length, piece.rise,
                          width_, piece.piece == "landing");
            at_ += ahead(yaw_) * piece.length;
        } else if (piece.piece == "gap") {
            at_ += ahead(yaw_) * piece.length;
        } else if (piece.piece == "loop") {
            loop(name);
        } else if (piece.piece == "volume") {
            scenery::volume(parent_, name, piece.tag, at_, yaw_, {width_ + 2.0f, 5.0f, piece.length});
        } else if (piece.piece == "finish") {
            scenery::arch(parent_, at_, yaw_, width_);
            scenery::volume(parent_, "FinalCheck", "finalcheck", at_, yaw_, {width_ + 2.0f, 6.0f, 2.0f});
            road(name, piece.length);
            scenery::barrier(parent_, "EndWall", "wall", at_, yaw_ + 90.0f, width_ + 2.0f, 1.5f);
        }
    }

    /// A stretch of deck behind the start, so the vehicle does not stand on the route's very edge.
    void apron() {
        constexpr float kLength = 12.0f;
        scenery::deck(parent_, "Apron", at_ - ahead(yaw_) * (kLength * 0.5f - 0.1f), yaw_, kLength, width_);
    }

private:
    void road(const std::string& name, float length) {
        // A little longer than its share, so that joints overlap instead of leaving a seam.
        scenery::deck(parent_, name, at_ + ahead(yaw_) * (length * 0.5f), yaw_, length + 0.2f, width_);
        at_ += ahead(yaw_) * length;
    }

    void turn(const std::string& name, float degrees, float radius) {
        int steps = std::max(4, static_cast<int>(std::ceil(std::abs(degrees) / 5.0f)));
        float step = degrees / static_cast<float>(steps);
        float chord = 2.0f * radius * std::sin(glm::radians(std::abs(step)) * 0.5f);
        // Straight slabs round a curve gape at their outer corners; overlapping them closes that.
        float overlap = width_ * std::tan(glm::radians(std::abs(step)) * 0.5f) + 0.2f;
        for (int i = 0; i < steps; ++i) {
            float mid = yaw_ + step * 0.5f;
            scenery::deck(parent_, name + "_" + std::to_string(i), at_ + ahead(mid) * (chord * 0.5f), mid,
                          chord + overlap, width_);
            at_ += ahead(mid) * chord;
            yaw_ += step;
        }
    }

    void loop(const std::string& name) {
        glm::vec3 exit = scenery::loop(parent_, at_, yaw_);
        // A plate under the loop's footprint carries the way in and the way out.
        glm::vec3 across = exit - at_;
        glm::vec3 right = engine::yawRotation(yaw_) * glm::vec3(1, 0, 0);
        float along = glm::dot(across, ahead(yaw_)), side = glm::dot(across, right);
        scenery::deck(parent_, name + "Plate", at_ + across * 0.5f, yaw_, along + 2.0f, width_ + std::abs(side));
        at_ = exit;
    }

    SceneObject& parent_;
    float width_;
    glm::vec3 at_;
    float yaw_;
    int count_ = 0;
};

void addProps(SceneObject& parent, const std::vector<PropPlacement>& props, const std::string& tag, float y) {
    int n = 0;
    for (const PropPlacement& p : props) {
        std::string name = p.piece + std::to_string(n++);
        glm::vec3 at = onGround(p.pose.at, y);
        if (p.piece == "cone") scenery::cone(parent, name, tag, at);
        if (p.piece == "crate") scenery::crate(parent, name, tag, at, p.pose.yaw);
        if (p.piece == "barrier") scenery::barrier(parent, name, tag == "hurdle" ? tag : "wall", at, p.pose.yaw, p.length);
        if (p.piece == "lamp") scenery::lamp(parent, name, at, p.pose.yaw);
        if (p.piece == "tree") scenery::tree(parent, name, at);
    }
}

/// Walls along the bounds and an "over" floor under them: whatever leaves the level or falls ends it.
void fence(SceneObject& level, const LevelData& data, float surfaceY, bool solidWalls) {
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
        if (solidWalls)
            scenery::barrier(fence, s.name, "wall", onGround(s.at, surfaceY), s.yaw, s.length, 1.2f);
        else
            scenery::volume(fence, s.name, "over", onGround(s.at, surfaceY - LevelBuilder::kFallDepth), s.yaw,
                            {2.0f, 60.0f, s.length});
    }
    scenery::volume(fence, "OverFloor", "over", onGround(mid, surfaceY - LevelBuilder::kFallDepth - 12.0f), 0.0f,
                    {size.x + 40.0f, 12.0f, size.y + 40.0f});
}

}  // namespace

void LevelBuilder::build(SceneObject& level, const LevelData& data) {
    glm::vec2 mid = (data.boundsMin + data.boundsMax) * 0.5f, size = data.boundsMax - data.boundsMin;
    if (data.kind == LevelKind::Stunt) {
        scenery::ground(level, "Valley", onGround(mid, -kValleyDepth), size + glm::vec2(400.0f), scenery::Palette::grass);
        SceneObject& route = level.createChild("Route");
        TrackLayer layer(route, data);
        layer.apron();
        for (const TrackPiece& piece : data.track) layer.lay(piece);
        fence(level, data, 0.0f, false);
    } else {
        scenery::ground(level, "Meadow", onGround(mid, -0.05f), size + glm::vec2(400.0f), scenery::Palette::grass);
        scenery::ground(level, "Lot", onGround(mid), size, scenery::Palette::asphalt);
        fence(level, data, 0.0f, true);
    }
    addProps(level.createChild("Props"), data.props, "prop", data.kind == LevelKind::Stunt ? -kValleyDepth : 0.0f);
    level.addComponent<LevelRoute>(data.kind, data.start, data.route, data.limitSeconds());
    SceneObject& marker = level.createChild("vehiclepos");
    marker.transform().setLocalPosition(onGround(data.start.at, 0.05f));
    marker.transform().setLocalRotation(engine::yawRotation(data.start.yaw));
}
