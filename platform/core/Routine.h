#pragma once

#include <exception>
#include <utility>

#include "platform/core/Coroutine.h"

namespace engine {

class Time;

/// What a suspended routine waits for.
struct RoutineWait {
    enum class Kind { NextFrame, GameTime, RealTime };
    Kind kind = Kind::NextFrame;
    double until = 0.0;       ///< game or real seconds since start, by kind
    long long afterFrame = 0;  ///< NextFrame: due in any frame after this one
};

/// `co_await WaitSeconds{0.5}`: half a second of game time (frozen at time scale 0).
struct WaitSeconds {
    double seconds;
};
/// `co_await WaitRealtime{1}`: one second of real time, whatever the time scale.
struct WaitRealtime {
    double seconds;
};
/// `co_await NextFrame{}`: resume in the next frame's routine phase.
struct NextFrame {};

/// A timed routine: a C++20 coroutine started on a component with `startRoutine`.
class Routine {
public:
    struct promise_type {
        const Time* time = nullptr;
        RoutineWait wait;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }

        std::suspend_always await_transform(WaitSeconds w);
        std::suspend_always await_transform(WaitRealtime w);
        std::suspend_always await_transform(NextFrame);
    };
    using HandleType = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(HandleType h) : handle_(h) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { reset(); }

    HandleType handle() const { return handle_; }
    bool done() const { return !handle_ || handle_.done(); }

private:
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    HandleType handle_;
};

}  // namespace engine
