#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/ComponentTypeSlot.h"
#include "platform/core/FrameHook.h"
#include "platform/core/Handle.h"

namespace engine {

class SceneManager;

/// Components by kind (a type, or a frame hook they override) in scene order: the loaded scene then the
/// persistent one, every object whether active or not. A list is made by one walk and kept until the
/// hierarchy changes (an object made, moved or freed, a component added), so a steady frame finds its
/// components without a walk or a type check. Callers check liveness as they go.
class ComponentIndex {
public:
    /// A component of the list, and which of the kind's types it is (0 for a single type or a hook).
    struct Entry {
        Handle<Component> component;
        int which = 0;
        Component* get() const { return component.get(); }
        Component* operator->() const { return component.operator->(); }
        explicit operator bool() const { return component.alive(); }
    };

private:
    using Test = int (*)(const Component&);  // which of the kind's types `c` is, or -1
    struct Kind {
        Test test = nullptr;
        std::uint64_t builtAt = 0;
        bool built = false;
        int held = 0;                             // views reading `entries` now
        std::vector<Entry> entries;
        std::vector<std::vector<Entry>> retired;  // lists replaced while held
    };

public:
    /// One kind's list as it stood when taken. The hierarchy may change while it is held (a hook may
    /// make, move or destroy objects): the list stays as it was, and entries gone since read as none.
    class View {
    public:
        explicit View(Kind& kind);
        ~View();
        View(const View&) = delete;
        View& operator=(const View&) = delete;
        const Entry* begin() const { return begin_; }
        const Entry* end() const { return end_; }

    private:
        Kind& kind_;
        const Entry* begin_;
        const Entry* end_;
    };

    explicit ComponentIndex(const SceneManager& scenes) : scenes_(scenes) {}
    ComponentIndex(const ComponentIndex&) = delete;
    ComponentIndex& operator=(const ComponentIndex&) = delete;

    /// The hierarchy changed: each list is made again when next asked for.
    void invalidate() { ++version_; }

    /// Components that override `hook`.
    View withHook(FrameHook hook);
    /// Components of type T or derived from it. The type test runs only while a list is made.
    template <class T>
    View ofType() {
        return ofAnyType<T>();
    }
    /// Components of any of the types, in one scene order; Entry::which tells which type.
    template <class... Ts>
    View ofAnyType() {
        return take(kHookSlots + componentTypeSlot<AnyOf<Ts...>>(), &whichOf<Ts...>);
    }

private:
    static constexpr std::size_t kHookSlots = 3;

    template <class... Ts>
    struct AnyOf {};
    template <class... Ts>
    static int whichOf(const Component& c) {
        int index = 0, found = -1;
        ((found < 0 && isComponentOf<Ts>(c) ? found = index : 0, ++index), ...);
        return found;
    }

    View take(std::size_t slot, Test test);
    void rebuild(Kind& kind) const;

    const SceneManager& scenes_;
    std::uint64_t version_ = 0;
    std::vector<std::unique_ptr<Kind>> kinds_;
};

}  // namespace engine
