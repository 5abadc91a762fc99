#pragma once

#include <cstdint>
#include <type_traits>

namespace engine {

class Component;

/// The per-frame hooks the engine calls only on components that override them.
enum class FrameHook : std::uint8_t { FixedUpdate = 1, Update = 2, LateUpdate = 4 };

using FrameHookSet = std::uint8_t;
constexpr FrameHookSet kEveryFrameHook = 7;

/// Which frame hooks `T` overrides, seen from its declarations. A hook name that `T` hides, overloads
/// or makes private cannot be told apart from an override here, so it counts as overridden: calling
/// a hook that does nothing is harmless, skipping one that does something is not.
template <class T>
constexpr FrameHookSet overriddenFrameHooks() {
    FrameHookSet set = 0;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>; })
        set |= static_cast<FrameHookSet>(FrameHook::FixedUpdate);
    if constexpr (!requires { requires std::is_same_v<decltype(&T::Update), void (Component::*)()>; })
        set |= static_cast<FrameHookSet>(FrameHook::Update);
    if constexpr (!requires { requires std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>; })
        set |= static_cast<FrameHookSet>(FrameHook::LateUpdate);
    return set;
}

}  // namespace engine
