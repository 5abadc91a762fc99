#pragma once

#include <optional>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "platform/render/GlProgram.h"
#include "platform/render/RenderFrame.h"

namespace engine {

class GlMeshCache;
class ShadowMap;

/// What the lit meshes of one frame share.
struct MeshLighting {
    glm::mat4 viewProjection{1.0f};
    glm::vec3 cameraPosition{0.0f};
    std::optional<LightView> light;
    const ShadowMap* shadowMap = nullptr;  ///< null: no shadows this frame
    glm::mat4 lightViewProjection{1.0f};
    float shadowTexelWorld = 0.0f;  ///< one shadow texel's size in metres
    const RenderSettings* settings = nullptr;
};

/// Draws meshes: into the shadow map from the light, and lit (Lambert plus a touch of specular, ambient
/// from the sky colour, emissive, fog) or unlit into the frame.
class MeshPass {
public:
    MeshPass();

    void drawDepth(const std::vector<MeshDraw>& meshes, const glm::mat4& lightViewProjection,
                   GlMeshCache& cache) const;
    void drawLit(const std::vector<const MeshDraw*>& meshes, const MeshLighting& lighting,
                 GlMeshCache& cache) const;

private:
    struct LitLocations {
        int model, normalMatrix, viewProjection, lightViewProjection, normalOffset;
        int color, emissive, unlit, hasLight, lightDirection, lightColor, ambient, cameraPosition;
        int shadows, shadowMap, shadowTexel, fog, fogColor, fogRange;
    };
    GlProgram depth_;
    int depthModel_, depthLightViewProjection_;
    GlProgram lit_;
    LitLocations at_;
};

}  // namespace engine
