#pragma once

#include <optional>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "platform/render/CameraView.h"
#include "platform/render/DirectionalLight.h"
#include "platform/render/Material.h"
#include "platform/render/MeshData.h"
#include "platform/render/MeshShape.h"
#include "platform/render/RenderSettings.h"

namespace engine {

struct LightView {
    glm::vec3 direction{0.0f, -1.0f, 0.0f};  ///< the way the light travels
    glm::vec3 color{1.0f};
    float intensity = 1.0f;
    ShadowMode shadows = ShadowMode::Soft;
};

/// A point light (`cosOuter` below -1) or a spot light, its colour already scaled by its intensity.
struct LocalLightView {
    glm::vec3 position{0.0f};
    glm::vec3 direction{0.0f, 0.0f, -1.0f};
    glm::vec3 color{1.0f};
    float range = 10.0f;
    float cosInner = -2.0f;
    float cosOuter = -2.0f;
};

struct MeshDraw {
    MeshDesc desc;
    const MeshData* mesh = nullptr;  ///< owned by the render system's mesh cache
    Material material;
    glm::mat4 world{1.0f};
    bool castShadows = true;
    bool isStatic = false;
    const MeshData* coarse = nullptr;  ///< the static mesh's far version (CoarseTwin), none: the mesh itself
    float coarseGap = 0.0f;
};

/// Everything one frame draws, collected from the live scene. Headless runs keep it without drawing.
struct RenderFrame {
    std::optional<CameraView> camera;  ///< none: only the sky
    std::optional<LightView> light;
    std::vector<MeshDraw> meshes;  ///< in scene order
    std::vector<LocalLightView> localLights;  ///< point and spot lights, in scene order
    RenderSettings settings;
};

}  // namespace engine
