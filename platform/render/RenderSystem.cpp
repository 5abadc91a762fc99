#include "platform/render/RenderSystem.h"

#include <cmath>

#include <glm/trigonometric.hpp>

#include "platform/core/CallbackGuard.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/DirectionalLight.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PointLight.h"
#include "platform/render/SpotLight.h"

namespace engine {

void RenderSystem::addOverlayProvider(const void* owner, OverlayProvider provider) {
    providers_.push_back({owner, std::move(provider)});
}

void RenderSystem::removeOverlayProviders(const void* owner) {
    std::erase_if(providers_, [owner](const Provider& p) { return p.owner == owner; });
}

void RenderSystem::render(Engine& engine) {
    collectScene(engine);
    collectOverlay();
    if (renderer_) renderer_->draw(frame_, overlay_);
}

void RenderSystem::collectScene(Engine& engine) {
    const RenderSettings* settings = engine.find<RenderSettings>();
    frame_.settings = settings ? *settings : RenderSettings{};
    frame_.camera.reset();
    frame_.light.reset();
    frame_.meshes.clear();
    frame_.localLights.clear();
    int cameraDepth = 0;
    engine.scenes().walk([&](SceneObject& object) {
        if (!object.activeInHierarchy()) return false;
        for (std::size_t i = 0; i < object.componentCount(); ++i) {
            Component& c = object.component(i);
            if (!c.isActiveAndEnabled()) continue;
            if (auto* mesh = dynamic_cast<MeshRenderer*>(&c)) {
                frame_.meshes.push_back({mesh->mesh, &meshes_.get(mesh->mesh), mesh->material,
                                         object.transform().worldMatrix(), mesh->castShadows, mesh->isStatic});
            } else if (auto* camera = dynamic_cast<Camera*>(&c)) {
                // Ties keep the first camera in scene order.
                if (frame_.camera && camera->depth <= cameraDepth) continue;
                cameraDepth = camera->depth;
                frame_.camera = CameraView{object.transform().position(), object.transform().rotation(),
                                           camera->fieldOfViewDegrees, camera->nearPlane, camera->farPlane};
            } else if (auto* light = dynamic_cast<DirectionalLight*>(&c); light && !frame_.light) {
                frame_.light =
                    LightView{object.transform().forward(), light->color, light->intensity, light->shadows};
            } else if (auto* lamp = dynamic_cast<PointLight*>(&c)) {
                frame_.localLights.push_back({object.transform().position(), {0, -1, 0},
                                              lamp->color * lamp->intensity, lamp->range, -2.0f, -2.0f});
            } else if (auto* spot = dynamic_cast<SpotLight*>(&c)) {
                frame_.localLights.push_back({object.transform().position(), object.transform().forward(),
                                              spot->color * spot->intensity, spot->range,
                                              std::cos(glm::radians(spot->innerDegrees)),
                                              std::cos(glm::radians(spot->outerDegrees))});
            }
        }
        return true;
    });
}

void RenderSystem::collectOverlay() {
    overlay_.clear();
    for (std::size_t i = 0; i < providers_.size(); ++i) {
        scratch_.clear();
        try {
            providers_[i].fill(scratch_);
        } catch (...) {
            log_.error("overlay provider failed: " + currentExceptionText());
            continue;
        }
        overlay_.insert(overlay_.end(), std::make_move_iterator(scratch_.begin()),
                        std::make_move_iterator(scratch_.end()));
    }
}

bool RenderSystem::saveScreenshot(const std::string& path) {
    if (!renderer_) {
        log_.error("screenshot '" + path + "' not taken: no window (headless run has no GL context)");
        return false;
    }
    renderer_->draw(frame_, overlay_);
    std::string error;
    if (!renderer_->readPixels().savePng(path, error)) {
        log_.error("screenshot not saved: " + error);
        return false;
    }
    log_.write("screenshot saved to " + path);
    return true;
}

}  // namespace engine
