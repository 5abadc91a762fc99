/*
 * Binds the SDL window, GL renderer and event pump to an engine and drives its frames. Each turn
 * polls events, lets the caller act, measures the time since the last turn, runs the engine's
 * frame and presents it; a quit request seen before that frame ends the loop undrawn. Drawing
 * needs the engine's RenderSystem attached first, which run() sees to when another or none is. On
 * the desktop run() loops itself, while in the browser the page calls the same step.
 */
#include "platform/backend/sdl/SdlBackend.h"

#include <chrono>
#include <ctime>
#include <iomanip>
#include <optional>
#include <sstream>
#include <stdexcept>

#include "platform/backend/sdl/FrameClock.h"
#include "platform/backend/sdl/FramePacer.h"
#include "platform/core/Engine.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {

namespace {

// Milliseconds are padded to three digits, so 7 ms ends the name in -007.png; two names made
// within the same millisecond are equal.
std::string timestampedName() {
    auto now = std::chrono::system_clock::now();
    std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm local{};
    localtime_r(&seconds, &local);
    std::ostringstream name;
    name << "screenshot-" << std::put_time(&local, "%Y%m%d-%H%M%S") << '-' << std::setw(3)
         << std::setfill('0') << millis << ".png";
    return name.str();
}

}  // namespace

// Members are built in the header's order, so the session exists before the window and the window
// before the renderer. They read options_, since the parameter has been moved from by then.
SdlBackend::SdlBackend(Log& log, SdlBackendOptions options)
    : log_(log),
      options_(std::move(options)),
      session_(log, options_.session),
      window_(log, options_.window),
      renderer_(log, options_.renderer),
      events_(log, window_) {}

SdlBackend::~SdlBackend() {
    // Runs before renderer_ is destroyed, so a render system that outlives this object keeps no
    // pointer to it.
    if (RenderSystem* system = renderSystem_.get()) system->attachRenderer(nullptr);
}

void SdlBackend::attach(Engine& engine) {
    RenderSystem* system = engine.find<RenderSystem>();
    if (!system) throw std::logic_error("the window needs the engine's RenderSystem service to draw");
    if (RenderSystem* previous = renderSystem_.get(); previous && previous != system)
        previous->attachRenderer(nullptr);
    system->attachRenderer(&renderer_);
    renderSystem_ = system;
    // Forgetting the last size makes any non-empty drawable count as changed, so the screen
    // handler is told even when the size is the same as before.
    lastDrawable_ = glm::ivec2(0);
    syncScreen();
}

void SdlBackend::syncScreen() {
    glm::ivec2 drawable = window_.drawableSize();
    float dpi = window_.displayDpi();
    renderer_.setViewport(drawable);
    if (drawable == lastDrawable_ && dpi == lastDpi_) return;
    lastDrawable_ = drawable;
    lastDpi_ = dpi;
    if (screenChanged_) screenChanged_(drawable, dpi);
}

void SdlBackend::pumpEvents(Engine& engine) {
    events_.pump(engine);
}

void SdlBackend::frame(Engine& engine, double seconds) {
    syncScreen();
    engine.runFrame(seconds);
    if (events_.takeScreenshotRequest()) saveScreenshot();
    present();
}

bool SdlBackend::step(Engine& engine, FrameClock& clock, const std::function<void()>& beforeFrame,
                      const std::function<void(double)>& afterFrame) {
    pumpEvents(engine);
    // beforeFrame may itself ask to quit, hence the second check.
    if (beforeFrame && !engine.quitRequested()) beforeFrame();
    if (engine.quitRequested()) return false;
    // A two-second stall reads as 0.1 here, the clock's default limit.
    double seconds = clock.tick();
    frame(engine, seconds);
    if (afterFrame) afterFrame(seconds);
    return true;
}

void SdlBackend::run(Engine& engine, const std::function<void()>& beforeFrame,
                     const std::function<void(double)>& afterFrame) {
    if (renderSystem_.get() != engine.find<RenderSystem>()) attach(engine);
#ifdef __EMSCRIPTEN__
    // The browser calls each frame when it paints the page; the loop must not hold the page. This call
    // never returns, and its stack is handed back to the page: the frame keeps its own copies.
    browserFrame_ = [this, &engine, clock = FrameClock(), beforeFrame, afterFrame]() mutable {
        if (!step(engine, clock, beforeFrame, afterFrame)) emscripten_cancel_main_loop();
    };
    // A rate of 0 leaves the timing to the browser's repaint, and the final true unwinds this
    // stack; the engine is captured by reference, so it must outlive the loop.
    emscripten_set_main_loop_arg([](void* backend) { static_cast<SdlBackend*>(backend)->browserFrame_(); }, this,
                                 0, true);
#else
    FrameClock clock;
    // Spends the clock's zero first reading, so the first frame gets real elapsed time.
    clock.tick();
    std::optional<FramePacer> pacer;
    if (!window_.vsync()) {
        pacer.emplace(window_.refreshRateHz());
        log_.write("no vsync: frames paced by sleeping, " +
                   std::to_string(static_cast<int>(1.0 / std::chrono::duration<double>(pacer->period()).count() + 0.5)) +
                   " a second");
    }
    while (step(engine, clock, beforeFrame, afterFrame))
        if (pacer) pacer->wait();
#endif
}

bool SdlBackend::saveScreenshot() {
    std::filesystem::path path = options_.screenshotDir / timestampedName();
    RenderSystem* system = renderSystem_.get();
    if (!system) {
        log_.error("screenshot not taken: the window is not attached to an engine");
        return false;
    }
    return system->saveScreenshot(path.string());
}

}  // namespace engine
