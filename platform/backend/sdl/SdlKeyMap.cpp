/*
 * Translates SDL scancodes to the engine's keys by searching a fixed table from the top, giving an
 * empty result when no row matches.
 */
#include "platform/backend/sdl/SdlKeyMap.h"

#include <array>
#include <utility>

namespace engine {

std::optional<Key> keyFromScancode(SDL_Scancode scancode) {
    // The row count is part of the type, so a new row means raising 28 as well. Too small a number
    // does not compile; too large a number leaves zeroed pairs at the end, which would match
    // SDL_SCANCODE_UNKNOWN (0). Two scancodes, Return and keypad Enter, share Key::Enter, so
    // holding both yields two presses of the same key.
    static constexpr std::array<std::pair<SDL_Scancode, Key>, 28> keys{{
        {SDL_SCANCODE_UP, Key::Up},
        {SDL_SCANCODE_DOWN, Key::Down},
        {SDL_SCANCODE_LEFT, Key::Left},
        {SDL_SCANCODE_RIGHT, Key::Right},
        {SDL_SCANCODE_W, Key::W},
        {SDL_SCANCODE_A, Key::A},
        {SDL_SCANCODE_S, Key::S},
        {SDL_SCANCODE_D, Key::D},
        {SDL_SCANCODE_Q, Key::Q},
        {SDL_SCANCODE_E, Key::E},
        {SDL_SCANCODE_R, Key::R},
        {SDL_SCANCODE_C, Key::C},
        {SDL_SCANCODE_F, Key::F},
        {SDL_SCANCODE_G, Key::G},
        {SDL_SCANCODE_H, Key::H},
        {SDL_SCANCODE_Z, Key::Z},
        {SDL_SCANCODE_X, Key::X},
        {SDL_SCANCODE_SPACE, Key::Space},
        {SDL_SCANCODE_LSHIFT, Key::LeftShift},
        {SDL_SCANCODE_RSHIFT, Key::RightShift},
        {SDL_SCANCODE_RETURN, Key::Enter},
        {SDL_SCANCODE_KP_ENTER, Key::Enter},
        {SDL_SCANCODE_TAB, Key::Tab},
        {SDL_SCANCODE_ESCAPE, Key::Escape},
        {SDL_SCANCODE_AC_BACK, Key::AndroidBack},
        {SDL_SCANCODE_GRAVE, Key::Backquote},
        {SDL_SCANCODE_F11, Key::F11},
        {SDL_SCANCODE_F12, Key::F12},
    }};
    for (const auto& [code, key] : keys)
        if (code == scancode) return key;
    return std::nullopt;
}

}  // namespace engine
