/*
 * Each co_await records its wait in the promise and suspends. Deadlines are absolute:
 * WaitSeconds{0.5} at game time 2.0 is due at 2.5. The promise's time must be set first.
 */
#include "platform/core/Routine.h"

#include "platform/core/Time.h"

namespace engine {

std::suspend_always Routine::promise_type::await_transform(WaitSeconds w) {
    wait = {RoutineWait::Kind::GameTime, time->time() + w.seconds, 0};
    return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitRealtime w) {
    wait = {RoutineWait::Kind::RealTime, time->realtime() + w.seconds, 0};
    return {};
}

std::suspend_always Routine::promise_type::await_transform(NextFrame) {
    wait = {RoutineWait::Kind::NextFrame, 0.0, time->frameCount()};
    return {};
}

}  // namespace engine
