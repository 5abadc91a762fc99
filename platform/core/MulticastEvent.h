#pragma once

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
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
/// The list is copy-on-write, so a raise costs one reference count and no allocation; a listener whose
/// owner has been destroyed is skipped, and one that throws (anything) is reported (ListenerErrors)
/// while the others still run. A named event leaves the registry when it is destroyed.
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
        auto next = std::make_shared<List>(*listeners_);
        next->push_back(makeListener(owner, handler));
        listeners_ = std::move(next);
    }

    template <class C>
    void unsubscribe(C* owner, void (C::*handler)(Args...)) {
        Key key = makeKey(owner, handler);
        const List& current = *listeners_;
        for (std::size_t i = current.size(); i-- > 0;) {
            if (current[i].key == key) {
                auto next = std::make_shared<List>(current);
                next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
                listeners_ = std::move(next);
                return;
            }
        }
    }

    void raise(Args... args) const {
        std::shared_ptr<const List> snapshot = listeners_;
        for (const Listener& listener : *snapshot) {
            if (listener.tracked && listener.life.expired()) continue;
            try {
                listener.call(args...);
            } catch (...) {
                reportListenerError(listener, currentExceptionText());
            }
        }
    }

    std::size_t listenerCount() const override { return listeners_->size(); }
    void clear() { listeners_ = std::make_shared<List>(); }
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
    struct Listener {
        Key key;
        std::function<void(Args...)> call;
        std::weak_ptr<const void> life;
        bool tracked = false;
        const Component* component = nullptr;  // the owner, when it is a component
    };
    using List = std::vector<Listener>;

    template <class C>
    static Key makeKey(C* owner, void (C::*handler)(Args...)) {
        static_assert(sizeof(handler) <= 2 * sizeof(void*));
        Key key{owner, typeid(C), {}};
        std::memcpy(key.method.data(), &handler, sizeof(handler));
        return key;
    }

    template <class C>
    static Listener makeListener(C* owner, void (C::*handler)(Args...)) {
        Listener listener{makeKey(owner, handler), [owner, handler](Args... a) { (owner->*handler)(a...); }, {}, false};
        if constexpr (std::is_base_of_v<Trackable, C>) {
            listener.life = owner->lifeToken();
            listener.tracked = true;
        }
        if constexpr (std::is_base_of_v<Component, C>) listener.component = owner;
        return listener;
    }

    void reportListenerError(const Listener& listener, const std::string& what) const {
        // The listener may have destroyed its own owner on the way out.
        bool ownerAlive = listener.tracked && !listener.life.expired();
        ListenerErrors::report(name_, ownerAlive ? listener.component : nullptr, what);
    }

    std::string name_;
    std::shared_ptr<const List> listeners_ = std::make_shared<List>();
};

}  // namespace engine
