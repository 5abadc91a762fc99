#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/core/FrameHooks.h"
#include "platform/core/TypeName.h"
#include "platform/core/TypeSlot.h"

namespace engine {

/// The engine's subsystems and services by type (physics world, input, audio, the store...). Those that
/// are FrameHooks take part in the frame in the order they were added.
class Services {
public:
    template <class T>
    T& add(std::unique_ptr<T> service) {
        T& ref = *service;
        if constexpr (std::is_base_of_v<FrameHooks, T>) hooks_.push_back(&ref);
        place<T>(&ref);
        owned_.push_back(std::shared_ptr<void>(std::move(service)));
        return ref;
    }
    /// Makes an already added service reachable under a base type too (a store under its interface).
    template <class Base, class T>
    void alias(T& service) {
        place<Base>(static_cast<Base*>(&service));
    }
    /// Game code asks every frame, so this is an index into a table rather than a hash of the type.
    template <class T>
    T* find() const {
        std::size_t slot = typeSlot<Services, T>();
        return slot < bySlot_.size() ? static_cast<T*>(bySlot_[slot]) : nullptr;
    }
    template <class T>
    T& get() const {
        if (T* found = find<T>()) return *found;
        throw std::logic_error("no " + typeName(typeid(T)) + " service in this engine");
    }
    const std::vector<FrameHooks*>& hooks() const { return hooks_; }

    ~Services() {
        // Tear down in reverse order of creation: later services may use earlier ones.
        hooks_.clear();
        bySlot_.clear();
        while (!owned_.empty()) owned_.pop_back();
    }

private:
    template <class T>
    void place(T* service) {
        std::size_t slot = typeSlot<Services, T>();
        if (slot >= bySlot_.size()) bySlot_.resize(slot + 1, nullptr);
        bySlot_[slot] = service;
    }

    std::vector<std::shared_ptr<void>> owned_;
    std::vector<void*> bySlot_;  // by typeSlot<Services, T>
    std::vector<FrameHooks*> hooks_;
};

}  // namespace engine
