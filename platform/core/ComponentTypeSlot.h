#pragma once

#include <cstddef>
#include <type_traits>

#include "platform/core/TypeSlot.h"

namespace engine {

class Component;

/// A small number per component type, for tables indexed by type without typeid.
template <class T>
std::size_t componentTypeSlot() {
    return typeSlot<Component, T>();
}

/// Whether `c` is a T; only ever run while a table of T is (re)made, never per frame.
template <class T>
bool isComponentOf(const Component& c) {
    if constexpr (std::is_base_of_v<std::remove_cv_t<T>, Component>)
        return true;
    else
        return dynamic_cast<const T*>(&c) != nullptr;
}

}  // namespace engine
