#include "platform/render/GlRenderer.h"

#include <algorithm>

#include <epoxy/gl.h>
#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

#include "platform/render/GlMeshCache.h"
#include "platform/render/MeshPass.h"
#include "platform/render/ShadowFit.h"
#include "platform/render/ShadowMap.h"
#include "platform/render/SkyPass.h"
#include "platform/render/UiPainter.h"

namespace engine {

GlRenderer::GlRenderer(Log& log, GlRendererOptions options)
    : options_(options),
      meshes_(std::make_unique<GlMeshCache>()),
      shadowMap_(std::make_unique<ShadowMap>(options.shadowMapTexels)),
      sky_(std::make_unique<SkyPass>()),
      meshPass_(std::make_unique<MeshPass>()),
      ui_(std::make_unique<UiPainter>(log)) {}

GlRenderer::~GlRenderer() = default;

void GlRenderer::draw(const RenderFrame& frame, const UiDrawList& overlay) {
    if (viewport_.x <= 0 || viewport_.y <= 0) return;  // minimised
    float aspect = static_cast<float>(viewport_.x) / static_cast<float>(viewport_.y);
    // Without a camera the sky still shows, seen level from a default view.
    CameraView camera = frame.camera.value_or(CameraView{});
    MeshLighting lighting = prepareLighting(frame, camera, aspect);

    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, viewport_.x, viewport_.y);
    const SkyMaterial& skyMaterial = frame.settings.skyMaterial;
    glClearColor(skyMaterial.horizon.r, skyMaterial.horizon.g, skyMaterial.horizon.b, 1.0f);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glm::mat4 rotationOnly(glm::mat3(camera.view()));
    sky_->draw(skyMaterial, glm::inverse(camera.projection(aspect) * rotationOnly));

    if (frame.camera) {
        ordered_.clear();
        for (const MeshDraw& m : frame.meshes) ordered_.push_back(&m);
        // Opaque first in scene order, then see-through meshes from far to near over them.
        glm::vec3 eye = camera.position;
        auto seeThrough = [](const MeshDraw* m) { return m->material.color.a < 1.0f; };
        auto firstSeeThrough =
            std::stable_partition(ordered_.begin(), ordered_.end(), [&](auto* m) { return !seeThrough(m); });
        std::stable_sort(firstSeeThrough, ordered_.end(), [&](const MeshDraw* a, const MeshDraw* b) {
            return glm::distance(eye, glm::vec3(a->world[3])) > glm::distance(eye, glm::vec3(b->world[3]));
        });
        meshPass_->drawLit(ordered_, lighting, *meshes_);
    }
    ui_->draw(overlay, viewport_);
}

MeshLighting GlRenderer::prepareLighting(const RenderFrame& frame, const CameraView& camera, float aspect) {
    MeshLighting lighting;
    lighting.viewProjection = camera.projection(aspect) * camera.view();
    lighting.cameraPosition = camera.position;
    lighting.light = frame.light;
    lighting.settings = &frame.settings;
    bool anyCaster = std::any_of(frame.meshes.begin(), frame.meshes.end(),
                                 [](const MeshDraw& m) { return m.castShadows && !m.material.unlit; });
    if (!frame.camera || !frame.light || frame.light->shadows != ShadowMode::Soft || !anyCaster)
        return lighting;

    lighting.lightViewProjection =
        fitShadowViewProjection(camera, aspect, frame.light->direction, options_.shadowDistance,
                                options_.shadowCasterReach, shadowMap_->texels());
    shadowMap_->beginWrite();
    meshPass_->drawDepth(frame.meshes, lighting.lightViewProjection, *meshes_);
    lighting.shadowMap = shadowMap_.get();
    // The light's projection scales x by 1 / (half the covered width).
    const glm::mat4& m = lighting.lightViewProjection;
    float halfWidth = 1.0f / glm::length(glm::vec3(m[0][0], m[1][0], m[2][0]));
    lighting.shadowTexelWorld = 2.0f * halfWidth / static_cast<float>(shadowMap_->texels());
    return lighting;
}

Image GlRenderer::readPixels() const {
    int w = viewport_.x, h = viewport_.y;
    std::vector<std::uint8_t> bottomUp(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    std::vector<std::uint8_t> topDown(bottomUp.size());
    std::size_t row = static_cast<std::size_t>(w) * 4;
    for (int y = 0; y < h; ++y)
        std::copy_n(bottomUp.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(h - 1 - y) * row),
                    row, topDown.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(y) * row));
    // The window's alpha channel is whatever blending left there; a screenshot is opaque.
    for (std::size_t i = 3; i < topDown.size(); i += 4) topDown[i] = 255;
    return Image(w, h, std::move(topDown));
}

}  // namespace engine
