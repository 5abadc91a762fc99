#include "platform/render/MeshPass.h"

#include <cmath>

#include <epoxy/gl.h>
#include <glm/matrix.hpp>

#include "platform/render/GlMeshCache.h"
#include "platform/render/GlTexture.h"
#include "platform/render/MeshShaders.h"
#include "platform/render/ShadowMap.h"

namespace engine {

namespace {

const char* kDepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uLightViewProjection;
void main() { gl_Position = uLightViewProjection * uModel * vec4(aPosition, 1.0); }
)";

const char* kDepthFragment = R"(#version 330 core
void main() {}
)";

constexpr int kNoiseTextureUnit = 0;
constexpr int kShadowTextureUnit = 1;
constexpr int kNearShadowTextureUnit = 2;

void setFrontFace(const glm::mat4& world) {
    // A mirroring scale turns the triangles inside out.
    glFrontFace(glm::determinant(glm::mat3(world)) < 0.0f ? GL_CW : GL_CCW);
}

glm::vec3 linear(glm::vec4 srgb) {
    return glm::pow(glm::vec3(srgb), glm::vec3(2.2f));
}

}  // namespace

MeshPass::MeshPass()
    : depth_("shadow depth", kDepthVertex, kDepthFragment),
      depthModel_(depth_.location("uModel")),
      depthLightViewProjection_(depth_.location("uLightViewProjection")),
      lit_("lit mesh", litMeshVertexShader(), litMeshFragmentShader().c_str()) {
    at_ = {lit_.location("uModel"),
           lit_.location("uNormalMatrix"),
           lit_.location("uViewProjection"),
           lit_.location("uLightViewProjection"),
           lit_.location("uNormalOffset"),
           lit_.location("uColor"),
           lit_.location("uEmissive"),
           lit_.location("uUnlit"),
           lit_.location("uSurface"),
           lit_.location("uDetail"),
           lit_.location("uHasLight"),
           lit_.location("uLightDirection"),
           lit_.location("uLightColor"),
           lit_.location("uAmbientSky"),
           lit_.location("uAmbientGround"),
           lit_.location("uSkyTop"),
           lit_.location("uSkyHorizon"),
           lit_.location("uCameraPosition"),
           lit_.location("uShadows"),
           lit_.location("uShadowMap"),
           lit_.location("uShadowTexel"),
           lit_.location("uNoise"),
           lit_.location("uFog"),
           lit_.location("uFogColor"),
           lit_.location("uFogRange"),
           lit_.location("uNearLightViewProjection"),
           lit_.location("uNearNormalOffset"),
           lit_.location("uNearShadowMap"),
           lit_.location("uNearShadowTexel"),
           lit_.location("uLocalCount"),
           lit_.location("uLocalPosition[0]"),
           lit_.location("uLocalColor[0]"),
           lit_.location("uLocalDirection[0]")};
}

