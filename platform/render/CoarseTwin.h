#pragma once

#include <memory>

#include "platform/render/MeshData.h"
#include "platform/render/TwinGap.h"

namespace engine {

/// A static mesh's far version: far fewer triangles, its surface never more than `gap` metres from the
/// mesh's (as surfaceGap measures it), drawn instead wherever that much covers too little of the view to
/// be seen.
struct CoarseTwin {
    std::shared_ptr<const MeshData> mesh;  ///< none: the mesh itself at every distance
    TwinGap gap;
};

}  // namespace engine
