/*
 * Draws one frame's meshes in two kinds of pass. The depth pass writes shadow casters into the
 * bound shadow map with one small program. The lit pass chooses a shader variant per draw from the
 * material, sun, shadows, lamps and fog, compiles it on first use and keeps it while the pass
 * object lives. Uniforms belong to a GL program, so the lit pass tracks per program what was sent:
 * frame values once per call, lamps when the set changes, material when it differs or the program
 * was switched. The shadow maps must be filled before the lit pass samples them, and both passes
 * reset the shared GL state they leave behind.
 */
#include "platform/render/MeshPass.h"

#include <cmath>

#include "platform/render/Gl.h"
#include <glm/ext/matrix_transform.hpp>
#include <glm/matrix.hpp>

#include "platform/render/GlMeshCache.h"
#include "platform/render/GlTexture.h"
#include "platform/render/MeshShaders.h"
#include "platform/render/ShaderCommon.h"
#include "platform/render/ShadowMap.h"

namespace engine {

namespace {

// Reads just the position attribute: the light's matrix is set once per pass and the model matrix
// once per caster.
const char* kDepthVertex = R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uLightViewProjection;
void main() { gl_Position = uLightViewProjection * uModel * vec4(aPosition, 1.0); }
)";

// Empty because the pass needs no colour: GL writes the depth by itself after the fragment stage.
const char* kDepthFragment = R"(
void main() {}
)";

// The three units must differ, since all three textures stay bound throughout a lit pass.
constexpr int kNoiseTextureUnit = 0;
constexpr int kShadowTextureUnit = 1;
constexpr int kNearShadowTextureUnit = 2;

/// A light's orthographic projection taken on to its map's texture space (0..1, depth too), so the
/// vertices hand the fragments what they look the map up with.
glm::mat4 clipToTexture(const glm::mat4& lightViewProjection) {
    // The scale applies first and the shift second: a clip coordinate of -1 becomes -0.5 and then
    // 0, and +1 becomes 0.5 and then 1. Swapping the factors would put the range at 0 to 0.5 for x
    // = -1 to 0 and lose the rest of the mapping.
    glm::mat4 bias = glm::translate(glm::mat4(1.0f), glm::vec3(0.5f)) * glm::scale(glm::mat4(1.0f), glm::vec3(0.5f));
    return bias * lightViewProjection;
}

/// The frame's local lights whose reach touches `bounds`, one bit each; all of them where the bounds
/// are not known.
unsigned lightsReaching(const Bounds* bounds, const MeshLighting& lighting) {
    // Three lights give 8 - 1 = 7, binary 111; no lights give 0, so the result is empty with or
    // without bounds.
    unsigned all = (1u << lighting.localLightCount) - 1u;
    if (!bounds) return all;
    unsigned reaching = 0;
    for (int i = 0; i < lighting.localLightCount; ++i) {
        const glm::vec4& light = lighting.localPosition[static_cast<std::size_t>(i)];
        // The light's w is its range in metres. The test is strict because the shader's falloff is
        // already zero at exactly that distance.
        if (bounds->distanceTo(glm::vec3(light)) < light.w) reaching |= 1u << i;
    }
    return reaching;
}

// A scale of (-1, 1, 1) has determinant -1 and selects clockwise fronts. Both culling and the
// shader's gl_FrontFacing follow this setting, so a mirrored mesh drawn without it would show its
// inner side.
void setFrontFace(const glm::mat4& world) {
    // A mirroring scale turns the triangles inside out.
    glFrontFace(glm::determinant(glm::mat3(world)) < 0.0f ? GL_CW : GL_CCW);
}

}  // namespace

MeshPass::MeshPass()
    : depth_("shadow depth", kDepthVertex, kDepthFragment),
      depthModel_(depth_.location("uModel")),
      depthLightViewProjection_(depth_.location("uLightViewProjection")) {}

// The method is const because the table is a mutable cache. Programs sit behind unique_ptr in a
// fixed array and are not replaced once made, so the returned reference stays valid and drawLit
// can compare addresses to detect a program switch.
const MeshPass::LitProgram& MeshPass::program(const LitVariant& variant) const {
    std::unique_ptr<LitProgram>& slot = lit_[static_cast<std::size_t>(variant.index())];
    if (slot) return *slot;
    slot = std::make_unique<LitProgram>(litMeshVertexShader(variant), litMeshFragmentShader(variant));
    ++programsMade_;
    return *slot;
}