void MeshPass::drawDepth(const std::vector<MeshDraw>& meshes, bool statics, const glm::mat4& lightViewProjection,
                         GlMeshCache& cache) const {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    // Both faces cast, so open shapes (a plane as a roof) throw shadows too; the slope-scaled offset
    // keeps lit faces from shadowing themselves.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(2.0f, 2.0f);
    depth_.use();
    GlProgram::set(depthLightViewProjection_, lightViewProjection);
    for (const MeshDraw& m : meshes) {
        // Unlit markers and helpers stay out of the light altogether: they neither take nor cast shadows.
        if (!m.castShadows || m.material.unlit || m.isStatic != statics) continue;
        GlProgram::set(depthModel_, m.world);
        cache.get(m).draw();
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
}

void MeshPass::drawLit(const std::vector<const MeshDraw*>& meshes, const MeshLighting& lighting,
                       GlMeshCache& cache) const {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    lit_.use();
    const RenderSettings& settings = *lighting.settings;
    GlProgram::set(at_.viewProjection, lighting.viewProjection);
    GlProgram::set(at_.cameraPosition, lighting.cameraPosition);
    GlProgram::set(at_.ambientSky, linear(settings.ambientSkyColor));
    GlProgram::set(at_.ambientGround, linear(settings.ambientGroundColor));
    GlProgram::set(at_.skyTop, linear(settings.skyMaterial.top));
    GlProgram::set(at_.skyHorizon, linear(settings.skyMaterial.horizon));
    GlProgram::set(at_.hasLight, lighting.light ? 1 : 0);
    if (lighting.light) {
        GlProgram::set(at_.lightDirection, glm::normalize(lighting.light->direction));
        GlProgram::set(at_.lightColor, linear(glm::vec4(lighting.light->color, 1.0f)) * lighting.light->intensity);
    }
    GlProgram::set(at_.shadows, lighting.shadowMap ? 1 : 0);
    GlProgram::set(at_.shadowMap, kShadowTextureUnit);
    if (lighting.shadowMap) {
        lighting.shadowMap->bindForSampling(kShadowTextureUnit);
        GlProgram::set(at_.lightViewProjection, lighting.lightViewProjection);
        GlProgram::set(at_.shadowTexel, 1.0f / static_cast<float>(lighting.shadowMap->texels()));
        GlProgram::set(at_.normalOffset, lighting.shadowTexelWorld * 1.5f);
    }
    GlProgram::set(at_.nearShadowMap, kNearShadowTextureUnit);
    if (lighting.nearShadowMap) {
        lighting.nearShadowMap->bindForSampling(kNearShadowTextureUnit);
        GlProgram::set(at_.nearLightViewProjection, lighting.nearLightViewProjection);
        GlProgram::set(at_.nearShadowTexel, 1.0f / static_cast<float>(lighting.nearShadowMap->texels()));
        GlProgram::set(at_.nearNormalOffset, lighting.nearShadowTexelWorld * 1.5f);
    }
    GlProgram::set(at_.noise, kNoiseTextureUnit);
    if (lighting.noise) lighting.noise->bind(kNoiseTextureUnit);
    GlProgram::set(at_.fog, settings.fog ? 1 : 0);
    GlProgram::set(at_.fogColor, linear(settings.fogColor));
    GlProgram::set(at_.fogRange, glm::vec2(settings.fogStart, settings.fogEnd));
    GlProgram::set(at_.localCount, lighting.localLightCount);
    if (lighting.localLightCount > 0) {
        GlProgram::set(at_.localPosition, lighting.localPosition.data(), lighting.localLightCount);
        GlProgram::set(at_.localColor, lighting.localColor.data(), lighting.localLightCount);
        GlProgram::set(at_.localDirection, lighting.localDirection.data(), lighting.localLightCount);
    }

    const Material* last = nullptr;
    for (const MeshDraw* m : meshes) {
        // Meshes come sorted by material where they can be, so most draws change no material state.
        if (!last || !(m->material == *last)) {
            bool translucent = m->material.color.a < 1.0f;
            if (translucent) {
                glEnable(GL_BLEND);
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            } else {
                glDisable(GL_BLEND);
            }
            glDepthMask(translucent ? GL_FALSE : GL_TRUE);
            GlProgram::set(at_.color, m->material.color);
            GlProgram::set(at_.emissive, m->material.emissive);
            GlProgram::set(at_.unlit, m->material.unlit ? 1 : 0);
            GlProgram::set(at_.surface, static_cast<int>(m->material.surface));
            GlProgram::set(at_.detail, m->material.detail);
            last = &m->material;
        }
        setFrontFace(m->world);
        GlProgram::set(at_.model, m->world);
        GlProgram::set(at_.normalMatrix, glm::transpose(glm::inverse(glm::mat3(m->world))));
        cache.get(*m).draw();
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glFrontFace(GL_CCW);
}

}  // namespace engine
