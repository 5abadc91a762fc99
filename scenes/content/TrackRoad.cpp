/*
 * Translates a level's track pieces into the kit's road pieces and into triggers, for the layer
 * that builds the route and the check that walks it. A "finish" gives both.
 */
#include "scenes/content/TrackRoad.h"

namespace track_road {

namespace {
constexpr float kFinishVolumeLength = 2.0f;
}

std::optional<engine::RoadPiece> roadOf(const TrackPiece& piece, const LevelData& level) {
    // "finish" is the level's own name, so it is mapped to a straight without asking the kit.
    std::optional<engine::RoadPieceKind> kind =
        piece.piece == "finish" ? engine::RoadPieceKind::Straight : engine::roadPieceKindByName(piece.piece);
    if (!kind) return std::nullopt;
    engine::RoadPiece road;
    road.kind = *kind;
    road.length = piece.length;
    road.width = level.roadWidth;
    road.radius = piece.radius;
    road.angleDegrees = piece.degrees;
    road.rise = piece.rise;
    road.kerbs = true;
    road.barriers = level.barriers;
    return road;
}

std::optional<Volume> volumeOf(const TrackPiece& piece) {
    if (piece.piece == "volume") return Volume{piece.tag, piece.length};
    // `piece.length` is the run-out road here, so the trigger has its own fixed length.
    if (piece.piece == "finish") return Volume{"finalcheck", kFinishVolumeLength};
    return std::nullopt;
}

engine::RoadEnd startOf(const LevelData& level) {
    return {glm::vec3(level.start.at.x, level.deckHeight, level.start.at.y), level.start.yaw, 0.0f};
}

}  // namespace track_road
