/*
 * Looks up piece kinds by name and works out where a piece leaves the road's running end. endOf
 * does this without building any mesh, in the frame given by the start's yaw.
 */
#include "platform/scenery/RoadPiece.h"

#include <array>
#include <utility>

#include "platform/core/Transform.h"
#include "platform/scenery/RoadPath.h"
#include "platform/scenery/StuntLoop.h"

namespace engine {

std::optional<RoadPieceKind> roadPieceKindByName(std::string_view name) {
    static constexpr std::array<std::pair<std::string_view, RoadPieceKind>, 7> kNames{{
        {"straight", RoadPieceKind::Straight},
        {"curve", RoadPieceKind::Curve},
        {"ramp", RoadPieceKind::Ramp},
        {"kicker", RoadPieceKind::Kicker},
        {"gap", RoadPieceKind::Gap},
        {"landing", RoadPieceKind::Landing},
        {"loop", RoadPieceKind::Loop},
    }};
    // The match is exact, so "Curve" with a capital finds nothing.
    for (const auto& [text, kind] : kNames)
        if (text == name) return kind;
    return std::nullopt;
}

RoadEnd endOf(const RoadPiece& piece, const RoadEnd& start) {
    glm::quat heading = yawRotation(start.yawDegrees);
    RoadEnd end = start;
    switch (piece.kind) {
        case RoadPieceKind::Loop: {
            StuntLoop loop;
            // A loop is built turned by its entry yaw, so its exit offset needs the same turn. The
            // heading itself stays unchanged.
            end.position += yawRotation(start.yawDegrees + loop.entryYawDegrees()) * loop.exit();
            end.distance += loop.pathLength();
            return end;
        }
        case RoadPieceKind::Gap:
            end.position += heading * glm::vec3(0, 0, -piece.length);
            end.distance += piece.length;
            return end;
        default: {
            // Uses the samples the mesh is swept from, so the joint falls exactly on the mesh's
            // last row. A 90 degree curve of radius 20 ends at (-20, 0, -20), about 31.4 m on.
            RoadSample last = sampleRoadPath(piece).back();
            end.position += heading * last.position;
            end.distance += last.along;
            if (piece.kind == RoadPieceKind::Curve) end.yawDegrees += piece.angleDegrees;
            return end;
        }
    }
}

}  // namespace engine
