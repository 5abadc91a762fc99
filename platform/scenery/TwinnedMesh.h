#pragma once

#include <memory>

#include "platform/render/CoarseTwin.h"
#include "platform/render/MeshData.h"

namespace engine {

/// A static scenery mesh and its coarse twin for far away.
struct TwinnedMesh {
    std::shared_ptr<const MeshData> fine;
    CoarseTwin coarse;

    /// The pair with the gap between them measured (surfaceGap) when first asked for: for a prop's mesh.
    static TwinnedMesh measured(MeshData fine, MeshData coarse);
    /// Both grown by `scale` about their origin, and the gap with them.
    TwinnedMesh scaled(float scale) const;
};

}  // namespace engine
