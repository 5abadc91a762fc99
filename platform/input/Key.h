#pragma once

#include <optional>
#include <string_view>

namespace engine {

/// The keys the game and the kit listen to, independent of any window system.
enum class Key {
    Up, Down, Left, Right,
    W, A, S, D, Q, E, R, C, F, G, H,
    Z, X,       ///< tilt the device left / right on a desktop
    Space, LeftShift, RightShift, Enter, Tab,
    Escape,     ///< the desktop's back key
    AndroidBack,
    Backquote,  ///< toggles the console overlay
    F11, F12,
    Count
};

/// "back", "up", "w", "space"... as used by the console's `key`.
std::optional<Key> keyFromName(std::string_view name);

}  // namespace engine
