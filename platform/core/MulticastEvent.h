#pragma once

#include <array>
#include <cstdint>
#include <cstddef>
#include <cstring>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/core/CallbackGuard.h"
#include "platform/core/EventRegistry.h"
#include "platform/core/ListenerErrors.h"
#include "platform/core/Trackable.h"

namespace engine {

class Component;

/// A process-wide multicast list of (owner, handler) pairs.
/// - subscribe appends; unsubscribe removes the last equal pair (absent pairs change nothing);
/// - raise calls the list as it stood when the raise began, in subscription order, synchronously.
/// A change made while a raise walks the list goes to a copy that the next raise uses, and the walked
/// list lives until the last raise on it ends; so a raise costs a counter and no allocation, and each
/// listener one plain function call. A listener whose owner has been destroyed is skipped, and one that
/// throws (anything) is reported (ListenerErrors) while the others still run. A named event leaves the
/// registry when it is destroyed.
template <class... Args>
class MulticastEvent final : public NamedEvent {
public:
    /// `qualifiedName` ("EventManager.GameCompleteEvent") makes it reachable from the console; empty
    /// keeps it private.
    explicit MulticastEvent(std::string qualifiedName = {}) : name_(std::move(qualifiedName)) {
        if (!name_.empty()) EventRegistry::instance().add(name_, *this);
    }
    ~MulticastEvent() override {
        if (!name_.empty()) EventRegistry::instance().remove(name_, *this);
    }
    MulticastEvent(const MulticastEvent&) = delete;
    MulticastEvent& operator=(const MulticastEvent&) = delete;

    template <class C>
    void subscribe(C* owner, void (C::*handler)(Args...)) {
        writable().push_back(makeListener(owner, handler));
    }

    template <class C>
    void unsubscribe(C* owner, void (C::*handler)(Args...)) {
        Key key = makeKey(owner, handler);
        const std::vector<Listener>& items = current_->items;
        for (std::size_t i = items.size(); i-- > 0;) {
            if (items[i].key == key) {
                std::vector<Listener>& list = writable();
                list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
                return;
            }
        }
    }

    void raise(Args... args) const {
        RaiseScope scope(*this);
        for (const Listener& listener : scope.list.items) {
            if (listener.tracked && listener.life.expired()) continue;
            try {
                listener.call(listener.target(), args...);
            } catch (...) {
                reportListenerError(listener);
            }
        }
    }

    std::size_t listenerCount() const override { return current_->items.size(); }
    void clear() { writable().clear(); }
    const std::string& name() const { return name_; }

    void raiseFromText(const TextArgs& args, Engine& engine) override {
        if constexpr ((kTextArg<Args> && ...)) {
            applyTextArgs<std::remove_cvref_t<Args>...>(args, engine, [this](auto&&... values) { raise(values...); });
        } else {
            throw BadArgument("this event's payload cannot be given as text");
        }
    }

private:
    struct Key {
        const void* owner = nullptr;
        std::type_index type = typeid(void);
        std::array<unsigned char, 2 * sizeof(void*)> method{};
        bool operator==(const Key&) const = default;
    };
    using Call = void (*)(void* target, Args...);
    struct Listener {
        Key key;
        Call call = nullptr;  // the handler's own code (called on the owner) or a thunk (called on the key)
        bool direct = false;
        bool tracked = false;
        std::weak_ptr<const void> life;
        const Component* component = nullptr;  // the owner, when it is a component

        void* target() const { return direct ? const_cast<void*>(key.owner) : const_cast<Key*>(&key); }
    };
    struct List {
        std::vector<Listener> items;
        mutable int raising = 0;  // raises walking this list now
    };

    /// Keeps the raised list alive and unchanged for the raise; frees lists it outlived.
    struct RaiseScope {
        explicit RaiseScope(const MulticastEvent& e) : event(e), list(*e.current_) { ++list.raising; }
        ~RaiseScope() {
            if (--list.raising == 0 && !event.retired_.empty())
                std::erase_if(event.retired_, [](const std::unique_ptr<List>& l) { return l->raising == 0; });
        }
        RaiseScope(const RaiseScope&) = delete;
        RaiseScope& operator=(const RaiseScope&) = delete;
        const MulticastEvent& event;
        const List& list;
    };

    /// The list to change: the current one, or a copy of it while a raise is walking it.
    std::vector<Listener>& writable() {
        if (current_->raising > 0) {
            auto next = std::make_unique<List>();
            next->items = current_->items;
            retired_.push_back(std::move(current_));
            current_ = std::move(next);
        }
        return current_->items;
    }

    template <class C>
    static void invokeMember(void* target, Args... args) {
        const Key& key = *static_cast<const Key*>(target);
        void (C::*handler)(Args...);
        std::memcpy(&handler, key.method.data(), sizeof(handler));
        C* owner = static_cast<C*>(const_cast<void*>(key.owner));
        (owner->*handler)(std::forward<Args>(args)...);
    }

    /// A non-virtual handler that needs no adjustment of `this` is, in the Itanium C++ ABI (every GCC
    /// and Clang target), a plain code address called with the owner as its first argument: calling it
    /// so saves the thunk's second indirect call on every raise. Virtual handlers (resolved at the call,
    /// as the owner's class may still be under construction when it subscribes) and adjusted ones go
    /// through the thunk.
    template <class C>
    static Call directCall(void (C::*handler)(Args...)) {
#if defined(__GNUC__) && !defined(_MSC_VER)
        struct Raw {
            std::uintptr_t code;
            std::ptrdiff_t adjust;
        };
        static_assert(sizeof(handler) == sizeof(Raw));
        Raw raw;
        std::memcpy(&raw, &handler, sizeof(raw));
#if defined(__arm__) || defined(__aarch64__)
        bool plain = raw.adjust == 0;  // the virtual flag lives in the adjustment's low bit here
#else
        bool plain = raw.adjust == 0 && (raw.code & 1u) == 0;
#endif
        if (plain) return reinterpret_cast<Call>(raw.code);
#endif
        return nullptr;
    }

    template <class C>
    static Key makeKey(C* owner, void (C::*handler)(Args...)) {
        static_assert(sizeof(handler) <= 2 * sizeof(void*));
        Key key{owner, typeid(C), {}};
        std::memcpy(key.method.data(), &handler, sizeof(handler));
        return key;
    }

    template <class C>
    static Listener makeListener(C* owner, void (C::*handler)(Args...)) {
        Listener listener;
        listener.key = makeKey(owner, handler);
        listener.call = directCall(handler);
        listener.direct = listener.call != nullptr;
        if (!listener.direct) listener.call = &invokeMember<C>;
        if constexpr (std::is_base_of_v<Trackable, C>) {
            listener.life = owner->lifeToken();
            listener.tracked = true;
        }
        if constexpr (std::is_base_of_v<Component, C>) listener.component = owner;
        return listener;
    }

    /// Inside the catch block; kept out of the raise so that the loop stays small.
    [[gnu::noinline]] void reportListenerError(const Listener& listener) const {
        // The listener may have destroyed its own owner on the way out.
        bool ownerAlive = listener.tracked && !listener.life.expired();
        ListenerErrors::report(name_, ownerAlive ? listener.component : nullptr, currentExceptionText());
    }

    std::string name_;
    std::unique_ptr<List> current_ = std::make_unique<List>();
    mutable std::vector<std::unique_ptr<List>> retired_;  // replaced while raised; freed when the raise ends
};

}  // namespace engine
