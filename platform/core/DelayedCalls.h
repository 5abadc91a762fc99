#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Handle.h"

namespace engine {

class Component;
class Log;

/// Components' scheduled calls of their own bound operations, due in game time. A call keeps its turn
/// while its component is disabled and is dropped when the component is destroyed.
class DelayedCalls {
public:
    void schedule(Component& owner, std::string_view method, double dueTime, double repeatSeconds);
    void cancel(const Component& owner);
    void cancel(const Component& owner, std::string_view method);
    bool pending(const Component& owner) const;
    bool pending(const Component& owner, std::string_view method) const;

    /// Runs every call due at `now`, earliest first (ties in scheduling order).
    void runDue(double now, Log& log);
    std::size_t size() const { return calls_.size(); }

private:
    struct Call {
        Handle<Component> owner;
        const Component* ownerKey;
        std::string method;
        double due;
        double repeat;  // < 0: once
        std::uint64_t sequence;
        bool cancelled = false;
    };
    void sweep();

    std::vector<Call> calls_;
    std::uint64_t nextSequence_ = 0;
    int running_ = 0;
};

}  // namespace engine
