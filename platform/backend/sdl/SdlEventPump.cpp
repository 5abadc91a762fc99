/*
 * Drains SDL's event queue and routes each event: pointers get first refusal, then controllers and
 * sensors, then quit, keys, text, wheel and window changes. While the console is open, key presses
 * edit or scroll it instead of reaching the game. Results leave through Input, the engine's quit
 * request, callbacks that may be unset, and a screenshot flag that stays up until the frame loop
 * collects it.
 */
#include "platform/backend/sdl/SdlEventPump.h"

#include <algorithm>

#include <SDL.h>
#include <glm/common.hpp>

#include "platform/backend/sdl/SdlKeyMap.h"
#include "platform/backend/sdl/SdlWindow.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"

namespace engine {

SdlEventPump::SdlEventPump(Log& log, SdlWindow& window) : window_(window), devices_(log) {
    // Text input starts on by default on desktops; on a phone it would raise the keyboard.
    SDL_StopTextInput();
}

void SdlEventPump::pump(Engine& engine) {
    // May be null when the engine has no Input; the queue is still drained, and window keys and
    // the console keep working.
    Input* input = engine.find<Input>();
    SDL_Event event;
    while (SDL_PollEvent(&event)) handle(event, engine, input);
#ifdef __EMSCRIPTEN__
    // Motion readings come through a browser callback, not SDL's queue, so the newest is handed
    // over once the queue is empty.
    motion_.apply(input);
#endif
}

void SdlEventPump::handle(const SDL_Event& event, Engine& engine, Input* input) {
    glm::vec2 drawable(window_.drawableSize());
    // At least 1 each way, so the division below cannot be by zero. A drawable 1600 wide over a
    // window 800 wide gives a scale of 2.
    glm::vec2 windowUnits(glm::max(window_.windowSize(), glm::ivec2(1)));
    if (pointers_.handle(event, input, drawable / windowUnits, drawable) || devices_.handle(event, input))
        return;
    switch (event.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            engine.requestQuit();
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            handleKey(event.key, input);
            break;
        case SDL_TEXTINPUT:
            handleText(event.text.text);
            break;
        case SDL_MOUSEWHEEL:
            handleWheel(event.wheel);
            break;
        case SDL_WINDOWEVENT:
            handleWindow(event.window);
            break;
        default:
            break;
    }
}

void SdlEventPump::handleKey(const SDL_KeyboardEvent& key, Input* input) {
    bool down = key.type == SDL_KEYDOWN;
    std::optional<Key> mapped = keyFromScancode(key.keysym.scancode);
    // Only the first press counts, or holding F11 would flip full screen with each repeat. Escape
    // closes an open console but otherwise goes on to the game.
    if (down && !key.repeat) {
        if (mapped == Key::F11) window_.setFullscreen(!window_.fullscreen());
        if (mapped == Key::F12) screenshotRequested_ = true;
        if (mapped == Key::Backquote || (consoleOpen_ && mapped == Key::Escape)) {
            setConsoleOpen(!consoleOpen_);
            return;
        }
    }
    // Repeats are let through here, so a held Backspace keeps deleting. Printable characters
    // arrive separately, as text events.
    if (consoleOpen_ && down) {
        if (key.keysym.scancode == SDL_SCANCODE_RETURN || key.keysym.scancode == SDL_SCANCODE_KP_ENTER)
            typed("\n");
        if (key.keysym.scancode == SDL_SCANCODE_BACKSPACE) typed("\b");
        if (key.keysym.scancode == SDL_SCANCODE_PAGEUP) scroll(1, ScrollUnit::Page);
        if (key.keysym.scancode == SDL_SCANCODE_PAGEDOWN) scroll(-1, ScrollUnit::Page);
        return;
    }
    // Releases always pass, so a key held while the console opened does not stay down in the game.
    if (input && mapped && mapped != Key::Backquote && !key.repeat) input->keyEvent(*mapped, down);
}

void SdlEventPump::handleText(const char* text) {
    if (!consoleOpen_) return;
    std::string typedText(text);
    // The key that closes the console is not part of a command.
    std::erase(typedText, '`');
    if (!typedText.empty()) typed(typedText);
}

void SdlEventPump::handleWindow(const SDL_WindowEvent& window) {
    switch (window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_FOCUS_LOST:
            hasKeyboardFocus_ = window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
            break;
        // A browser tab put in the background (or a minimised window) is hidden while it may keep the
        // focus: the player has left all the same.
        case SDL_WINDOWEVENT_HIDDEN:
        case SDL_WINDOWEVENT_SHOWN:
            hidden_ = window.event == SDL_WINDOWEVENT_HIDDEN;
            break;
        default:
            return;
    }
    // A tab hidden while it keeps keyboard focus gives false and is reported once; losing the
    // focus afterwards gives false again and is not.
    const bool focused = hasKeyboardFocus_ && !hidden_;
    if (focused == focused_) return;
    focused_ = focused;
    if (focusChanged_) focusChanged_(focused_);
}

void SdlEventPump::handleWheel(const SDL_MouseWheelEvent& wheel) {
    if (!consoleOpen_) return;
    // Flipped scrolling reports the opposite sign, so -1 becomes 1 and a positive count scrolls
    // the same way as Page Up. A purely horizontal scroll has y at 0 and is dropped.
    int notches = wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -wheel.y : wheel.y;
    if (notches != 0) scroll(notches * kWheelLines, ScrollUnit::Line);
}

void SdlEventPump::scroll(int steps, ScrollUnit unit) {
    if (consoleScroll_) consoleScroll_(steps, unit);
}

void SdlEventPump::typed(const std::string& text) {
    if (textInput_) textInput_(text);
}

void SdlEventPump::setConsoleOpen(bool open) {
    // Text input and the callback change only on a real transition.
    if (open == consoleOpen_) return;
    consoleOpen_ = open;
    open ? SDL_StartTextInput() : SDL_StopTextInput();
    if (consoleToggled_) consoleToggled_(open);
}

// Reading clears the flag, so several presses before one read give a single screenshot.
bool SdlEventPump::takeScreenshotRequest() {
    return std::exchange(screenshotRequested_, false);
}

}  // namespace engine
