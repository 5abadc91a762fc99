#pragma once

#include <atomic>
#include <cstddef>

namespace engine {

/// Small numbers handed out one per type within a family (component types, service types), for tables
/// indexed by type without typeid or hashing a type's name. A type's number is fixed at its first use.
template <class Family>
std::size_t nextTypeSlot() {
    static std::atomic<std::size_t> next{0};
    return next++;
}

template <class Family, class T>
std::size_t typeSlot() {
    static const std::size_t slot = nextTypeSlot<Family>();
    return slot;
}

}  // namespace engine
