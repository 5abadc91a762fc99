#include "platform/render/MeshPass.h"

#include <epoxy/gl.h>
#include <glm/matrix.hpp>

#include "platform/render/GlMeshCache.h"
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

const char* kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;
uniform float uNormalOffset;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vLightClip;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = normalize(uNormalMatrix * aNormal);
    // Looking the shadow up a little off the surface keeps it from shadowing itself (acne).
    vLightClip = uLightViewProjection * vec4(world.xyz + vNormal * uNormalOffset, 1.0);
    gl_Position = uViewProjection * world;
}
)";

const char* kLitFragment = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec4 vLightClip;
uniform vec4 uColor;
uniform vec3 uEmissive;
uniform int uUnlit;
uniform int uHasLight;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPosition;
uniform int uShadows;
uniform sampler2DShadow uShadowMap;
uniform float uShadowTexel;
uniform int uFog;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
out vec4 fragColor;

float sunVisibility() {
    vec3 p = vLightClip.xyz / vLightClip.w * 0.5 + 0.5;
    if (p.z >= 1.0) return 1.0;
    float sum = 0.0;
    for (int y = -1; y <= 1; ++y)
        for (int x = -1; x <= 1; ++x)
            sum += texture(uShadowMap, vec3(p.xy + vec2(x, y) * uShadowTexel, p.z));
    return sum / 9.0;
}

void main() {
    vec3 color = uColor.rgb;
    if (uUnlit == 0) {
        vec3 n = normalize(gl_FrontFacing ? vNormal : -vNormal);
        vec3 lit = uAmbient * uColor.rgb;
        if (uHasLight == 1) {
            vec3 toLight = -uLightDirection;
            float diffuse = max(dot(n, toLight), 0.0);
            vec3 toEye = normalize(uCameraPosition - vWorld);
            float facing = max(dot(n, normalize(toLight + toEye)), 0.0);
            float specular = diffuse > 0.0 ? 0.12 * pow(facing, 32.0) : 0.0;
            float visible = uShadows == 1 ? sunVisibility() : 1.0;
            lit += uLightColor * (uColor.rgb * diffuse + vec3(specular)) * visible;
        }
        color = lit + uEmissive;
    }
    if (uFog == 1) {
        float span = max(uFogRange.y - uFogRange.x, 0.001);
        float f = clamp((distance(uCameraPosition, vWorld) - uFogRange.x) / span, 0.0, 1.0);
        color = mix(color, uFogColor, f);
    }
    fragColor = vec4(color, uColor.a);
}
)";

constexpr int kShadowTextureUnit = 1;

void setFrontFace(const glm::mat4& world) {
    // A mirroring scale turns the triangles inside out.
    glFrontFace(glm::determinant(glm::mat3(world)) < 0.0f ? GL_CW : GL_CCW);
}

}  // namespace

MeshPass::MeshPass()
    : depth_("shadow depth", kDepthVertex, kDepthFragment),
      depthModel_(depth_.location("uModel")),
      depthLightViewProjection_(depth_.location("uLightViewProjection")),
      lit_("lit mesh", kLitVertex, kLitFragment) {
    at_ = {lit_.location("uModel"),
           lit_.location("uNormalMatrix"),
           lit_.location("uViewProjection"),
           lit_.location("uLightViewProjection"),
           lit_.location("uNormalOffset"),
           lit_.location("uColor"),
           lit_.location("uEmissive"),
           lit_.location("uUnlit"),
           lit_.location("uHasLight"),
           lit_.location("uLightDirection"),
           lit_.location("uLightColor"),
           lit_.location("uAmbient"),
           lit_.location("uCameraPosition"),
           lit_.location("uShadows"),
           lit_.location("uShadowMap"),
           lit_.location("uShadowTexel"),
           lit_.location("uFog"),
           lit_.location("uFogColor"),
           lit_.location("uFogRange")};
}

void MeshPass::drawDepth(const std::vector<MeshDraw>& meshes, const glm::mat4& lightViewProjection,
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
        if (!m.castShadows || m.material.unlit) continue;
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
    GlProgram::set(at_.ambient, glm::vec3(settings.ambientSkyColor));
    GlProgram::set(at_.hasLight, lighting.light ? 1 : 0);
    if (lighting.light) {
        GlProgram::set(at_.lightDirection, glm::normalize(lighting.light->direction));
        GlProgram::set(at_.lightColor, lighting.light->color * lighting.light->intensity);
    }
    GlProgram::set(at_.shadows, lighting.shadowMap ? 1 : 0);
    GlProgram::set(at_.shadowMap, kShadowTextureUnit);
    if (lighting.shadowMap) {
        lighting.shadowMap->bindForSampling(kShadowTextureUnit);
        GlProgram::set(at_.lightViewProjection, lighting.lightViewProjection);
        GlProgram::set(at_.shadowTexel, 1.0f / static_cast<float>(lighting.shadowMap->texels()));
        GlProgram::set(at_.normalOffset, lighting.shadowTexelWorld * 1.5f);
    }
    GlProgram::set(at_.fog, settings.fog ? 1 : 0);
    GlProgram::set(at_.fogColor, glm::vec3(settings.fogColor));
    GlProgram::set(at_.fogRange, glm::vec2(settings.fogStart, settings.fogEnd));

    for (const MeshDraw* m : meshes) {
        bool translucent = m->material.color.a < 1.0f;
        if (translucent) {
            glEnable(GL_BLEND);
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        } else {
            glDisable(GL_BLEND);
        }
        glDepthMask(translucent ? GL_FALSE : GL_TRUE);
        setFrontFace(m->world);
        GlProgram::set(at_.model, m->world);
        GlProgram::set(at_.normalMatrix, glm::transpose(glm::inverse(glm::mat3(m->world))));
        GlProgram::set(at_.color, m->material.color);
        GlProgram::set(at_.emissive, m->material.emissive);
        GlProgram::set(at_.unlit, m->material.unlit ? 1 : 0);
        cache.get(*m).draw();
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glFrontFace(GL_CCW);
}

}  // namespace engine
