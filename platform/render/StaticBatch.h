#pragma once

#include <cstdint>
#include <vector>

#include "platform/render/Bounds.h"
#include "platform/render/DetailDistance.h"
#include "platform/render/RenderFrame.h"

namespace engine {

/// The frame's static meshes merged, per material and per square cell of the ground, into world-space
/// meshes: a dressed level draws in tens of calls instead of thousands, and the cells out of view are
/// left out whole. A mesh wider than a cell and than 64 m (the ground) is merged with its like regardless
/// of place; a narrower one goes to the cell of its middle.
/// Each merged mesh has a coarse version too, made of its meshes' coarse twins, for when it is far.
/// Rebuilt only when the set of static meshes changes (a level shown or hidden); see-through ones stay
/// out so they can still be sorted. Needs no GL context.
class StaticBatch {
public:
    struct Part {
        MeshDraw draw;    ///< identity transform
        MeshDraw coarse;  ///< the same with each mesh's coarse twin where it has one (none has: `draw` again)
        float coarseGap = 0.0f;  ///< metres: the most any of those twins strays from its mesh
        Bounds bounds;    ///< of both versions
        bool spansCells = false;  ///< made of meshes wider than a cell: drawn after what stands on it

        /// The version to draw for an eye `distance` metres from the part's box: the coarse one once the
        /// difference is too small to see from there.
        const MeshDraw& seenFrom(float distance, const DetailDistance& detail) const;
        /// The version to cast into a shadow map of `texel`-metre texels that is drawn with the eye
        /// `distance` metres away and kept while the eye comes up to `drift` metres nearer: the coarse one
        /// where the map cannot tell them apart, or where it could not be seen on the ground even then.
        const MeshDraw& castFrom(float distance, float drift, float texel, const DetailDistance& detail) const;
    };

    explicit StaticBatch(float cellSize) : cellSize_(cellSize) {}

    /// True when it was rebuilt from `meshes` this call.
    bool update(const std::vector<MeshDraw>& meshes);

    /// The merged meshes: those within a cell first, then the wide ones, the widest (the ground) last.
    const std::vector<Part>& parts() const { return parts_; }
    /// Whether `draw` is drawn as part of the batch (and must not be drawn on its own).
    static bool takes(const MeshDraw& draw) { return draw.isStatic && draw.material.color.a >= 1.0f; }

private:
    static std::uint64_t signature(const std::vector<MeshDraw>& meshes);

    float cellSize_;
    std::uint64_t signature_ = 0;
    bool built_ = false;
    std::vector<Part> parts_;
};

}  // namespace engine
