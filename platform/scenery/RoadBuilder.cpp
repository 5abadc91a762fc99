/*
 * Turns road pieces into scene objects while carrying a running end from one to the next. add()
 * creates a child at that end, fills it according to its kind, then lets endOf work out where the
 * following piece begins. Most kinds are swept from a sampled path, a loop comes from
 * addStuntLoop, and a gap stays empty.
 */
#include "platform/scenery/RoadBuilder.h"

#include <memory>

#include "platform/core/SceneObject.h"
#include "platform/render/MeshBuilder.h"
#include "platform/scenery/RoadMesh.h"
#include "platform/scenery/SceneryLook.h"
#include "platform/scenery/SolidMesh.h"
#include "platform/scenery/StuntLoop.h"

namespace engine {

namespace {

std::shared_ptr<const MeshData> share(MeshData mesh) {
    return std::make_shared<const MeshData>(std::move(mesh));
}

void buildSurfaces(SceneObject& piece, const RoadPiece& spec, const RoadEnd& start) {
    RoadMesh road(sampleRoadPath(spec), spec.width, start.distance);
    bool jump = spec.kind == RoadPieceKind::Kicker || spec.kind == RoadPieceKind::Landing;
    MeshBuilder collision;
    auto show = [&](MeshData mesh, const Material& look) {
        // Must run before the mesh is moved away below. Every surface shown also goes into the one
        // collision mesh, so a new surface added through show() is solid too.
        collision.append(mesh, glm::mat4(1.0f));
        showStatic(piece, share(std::move(mesh)), look);
    };
    show(road.top(), jump ? scenery_look::kChevrons : scenery_look::road(spec.width));
    // The ground is y = 0 for the parent, so in the piece's space it lies at minus the start
    // height: a piece starting 2 m up has walls down to -2.
    show(road.sides(-start.position.y), scenery_look::kConcrete);
    if (spec.kerbs) show(road.kerbs(), scenery_look::kKerb);
    if (spec.barriers) show(road.barriers(RoadMesh::barrierGap(spec.kerbs)), scenery_look::kConcrete);
    addCollision(piece, collision.take());
}

}  // namespace

std::string roadPieceName(RoadPieceKind kind) {
    switch (kind) {
        case RoadPieceKind::Straight:
            return "Straight";
        case RoadPieceKind::Curve:
            return "Curve";
        case RoadPieceKind::Ramp:
            return "Ramp";
        case RoadPieceKind::Kicker:
            return "Kicker";
        case RoadPieceKind::Gap:
            return "Gap";
        case RoadPieceKind::Landing:
            return "Landing";
        case RoadPieceKind::Loop:
            return "Loop";
    }
    return "Piece";
}

SceneObject& RoadBuilder::add(const RoadPiece& piece) {
    // Gaps use up a number as well, so the number is the piece's place in the road.
    SceneObject& object = parent_.createChild(roadPieceName(piece.kind) + std::to_string(count_++));
    object.setTag("road");
    object.transform().setLocalPosition(end_.position);
    object.transform().setLocalRotation(yawRotation(end_.yawDegrees));
    switch (piece.kind) {
        case RoadPieceKind::Gap:
            break;
        case RoadPieceKind::Loop: {
            StuntLoop loop;
            // The loop's axis lies off the road's heading, so the car crosses sideways through it.
            object.transform().setLocalRotation(yawRotation(end_.yawDegrees + loop.entryYawDegrees()));
            addStuntLoop(object, loop);
            break;
        }
        default:
            buildSurfaces(object, piece, end_);
    }
    // Comes last because the placement and buildSurfaces above still need this piece's start.
    end_ = endOf(piece, end_);
    return object;
}

}  // namespace engine
