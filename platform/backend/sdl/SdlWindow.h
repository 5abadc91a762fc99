#pragma once

#include <string>

#include <glm/vec2.hpp>

struct SDL_Window;

namespace engine {

class Log;

struct SdlWindowOptions {
    std::string title = "Stunt Park";
    int width = 1280;  ///< window units; the drawable may have more pixels on a HiDPI screen
    int height = 720;
    bool vsync = true;
    bool fullscreen = false;
};

/// A resizable, HiDPI-aware window with an OpenGL 3.3 core context current on the creating thread.
class SdlWindow {
public:
    /// Needs SDL video initialised. Throws SdlError when the window or the GL 3.3 context cannot be made.
    SdlWindow(Log& log, const SdlWindowOptions& options);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    /// Pixels GL draws into (what the UI lays out on and what pointers are reported in).
    glm::ivec2 drawableSize() const;
    /// Window units, what SDL reports mouse positions in.
    glm::ivec2 windowSize() const;
    /// Dots per inch of the display the window is on (96 when the system does not say).
    float displayDpi() const;

    bool fullscreen() const { return fullscreen_; }
    void setFullscreen(bool fullscreen);
    /// False when the driver refuses to change the swap interval.
    bool setVsync(bool on);
    /// Whether presenting waits for the display (vsync asked for and granted).
    bool vsync() const { return vsync_; }
    /// The refresh rate of the display the window is on; 0 when the system does not say.
    double refreshRateHz() const;
    void present();

private:
    Log& log_;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool fullscreen_ = false;
    bool vsync_ = false;
    struct {
        int x = 0, y = 0, w = 0, h = 0;
    } windowed_;  // where it was before full screen
};

}  // namespace engine
