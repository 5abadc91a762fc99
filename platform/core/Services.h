#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/FrameHooks.h"
#include "platform/core/TypeName.h"

namespace engine {

/// The engine's subsystems and services by type (physics world, input, audio, the store...). Those that
/// are FrameHooks take part in the frame in the order they were added.
class Services {
public:
    template <class T>
    T& add(std::unique_ptr<T> service) {
        T& ref = *service;
        if constexpr (std::is_base_of_v<FrameHooks, T>) hooks_.push_back(&ref);
        byType_[typeid(T)] = &ref;
        owned_.push_back(std::shared_ptr<void>(std::move(service)));
        return ref;
    }
    /// Makes an already added service reachable under a base type too (a store under its interface).
    template <class Base, class T>
    void alias(T& service) {
        byType_[typeid(Base)] = static_cast<Base*>(&service);
    }
    template <class T>
    T* find() const {
        auto it = byType_.find(typeid(T));
        return it == byType_.end() ? nullptr : static_cast<T*>(it->second);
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
        byType_.clear();
        while (!owned_.empty()) owned_.pop_back();
    }

private:
    std::vector<std::shared_ptr<void>> owned_;
    std::unordered_map<std::type_index, void*> byType_;
    std::vector<FrameHooks*> hooks_;
};

}  // namespace engine
