#pragma once

#include <optional>

#include <SDL_scancode.h>

#include "platform/input/Key.h"

namespace engine {

/// The game key on a physical key position, so WASD and the console key sit in the same place on every
/// keyboard layout. Keys the game does not listen to read as none.
std::optional<Key> keyFromScancode(SDL_Scancode scancode);

}  // namespace engine
