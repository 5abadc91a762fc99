#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "platform/core/Trackable.h"
#include "platform/core/TypeName.h"

namespace engine {

/// Using a handle that reads as none. The frame loop catches it like any other callback error.
class NoneHandleError : public std::runtime_error {
public:
    explicit NoneHandleError(const std::string& what) : std::runtime_error(what) {}
};

/// A weak reference to a scene object or component: reads as none once the target is destroyed.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target) : ptr_(target) {
        if (target) life_ = target->lifeToken();
    }
    Handle(T& target) : Handle(&target) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Handle(const Handle<U>& other) : ptr_(other.get()), life_(other.get() ? other.get()->lifeToken()
                                                                         : std::weak_ptr<const void>{}) {}

    /// The target, or nullptr when none.
    T* get() const { return alive() ? ptr_ : nullptr; }
    bool alive() const { return ptr_ != nullptr && !life_.expired(); }
    explicit operator bool() const { return alive(); }

    T& operator*() const { return checked(); }
    T* operator->() const { return &checked(); }

    template <class U>
    bool operator==(const Handle<U>& other) const {
        return static_cast<const void*>(get()) == static_cast<const void*>(other.get());
    }
    bool operator==(std::nullptr_t) const { return !alive(); }

private:
    T& checked() const {
        if (!alive()) throw NoneHandleError("use of a none " + typeName(typeid(T)) + " handle");
        return *ptr_;
    }

    T* ptr_ = nullptr;
    std::weak_ptr<const void> life_;
};

}  // namespace engine
