#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/FrameHooks.h"
#include "platform/core/Trackable.h"
#include "platform/render/MeshCache.h"
#include "platform/render/RenderFrame.h"
#include "platform/ui/UiDrawList.h"

namespace engine {

class Engine;
class GlRenderer;
class Log;
class MeshRenderer;

/// The frame's render step. It collects the live scene into a RenderFrame and the overlay providers'
/// items into one draw list, and draws them while a renderer (a GL context) is attached. Headless,
/// nobody draws, so nothing is collected in the frame: `frame()` and `overlay()` collect then, as the
/// last frame left the scene, and a headless run can still read what a window would show. Scene-wide
/// look comes from the engine's RenderSettings service (defaults when there is none).
class RenderSystem : public FrameHooks, public Trackable {
public:
    using OverlayProvider = std::function<void(UiDrawList& out)>;

    explicit RenderSystem(Log& log) : log_(log) {}

    /// How a provider is handed its list each frame.
    enum class ProviderList {
        Empty,              ///< an empty list to append to
        KeptFromLastFrame,  ///< the list it filled last frame, to be replaced (its texts keep their storage)
    };

    /// Adds 2D items drawn over the scene; providers draw in the order they were added (ads last, on
    /// top of everything). Each provider fills a list of its own, so it may clear what it is given.
    void addOverlayProvider(const void* owner, OverlayProvider provider, ProviderList list = ProviderList::Empty);
    void removeOverlayProviders(const void* owner);

    /// The window backend attaches its renderer once its GL context exists; nullptr detaches. A new
    /// renderer is made ready for the loaded scene at its first frame.
    void attachRenderer(GlRenderer* renderer) {
        renderer_ = renderer;
        drawnOfLoad_.reset();
    }
    bool hasRenderer() const { return renderer_ != nullptr; }

    /// What the last frame shows (cameras, light, meshes, settings) and its overlay. Ask again after
    /// each frame: headless, that is when it is collected.
    const RenderFrame& frame();
    const UiDrawList& overlay();
    /// Generated meshes, shared with whoever needs the same triangles (collision shapes).
    MeshCache& meshes() { return meshes_; }

    /// Draws the last frame again and writes it as a PNG. False, with a log line, when there is no GL
    /// context or the file cannot be written.
    bool saveScreenshot(const std::string& path);

    void render(Engine& engine) override;

private:
    struct Provider {
        const void* owner;
        OverlayProvider fill;
        ProviderList handed;
        UiDrawList items;
    };
    /// A renderer's place among this frame's live renderers and what it shows.
    struct MeshSlot {
        const MeshRenderer* renderer = nullptr;
        MeshDesc desc;
        const MeshData* data = nullptr;
    };
    void collectIfAsked();
    void collectScene(Engine& engine);
    const MeshData& meshData(std::size_t slot, const MeshRenderer& renderer);
    void collectOverlay();
    /// Hands the renderer all the scene can draw once per scene load, the inactive parts too: what
    /// comes into view or turns on mid-play then finds its mesh and its programs made. At the scene's
    /// second frame: the first shows the scene as soon as what it draws is made, and the rest is
    /// made while the scene is still starting (a level's countdown, the menu's first moment).
    void warmUpIfNewScene(Engine& engine);

    Log& log_;
    GlRenderer* renderer_ = nullptr;
    Engine* uncollected_ = nullptr;  // the engine whose last frame went undrawn and is not collected yet
    std::vector<Provider> providers_;
    RenderFrame frame_;
    UiDrawList overlay_;
    MeshCache meshes_;
    std::vector<MeshSlot> meshSlots_;
    std::optional<std::uint64_t> drawnOfLoad_;  // the scene load whose frames are being drawn
    int framesOfLoad_ = 0;
};

}  // namespace engine