MeshPass::LitProgram::LitProgram(const std::string& vertex, const std::string& fragment)
    : program("lit mesh", vertex.c_str(), fragment.c_str()) {
    // This list fills LitLocations by position and all its fields are int, so the order must match
    // the struct exactly; two swapped entries would still compile and send values to the wrong
    // uniforms.
    at = {program.location("uModel"),
                    program.location("uNormalMatrix"),
                    program.location("uViewProjection"),
                    program.location("uLightTexture"),
                    program.location("uNormalOffset"),
                    program.location("uColor"),
                    program.location("uEmissive"),
                    program.location("uDetail"),
                    program.location("uLightDirection"),
                    program.location("uLightColor"),
                    program.location("uAmbientSky"),
                    program.location("uAmbientGround"),
                    program.location("uSkyTop"),
                    program.location("uSkyHorizon"),
                    program.location("uCameraPosition"),
                    program.location("uShadowMap"),
                    program.location("uNoise"),
                    program.location("uFogColor"),
                    program.location("uFogRange"),
                    program.location("uNearLightTexture"),
                    program.location("uNearNormalOffset"),
                    program.location("uNearShadowMap"),
                    program.location("uLocalCount"),
                    program.location("uLocalPosition[0]"),
                    program.location("uLocalColor[0]"),
                    program.location("uLocalDirection[0]")};
}

