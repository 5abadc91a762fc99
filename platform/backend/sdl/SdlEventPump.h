#pragma once

#include <functional>
#include <string>

#include <SDL_events.h>

#ifdef __EMSCRIPTEN__
#include "platform/backend/sdl/BrowserMotion.h"
#endif
#include "platform/backend/sdl/SdlDevices.h"
#include "platform/backend/sdl/SdlPointers.h"

namespace engine {

class Engine;
class Input;
class Log;
class SdlWindow;

/// Drains SDL's events each frame into the engine: keys, pointers, controllers and tilt into Input (when
/// the engine has one), quit into a quit request, focus changes to a callback. Backquote opens and closes
/// the console overlay; while it is open the game gets no key presses, typed text goes to the overlay and
/// PageUp/PageDown and the wheel scroll it.
class SdlEventPump {
public:
    using TextHandler = std::function<void(const std::string& text)>;
    using FlagHandler = std::function<void(bool)>;
    enum class ScrollUnit { Line, Page };
    /// Positive steps go back towards older output.
    using ScrollHandler = std::function<void(int steps, ScrollUnit unit)>;

    /// Lines one notch of the mouse wheel scrolls the console, as terminals do.
    static constexpr int kWheelLines = 3;

    SdlEventPump(Log& log, SdlWindow& window);

    void pump(Engine& engine);

    bool focused() const { return focused_; }
    void onFocusChanged(FlagHandler handler) { focusChanged_ = std::move(handler); }

    bool consoleOpen() const { return consoleOpen_; }
    void setConsoleOpen(bool open);
    void onConsoleToggled(FlagHandler handler) { consoleToggled_ = std::move(handler); }
    /// Typed text while the console is open (UTF-8), plus "\n" for Enter and "\b" for Backspace.
    void onTextInput(TextHandler handler) { textInput_ = std::move(handler); }
    /// PageUp/PageDown (a page) and the mouse wheel (kWheelLines a notch) while the console is open.
    void onConsoleScroll(ScrollHandler handler) { consoleScroll_ = std::move(handler); }

    /// True once after F12 went down.
    bool takeScreenshotRequest();

private:
    void handle(const SDL_Event& event, Engine& engine, Input* input);
    void handleKey(const SDL_KeyboardEvent& key, Input* input);
    void handleText(const char* text);
    void handleWindow(const SDL_WindowEvent& window);
    void handleWheel(const SDL_MouseWheelEvent& wheel);
    void scroll(int steps, ScrollUnit unit);
    void typed(const std::string& text);

    SdlWindow& window_;
    SdlDevices devices_;
    SdlPointers pointers_;
#ifdef __EMSCRIPTEN__
    BrowserMotion motion_;
#endif
    bool focused_ = true;  ///< the keyboard focus and not hidden
    bool hasKeyboardFocus_ = true;
    bool hidden_ = false;
    bool consoleOpen_ = false;
    bool screenshotRequested_ = false;
    FlagHandler focusChanged_;
    FlagHandler consoleToggled_;
    TextHandler textInput_;
    ScrollHandler consoleScroll_;
};

}  // namespace engine
