/*
 * Turns the live scene into a RenderFrame and an overlay list, and hands both to the renderer.
 * render() just notes the engine as uncollected; collectIfAsked() does the gathering, at once when
 * a renderer is attached, otherwise when frame(), overlay() or a screenshot asks. The frame,
 * overlay and mesh slots are kept between frames so their storage is reused. Mesh data is borrowed
 * from the mesh cache by pointer, not copied.
 */
#include "platform/render/RenderSystem.h"

#include <cmath>

#include <glm/trigonometric.hpp>

#include "platform/core/CallbackGuard.h"
#include "platform/core/ComponentIndex.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/DirectionalLight.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PointLight.h"
#include "platform/render/SpotLight.h"

namespace engine {

void RenderSystem::addOverlayProvider(const void* owner, OverlayProvider provider, ProviderList list) {
    providers_.push_back({owner, std::move(provider), list, {}});
}

void RenderSystem::removeOverlayProviders(const void* owner) {
    std::erase_if(providers_, [owner](const Provider& p) { return p.owner == owner; });
}

// Without a renderer the engine's address is all that is kept, so the engine must outlive any
// later frame() or overlay() call that collects from it. Warming up comes before the collection
// and the draw.
void RenderSystem::render(Engine& engine) {
    uncollected_ = &engine;
    if (!renderer_) return;
    warmUpIfNewScene(engine);
    collectIfAsked();
    renderer_->draw(frame_, overlay_);
}

void RenderSystem::collectIfAsked() {
    if (!uncollected_) return;
    Engine& engine = *uncollected_;
    // Cleared before collecting, so a provider that calls frame() or overlay() while filling its
    // list returns here at once instead of recursing without end.
    uncollected_ = nullptr;
    collectScene(engine);
    collectOverlay();
}

const RenderFrame& RenderSystem::frame() {
    collectIfAsked();
    return frame_;
}

const UiDrawList& RenderSystem::overlay() {
    collectIfAsked();
    return overlay_;
}

void RenderSystem::collectScene(Engine& engine) {
    const RenderSettings* settings = engine.find<RenderSettings>();
    frame_.settings = settings ? *settings : RenderSettings{};
    frame_.camera.reset();
    frame_.light.reset();
    frame_.meshes.clear();
    frame_.localLights.clear();
    ComponentIndex& components = engine.components();
    // Has no meaning until a camera is taken, so a lone camera of depth -1 still wins. With depths
    // 0, 2 and 2 the second camera is kept.
    int cameraDepth = 0;
    for (const ComponentIndex::Entry& entry : components.ofType<Camera>()) {
        auto* camera = static_cast<Camera*>(entry.get());
        if (!camera || !camera->isActiveAndEnabled()) continue;
        // Ties keep the first camera in scene order.
        if (frame_.camera && camera->depth <= cameraDepth) continue;
        cameraDepth = camera->depth;
        const Transform& at = camera->transform();
        frame_.camera =
            CameraView{at.position(), at.rotation(), camera->fieldOfViewDegrees, camera->nearPlane, camera->farPlane};
    }
    for (const ComponentIndex::Entry& entry : components.ofType<DirectionalLight>()) {
        auto* light = static_cast<DirectionalLight*>(entry.get());
        if (!light || !light->isActiveAndEnabled()) continue;
        // The first active light in the index's order is the frame's only directional light.
        frame_.light = LightView{light->transform().forward(), light->color, light->intensity, light->shadows};
        break;
    }
    // Counts active renderers only. When one turns off, those after it move down a slot and each
    // looks its mesh up again once.
    std::size_t slot = 0;
    for (const ComponentIndex::Entry& entry : components.ofType<MeshRenderer>()) {
        auto* mesh = static_cast<MeshRenderer*>(entry.get());
        if (!mesh || !mesh->isActiveAndEnabled()) continue;
        frame_.meshes.push_back({mesh->mesh, &meshData(slot++, *mesh), mesh->material,
                                 mesh->transform().worldMatrix(), mesh->castShadows, mesh->isStatic,
                                 mesh->coarse.mesh.get(), mesh->coarse.gap.metres()});
    }
    for (const ComponentIndex::Entry& entry : components.ofAnyType<PointLight, SpotLight>()) {
        Component* c = entry.get();
        if (!c || !c->isActiveAndEnabled()) continue;
        const Transform& at = c->transform();
        // `which` is the position in the type list above: 0 is PointLight, 1 is SpotLight.
        if (entry.which == 0) {
            auto* lamp = static_cast<PointLight*>(c);
            // No cosine falls below -1, so a cone limit of -2 takes in all directions and the
            // direction given here is a mere filler.
            frame_.localLights.push_back(
                {at.position(), {0, -1, 0}, lamp->color * lamp->intensity, lamp->range, -2.0f, -2.0f});
        } else {
            auto* spot = static_cast<SpotLight*>(c);
            // Cone angles are stored as cosines, which shrink as the angle grows: 30 degrees gives
            // about 0.87, 45 about 0.71.
            frame_.localLights.push_back({at.position(), at.forward(), spot->color * spot->intensity, spot->range,
                                          std::cos(glm::radians(spot->innerDegrees)),
                                          std::cos(glm::radians(spot->outerDegrees))});
        }
    }
}

void RenderSystem::warmUpIfNewScene(Engine& engine) {
    std::uint64_t loads = engine.scenes().loads();
    // An empty drawnOfLoad_ differs from any count, so attaching a renderer restarts the frame
    // count even when the scene is unchanged.
    if (drawnOfLoad_ != loads) {
        drawnOfLoad_ = loads;
        framesOfLoad_ = 0;
    }
    // The counter reads 0 on a load's first frame, 1 on its second and more after that, so the
    // rest runs once per load.
    if (framesOfLoad_++ != 1) return;
    const RenderSettings* settings = engine.find<RenderSettings>();
    RenderFrame everything;
    everything.settings = settings ? *settings : RenderSettings{};
    ComponentIndex& components = engine.components();
    for (const ComponentIndex::Entry& entry : components.ofType<DirectionalLight>()) {
        auto* light = static_cast<DirectionalLight*>(entry.get());
        if (!light) continue;
        // Each light overwrites the one before until an active one ends the loop; if none is
        // active, the last one found stands in, so a light that is off now is still prepared for.
        everything.light = LightView{light->transform().forward(), light->color, light->intensity, light->shadows};
        if (light->isActiveAndEnabled()) break;
    }
    for (const ComponentIndex::Entry& entry : components.ofType<MeshRenderer>()) {
        auto* mesh = static_cast<MeshRenderer*>(entry.get());
        if (!mesh) continue;
        // Goes to the cache directly: inactive renderers are included here, and passing them
        // through meshData() would disturb slots numbered by active ones.
        everything.meshes.push_back({mesh->mesh, &meshes_.get(mesh->mesh), mesh->material, glm::mat4(1.0f),
                                     mesh->castShadows, mesh->isStatic, mesh->coarse.mesh.get(), mesh->coarse.gap.metres()});
    }
    for (const ComponentIndex::Entry& entry : components.ofAnyType<PointLight, SpotLight>())
        if (entry.get()) everything.localLights.emplace_back();
    renderer_->warmUp(everything);
}

const MeshData& RenderSystem::meshData(std::size_t slot, const MeshRenderer& renderer) {
    // The same renderers come in the same order frame after frame: each keeps its mesh without a lookup
    // until it, or the shape it shows, changes.
    if (slot >= meshSlots_.size()) meshSlots_.resize(slot + 1);
    MeshSlot& kept = meshSlots_[slot];
    // Comparing the shape as well as the address catches a new renderer placed where a destroyed
    // one was. The kept desc also shares ownership of a custom mesh, so its address cannot be
    // reused by another while the slot compares against it.
    if (kept.renderer != &renderer || !kept.data || !(kept.desc == renderer.mesh)) {
        kept.renderer = &renderer;
        kept.desc = renderer.mesh;
        kept.data = &meshes_.get(renderer.mesh);
    }
    return *kept.data;
}

void RenderSystem::collectOverlay() {
    // Items are copied over last frame's in place, so that their texts reuse the storage they had.
    std::size_t count = 0;
    for (std::size_t i = 0; i < providers_.size(); ++i) {
        Provider& provider = providers_[i];
        // A KeptFromLastFrame list is passed on still full, and its provider has to replace the
        // contents itself.
        if (provider.handed == ProviderList::Empty) provider.items.clear();
        try {
            provider.fill(provider.items);
        } catch (...) {
            log_.error("overlay provider failed: " + currentExceptionText());
            // Drops whatever the failed provider had added for this frame; the other providers
            // still draw.
            continue;
        }
        for (const UiDrawItem& item : provider.items) {
            if (count < overlay_.size())
                overlay_[count] = item;
            else
                overlay_.push_back(item);
            ++count;
        }
    }
    // Cuts off what is left of a longer last frame: 10 items then and 7 now leaves 3 stale ones at
    // the end.
    overlay_.resize(count);
}

bool RenderSystem::saveScreenshot(const std::string& path) {
    if (!renderer_) {
        log_.error("screenshot '" + path + "' not taken: no window (headless run has no GL context)");
        return false;
    }
    // Does work only if the last frame went undrawn, such as when the renderer was attached after
    // it.
    collectIfAsked();
    // Drawn again because a window's back buffer is undefined once it has been swapped. It uses
    // the frame as collected, so scene changes made since then do not show.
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