void MeshPass::drawDepth(std::span<const MeshDraw* const> meshes, const glm::mat4& lightViewProjection,
                         GlMeshCache& cache, CastingFaces faces) const {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    // Both faces cast, so open shapes (a plane as a roof) throw shadows too; the slope-scaled offset
    // keeps lit faces from shadowing themselves. Closed shapes cast as well from their faces turned
    // away from the light alone, and a software renderer bins no triangle it culls.
    if (faces == CastingFaces::Both) {
        glDisable(GL_CULL_FACE);
    } else {
        // Dropping the front faces leaves the far side of a closed shape to write the depth, so
        // the stored surface lies behind the lit one.
        glEnable(GL_CULL_FACE);
        glCullFace(GL_FRONT);
    }
    glEnable(GL_POLYGON_OFFSET_FILL);
    // The first factor grows with the triangle's slope as seen from the light, the second is a
    // constant step; positive values push the stored depth away from the light.
    glPolygonOffset(2.0f, 2.0f);
    depth_.use();
    GlProgram::set(depthLightViewProjection_, lightViewProjection);
    for (const MeshDraw* m : meshes) {
        // Unlit markers and helpers stay out of the light altogether: they neither take nor cast shadows.
        if (!m->castShadows || m->material.unlit) continue;
        GlProgram::set(depthModel_, m->world);
        // Winding matters only while culling is on, so the determinant is skipped when both faces
        // cast.
        if (faces != CastingFaces::Both) setFrontFace(m->world);
        cache.get(*m).draw();
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glCullFace(GL_BACK);
    glFrontFace(GL_CCW);
}

void MeshPass::setFrameUniforms(const LitProgram& p, const MeshLighting& lighting) const {
    const LitLocations& at = p.at;
    // The settings pointer is dereferenced unchecked, here and in drawLit: callers must set it
    // before drawing anything lit.
    const RenderSettings& settings = *lighting.settings;
    GlProgram::set(at.viewProjection, lighting.viewProjection);
    GlProgram::set(at.cameraPosition, lighting.cameraPosition);
    GlProgram::set(at.ambientSky, linearColor(settings.ambientSkyColor));
    GlProgram::set(at.ambientGround, linearColor(settings.ambientGroundColor));
    GlProgram::set(at.skyTop, linearColor(settings.skyMaterial.top));
    GlProgram::set(at.skyHorizon, linearColor(settings.skyMaterial.horizon));
    if (lighting.light) {
        // The fragment stage uses this direction in dot products without normalising it again.
        GlProgram::set(at.lightDirection, glm::normalize(lighting.light->direction));
        GlProgram::set(at.lightColor, linearColor(lighting.light->color) * lighting.light->intensity);
    }
    // Set even when there are no maps. Samplers start out on unit 0, where the noise texture is,
    // and GL rejects a draw whose program has samplers of different types on the same unit.
    GlProgram::set(at.shadowMap, kShadowTextureUnit);
    GlProgram::set(at.nearShadowMap, kNearShadowTextureUnit);
    if (lighting.shadowMap) {
        GlProgram::set(at.lightTexture, clipToTexture(lighting.lightViewProjection));
        // The lookup point moves one and a half texels along the normal: with texels of 0.1 m that
        // is 0.15 m. The offset thus follows the map's resolution.
        GlProgram::set(at.normalOffset, lighting.shadowTexelWorld * 1.5f);
    }
    if (lighting.nearShadowMap) {
        GlProgram::set(at.nearLightTexture, clipToTexture(lighting.nearLightViewProjection));
        GlProgram::set(at.nearNormalOffset, lighting.nearShadowTexelWorld * 1.5f);
    }
    GlProgram::set(at.noise, kNoiseTextureUnit);
    GlProgram::set(at.fogColor, linearColor(settings.fogColor));
    GlProgram::set(at.fogRange, glm::vec2(settings.fogStart, settings.fogEnd));
}

void MeshPass::setLocalLights(const LitProgram& p, const MeshLighting& lighting, unsigned lights) {
    // Left uninitialised on purpose of the packing below: just the first `count` entries are
    // written and sent.
    std::array<glm::vec4, MeshLighting::kMaxLocalLights> position, color, direction;
    int count = 0;
    for (int i = 0; i < lighting.localLightCount; ++i) {
        if (!(lights & (1u << i))) continue;
        auto at = static_cast<std::size_t>(i);
        // Chosen lights are packed without gaps, as the shader loops from 0 to the count. A mask
        // of binary 101 puts light 0 in slot 0 and light 2 in slot 1, with a count of 2.
        auto to = static_cast<std::size_t>(count++);
        position[to] = lighting.localPosition[at];
        color[to] = lighting.localColor[at];
        direction[to] = lighting.localDirection[at];
    }
    GlProgram::set(p.at.localCount, count);
    GlProgram::set(p.at.localPosition, position.data(), count);
    GlProgram::set(p.at.localColor, color.data(), count);
    GlProgram::set(p.at.localDirection, direction.data(), count);
}

void MeshPass::drawLit(std::span<const LitDraw> draws, const MeshLighting& lighting, GlMeshCache& cache) const {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    if (lighting.shadowMap) lighting.shadowMap->bindForSampling(kShadowTextureUnit);
    if (lighting.nearShadowMap) lighting.nearShadowMap->bindForSampling(kNearShadowTextureUnit);
    if (lighting.noise) lighting.noise->bind(kNoiseTextureUnit);

    // Frame uniforms go to each program once, the first time this frame uses it; its local lights
    // whenever a draw needs others than it holds.
    std::array<bool, LitVariant::kCount> ready{};
    // Zero means no lamps. A draw without lamps matches this starting value and sends nothing,
    // while the first draw with lamps differs and does send. The record lasts for one call, so a
    // new frame's lamp positions are sent afresh.
    std::array<unsigned, LitVariant::kCount> heldLights{};
    const LitProgram* current = nullptr;
    const Material* last = nullptr;
    for (const LitDraw& draw : draws) {
        const MeshDraw* m = draw.mesh;
        bool shadows = lighting.shadowMap != nullptr;
        // The lamps that reach no part of a draw light none of its pixels: they cost it nothing.
        unsigned lights = m->material.unlit ? 0u : lightsReaching(draw.bounds, lighting);
        LitVariant variant{m->material.surface,
                           m->material.unlit,
                           lighting.light.has_value(),
                           shadows,
                           shadows && lighting.nearShadowMap != nullptr && draw.nearShadows,
                           lights != 0,
                           lighting.settings->fog};
        const LitProgram& p = program(variant);
        auto index = static_cast<std::size_t>(variant.index());
        if (&p != current) {
            p.program.use();
            if (!ready[index]) {
                setFrameUniforms(p, lighting);
                ready[index] = true;
            }
            current = &p;
            // The new program may still hold the colour of an earlier material, so the next
            // comparison must not skip the upload.
            last = nullptr;
        }
        if (lights != heldLights[index]) {
            setLocalLights(p, lighting, lights);
            heldLights[index] = lights;
        }
        // Meshes come sorted by material where they can be, so most draws change no material state.
        if (!last || !(m->material == *last)) {
            bool translucent = m->material.color.a < 1.0f;
            if (translucent) {
                glEnable(GL_BLEND);
                // Alpha has its own factors so that a target that was opaque stays so: 0.4 over
                // 1.0 gives 0.4 + 0.6 = 1.0, where the colour factors would give 0.16 + 0.6 =
                // 0.76.
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            } else {
                glDisable(GL_BLEND);
            }
            // A translucent surface is still depth tested but writes no depth, so things behind it
            // that are drawn later are not cut away. Draws are taken in the order given; blending
            // relies on the caller's order.
            glDepthMask(translucent ? GL_FALSE : GL_TRUE);
            GlProgram::set(p.at.color, glm::vec4(linearColor(m->material.color), m->material.color.a));
            GlProgram::set(p.at.emissive, m->material.emissive);
            GlProgram::set(p.at.detail, m->material.detail);
            last = &m->material;
        }
        setFrontFace(m->world);
        GlProgram::set(p.at.model, m->world);
        // The inverse transpose keeps normals perpendicular under uneven scale: a scale of (2, 1,
        // 1) multiplies them by (0.5, 1, 1). The vertex shader restores unit length. The matrix
        // must be invertible, so no axis may be scaled to zero.
        GlProgram::set(p.at.normalMatrix, glm::transpose(glm::inverse(glm::mat3(m->world))));
        cache.get(*m).draw();
    }
    // Depth writes must be back on for whoever draws next: drawDepth does not set the mask itself,
    // and GL also ignores depth clears while it is off.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glFrontFace(GL_CCW);
}

}  // namespace engine
