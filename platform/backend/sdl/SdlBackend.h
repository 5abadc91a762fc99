#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "platform/backend/sdl/SdlEventPump.h"
#include "platform/backend/sdl/SdlSession.h"
#include "platform/backend/sdl/SdlWindow.h"
#include "platform/core/Handle.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/RenderSystem.h"

namespace engine {

class Engine;
class FrameClock;
class Log;

struct SdlBackendOptions {
    SdlWindowOptions window;
    GlRendererOptions renderer;
    /// Where F12 screenshots go; empty: the current directory.
    std::filesystem::path screenshotDir;
    /// Work begun once SDL is up, before the window is made, and ended before SDL stops (the sound
    /// device opens there, beside the window's start).
    SdlSessionHooks session;
};

/// The desktop (and phone) front end: SDL window, GL renderer, events, and a frame loop on the real
/// clock. Create it after the engine, and give the engine a RenderSystem service before attaching.
class SdlBackend {
public:
    using ScreenHandler = std::function<void(glm::ivec2 drawablePixels, float dpi)>;

    /// Throws SdlError (no display, no GL 3.3) or GlError (shaders) with the reason.
    explicit SdlBackend(Log& log, SdlBackendOptions options = {});
    ~SdlBackend();
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    /// Lets the engine's RenderSystem draw through this window. Throws std::logic_error without one.
    void attach(Engine& engine);
    /// The game's window loop, until the engine is asked to quit: events, `beforeFrame`, the engine
    /// frame on the real clock and present, `afterFrame` with the frame's seconds; without vsync it
    /// sleeps to the display's refresh. In the browser the page calls the frames and this never returns.
    void run(Engine& engine, const std::function<void()>& beforeFrame = {},
             const std::function<void(double seconds)>& afterFrame = {});

    // One frame's steps, for callers that drive frames themselves (tests, benchmarks).
    void pumpEvents(Engine& engine);
    /// Engine frame + F12 screenshot + present.
    void frame(Engine& engine, double seconds);
    void present() { window_.present(); }

    /// Told the drawable size and dpi at attach and whenever they change (resize, rotation, full screen).
    void onScreenChanged(ScreenHandler handler) { screenChanged_ = std::move(handler); }
    /// A timestamped PNG in the screenshot folder; false (and a log line) when it cannot be written.
    bool saveScreenshot();

    SdlWindow& window() { return window_; }
    GlRenderer& renderer() { return renderer_; }
    SdlEventPump& events() { return events_; }

private:
    void syncScreen();
    /// One turn of the loop; false once the engine is to quit.
    bool step(Engine& engine, FrameClock& clock, const std::function<void()>& beforeFrame,
              const std::function<void(double)>& afterFrame);

    Log& log_;
    SdlBackendOptions options_;
    SdlSession session_;
    SdlWindow window_;
    GlRenderer renderer_;
    SdlEventPump events_;
    Handle<RenderSystem> renderSystem_;
    ScreenHandler screenChanged_;
    glm::ivec2 lastDrawable_{0};
    float lastDpi_ = 0.0f;
#ifdef __EMSCRIPTEN__
    std::function<void()> browserFrame_;  ///< the frame the page calls
#endif
};

}  // namespace engine
