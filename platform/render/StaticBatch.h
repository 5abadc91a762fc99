#pragma once

#include <cstdint>
#include <vector>

#include "platform/render/RenderFrame.h"

namespace engine {

/// The frame's static meshes merged, per material, into a few world-space meshes: a dressed level draws
/// in tens of calls instead of thousands. Rebuilt only when the set of static meshes changes (a level
/// shown or hidden); see-through ones stay out so they can still be sorted. Needs no GL context.
class StaticBatch {
public:
    /// True when it was rebuilt from `meshes` this call.
    bool update(const std::vector<MeshDraw>& meshes);

    /// The merged meshes, identity transforms, one per material, the widest last.
    const std::vector<MeshDraw>& draws() const { return draws_; }
    /// Whether `draw` is drawn as part of the batch (and must not be drawn on its own).
    static bool takes(const MeshDraw& draw) { return draw.isStatic && draw.material.color.a >= 1.0f; }

private:
    static std::uint64_t signature(const std::vector<MeshDraw>& meshes);

    std::uint64_t signature_ = 0;
    bool built_ = false;
    std::vector<MeshDraw> draws_;
};

}  // namespace engine
