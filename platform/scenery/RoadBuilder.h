#pragma once

#include <string>

#include "platform/scenery/RoadPiece.h"

namespace engine {

class SceneObject;

/// Lays road pieces end to end under one parent: each piece starts where the last one ended, so a
/// level lists pieces by a few numbers and never computes a joint. Positions are in the parent's space,
/// with the ground at y = 0 (raised pieces stand on it as solid embankments).
class RoadBuilder {
public:
    explicit RoadBuilder(SceneObject& parent, RoadEnd start = {}) : parent_(parent), end_(start) {}

    /// Builds `piece` at the current end and moves the end past it. The piece is a child named after
    /// its kind and number ("Straight0", "Curve1", "Loop2", ...), tagged "road" (gaps too, empty), with
    /// colliders matching its surfaces.
    SceneObject& add(const RoadPiece& piece);

    const RoadEnd& end() const { return end_; }
    int pieceCount() const { return count_; }

private:
    SceneObject& parent_;
    RoadEnd end_;
    int count_ = 0;
};

/// The kind's name as a piece's object is named: "Straight", "Curve", "Ramp", "Kicker", "Gap",
/// "Landing", "Loop".
std::string roadPieceName(RoadPieceKind kind);

}  // namespace engine
