#pragma once

#include "platform/render/MeshData.h"

namespace engine {

/// A wall of tyres three high, stacked flat in columns along Z, `length` long, standing on y = 0:
/// black rubber (`rubber`) with a white band round each tyre (`band`).
struct TyreStack {
    MeshData rubber;
    MeshData band;

    /// Each column a round stack with the grooves between its tyres and the hollow of the top one.
    static TyreStack near(float length);
    /// The same columns six-sided, the tyres' roundness left to the bands and grooves: a third of the
    /// triangles, for a wall seen from afar.
    static TyreStack far(float length);

    static int columns(float length);
};

}  // namespace engine
