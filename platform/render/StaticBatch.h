#pragma once

#include <cstdint>
#include <vector>

#include "platform/render/Bounds.h"
#include "platform/render/RenderFrame.h"

namespace engine {

/// The frame's static meshes merged, per material and per square cell of the ground, into world-space
/// meshes: a dressed level draws in tens of calls instead of thousands, and the cells out of view are
/// left out whole. A mesh wider than a cell (the ground) is merged with its like regardless of place.
/// Rebuilt only when the set of static meshes changes (a level shown or hidden); see-through ones stay
/// out so they can still be sorted. Needs no GL context.
class StaticBatch {
public:
    struct Part {
        MeshDraw draw;  ///< identity transform
        Bounds bounds;
        bool spansCells = false;  ///< made of meshes wider than a cell: drawn after what stands on it
    };

    explicit StaticBatch(float cellSize = 64.0f) : cellSize_(cellSize) {}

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
