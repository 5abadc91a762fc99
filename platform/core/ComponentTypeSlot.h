#pragma once

#include <cstddef>
#include <type_traits>

namespace engine {

class Component;

/// A small number per component type, for tables indexed by type without typeid.
std::size_t nextComponentTypeSlot();

template <class T>
std::size_t componentTypeSlot() {
    static const std::size_t slot = nextComponentTypeSlot();
    return slot;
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
