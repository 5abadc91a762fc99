#pragma once

#include "platform/core/Component.h"
#include "platform/render/CoarseTwin.h"
#include "platform/render/Material.h"
#include "platform/render/MeshShape.h"

namespace engine {

/// Draws a procedural mesh at its object's world transform while the object is active and it is enabled.
class MeshRenderer : public Component {
public:
    MeshRenderer() = default;
    MeshRenderer(MeshDesc shape, Material look) : mesh(std::move(shape)), material(look) {}

    MeshDesc mesh;
    Material material;
    bool castShadows = true;
    /// Never moves while it is shown (scenery): the renderer may merge it with other static meshes and
    /// keep its shadow from frame to frame.
    bool isStatic = false;
    /// Drawn instead of `mesh` far away; only static meshes have one.
    CoarseTwin coarse;
};

}  // namespace engine
