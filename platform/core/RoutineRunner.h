#pragma once

#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

namespace engine {

class Component;
class Log;
class Time;

/// Owns the running timed routines and resumes each when its wait is over.
class RoutineRunner {
public:
    explicit RoutineRunner(const Time& time) : time_(time) {}

    /// Runs the routine at once up to its first wait, then keeps it until it finishes or is stopped.
    void start(Component& owner, Routine routine, Log& log);
    void stop(const Component& owner);
    /// Resumes every routine whose wait is over.
    void runDue(Log& log);
    std::size_t size() const { return entries_.size(); }

private:
    struct Entry {
        Handle<Component> owner;
        const Component* ownerKey;
        Routine routine;
        bool stopped = false;
    };
    bool due(const Entry& entry) const;
    void resume(std::size_t index, Log& log);
    void sweep();

    const Time& time_;
    std::vector<Entry> entries_;
    int running_ = 0;
};

}  // namespace engine
