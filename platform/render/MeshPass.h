#pragma once

#include <array>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/render/Bounds.h"
#include "platform/render/GlProgram.h"
#include "platform/render/MeshShaders.h"
#include "platform/render/RenderFrame.h"

namespace engine {

class GlMeshCache;
class GlTexture;
class ShadowMap;

/// What the lit meshes of one frame share.
struct MeshLighting {
    static constexpr int kMaxLocalLights = 8;

    glm::mat4 viewProjection{1.0f};
    glm::vec3 cameraPosition{0.0f};
    std::optional<LightView> light;
    const ShadowMap* shadowMap = nullptr;  ///< null: no shadows this frame
    glm::mat4 lightViewProjection{1.0f};
    float shadowTexelWorld = 0.0f;  ///< one shadow texel's size in metres
    /// The sharp map of what moves, around the view (drawn whenever the wide one is).
    const ShadowMap* nearShadowMap = nullptr;
    glm::mat4 nearLightViewProjection{1.0f};
    float nearShadowTexelWorld = 0.0f;
    const RenderSettings* settings = nullptr;
    const GlTexture* noise = nullptr;  ///< the procedural texture patterns are painted from
    /// The point and spot lights drawn this frame, nearest first: position and range, colour, and
    /// direction with the cosine of the outer cone (point lights: below -1), inner cosine.
    int localLightCount = 0;
    std::array<glm::vec4, kMaxLocalLights> localPosition{};
    std::array<glm::vec4, kMaxLocalLights> localColor{};
    std::array<glm::vec4, kMaxLocalLights> localDirection{};
};

/// One lit draw: whether the sharp shadow map of what moves can fall on it (it lies within that map),
/// and where it lies when that is known (the local lights that reach no part of it are left out).
struct LitDraw {
    const MeshDraw* mesh = nullptr;
    bool nearShadows = true;
    const Bounds* bounds = nullptr;
};

/// Draws meshes: into the shadow map from the light, and lit into the frame (linear-space lighting:
/// hemisphere ambient, sun diffuse and specular with its shadow, fresnel on paint and glass, point and
/// spot lights, procedural surface patterns, emissive, fog; sRGB out) or unlit.
class MeshPass {
public:
    MeshPass();

    /// Which faces of the casters write the shadow map's depth.
    enum class CastingFaces {
        Both,          ///< open shapes cast too
        AwayFromLight  ///< closed shapes only: half the triangles, and no lit face shadows itself
    };
    /// Draws the shadow casters among `meshes` into the bound shadow map.
    void drawDepth(std::span<const MeshDraw* const> meshes, const glm::mat4& lightViewProjection,
                   GlMeshCache& cache, CastingFaces faces) const;
    void drawLit(std::span<const LitDraw> draws, const MeshLighting& lighting, GlMeshCache& cache) const;
    /// Lit-mesh programs compiled so far.
    std::size_t programsMade() const { return programsMade_; }

private:
    struct LitLocations {
        int model, normalMatrix, viewProjection, lightTexture, normalOffset;
        int color, emissive, detail, lightDirection, lightColor;
        int ambientSky, ambientGround, skyTop, skyHorizon, cameraPosition;
        int shadowMap, noise, fogColor, fogRange;
        int nearLightTexture, nearNormalOffset, nearShadowMap;
        int localCount, localPosition, localColor, localDirection;
    };
    GlProgram depth_;
    int depthModel_, depthLightViewProjection_;
    struct LitProgram {
        LitProgram(const std::string& vertex, const std::string& fragment);
        GlProgram program;
        LitLocations at;
    };
    /// The variant's program, compiled the first time a draw needs it.
    const LitProgram& program(const LitVariant& variant) const;
    void setFrameUniforms(const LitProgram& p, const MeshLighting& lighting) const;
    /// Hands the program the local lights of `lights` (one bit each, in the frame's order).
    static void setLocalLights(const LitProgram& p, const MeshLighting& lighting, unsigned lights);

    mutable std::array<std::unique_ptr<LitProgram>, LitVariant::kCount> lit_;
    mutable std::size_t programsMade_ = 0;
};

}  // namespace engine
