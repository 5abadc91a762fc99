/*
 * Opens an SDL window with a GL context and answers questions about its size, density and refresh
 * rate by asking SDL on each call, so the answers follow a resize or a move to another display.
 * Only the full-screen and vsync flags and the windowed geometry are remembered here. The
 * constructor applies its options through the same setters that callers use later. SDL video must
 * outlive the object, since the destructor still calls into SDL.
 */
#include "platform/backend/sdl/SdlWindow.h"

#include <algorithm>

#include <SDL.h>

#include "platform/backend/sdl/SdlError.h"
#include "platform/core/Log.h"

namespace engine {

namespace {
constexpr float kUnknownDpi = 96.0f;
}

SdlWindow::SdlWindow(Log& log, const SdlWindowOptions& options) : log_(log) {
#ifdef __EMSCRIPTEN__
    // WebGL 2, which is OpenGL ES 3.0.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    constexpr const char* kContext = "an OpenGL ES 3.0 (WebGL 2) context";
#else
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
    constexpr const char* kContext = "an OpenGL 3.3 core context";
#endif
    // SDL reads these attributes while it creates the window and the context, so all of them must
    // be set before SDL_CreateWindow.
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               options.width, options.height, flags);
    if (!window_) throw sdlError("cannot open a window");
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        // A constructor that throws never reaches the destructor, so the window is destroyed by
        // hand. The error is made first, because a further SDL call may replace SDL's error text.
        SdlError error = sdlError(std::string("cannot create ") + kContext);
        SDL_DestroyWindow(window_);
        throw error;
    }
    // The swap interval applies to the current context, which SDL_GL_CreateContext has just made
    // current. A refusal only logs a warning, and the window still opens.
    setVsync(options.vsync);
    if (options.fullscreen) setFullscreen(true);
    glm::ivec2 drawable = drawableSize();
    log_.write("window " + std::to_string(options.width) + "x" + std::to_string(options.height) +
               ", drawable " + std::to_string(drawable.x) + "x" + std::to_string(drawable.y) + ", " +
               std::to_string(static_cast<int>(displayDpi())) + " dpi");
}

SdlWindow::~SdlWindow() {
    // The context goes before the window it was made for.
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
}

glm::ivec2 SdlWindow::drawableSize() const {
    glm::ivec2 size{0};
    SDL_GL_GetDrawableSize(window_, &size.x, &size.y);
    return size;
}

glm::ivec2 SdlWindow::windowSize() const {
    glm::ivec2 size{0};
    SDL_GetWindowSize(window_, &size.x, &size.y);
    return size;
}

float SdlWindow::displayDpi() const {
    float diagonal = 0.0f;
    int display = SDL_GetWindowDisplayIndex(window_);
    if (display < 0 || SDL_GetDisplayDPI(display, &diagonal, nullptr, nullptr) != 0 || diagonal <= 0.0f)
        return kUnknownDpi;
    return diagonal;
}

void SdlWindow::setFullscreen(bool fullscreen) {
    // Without this return, a second switch to full screen would save the display's bounds as the
    // windowed geometry and lose the way back.
    if (fullscreen == fullscreen_) return;
    // A borderless window covering the display, rather than asking a window manager: without one (a
    // kiosk, a bare X server) SDL's full-screen request reports the display's size while the window
    // keeps its own, and the game would lay out for pixels it does not have.
    if (fullscreen) {
        SDL_Rect bounds{};
        // An unknown display (-1) becomes display 0. On failure the flag stays as it was, so a
        // later call tries again.
        if (SDL_GetDisplayBounds(std::max(SDL_GetWindowDisplayIndex(window_), 0), &bounds) != 0) {
            log_.warn(std::string("cannot switch full screen: ") + SDL_GetError());
            return;
        }
        SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
        SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
        SDL_SetWindowBordered(window_, SDL_FALSE);
        SDL_SetWindowPosition(window_, bounds.x, bounds.y);
        SDL_SetWindowSize(window_, bounds.w, bounds.h);
    } else {
        SDL_SetWindowBordered(window_, SDL_TRUE);
        SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
        SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
    }
    SDL_RaiseWindow(window_);
    fullscreen_ = fullscreen;
}

double SdlWindow::refreshRateHz() const {
    SDL_DisplayMode mode{};
    int display = SDL_GetWindowDisplayIndex(window_);
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return 0.0;
    return mode.refresh_rate;
}

bool SdlWindow::setVsync(bool on) {
    if (SDL_GL_SetSwapInterval(on ? 1 : 0) == 0) {
        vsync_ = on;
        return true;
    }
    vsync_ = false;
    log_.warn(std::string("cannot turn vsync ") + (on ? "on" : "off") + ": " + SDL_GetError());
    return false;
}

void SdlWindow::present() {
    SDL_GL_SwapWindow(window_);
}

}  // namespace engine
