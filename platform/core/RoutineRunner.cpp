/*
 * Routines are resumed by index from one list, at once when started and later whenever runDue
 * finds their wait over. Ending one only marks its entry; sweep then erases marked entries and
 * those whose owner is gone, which destroys their coroutine frames. The running_ count holds sweep
 * back while any routine is executing, so a routine may start or stop others, or itself.
 */
#include "platform/core/RoutineRunner.h"

#include <algorithm>

#include "platform/core/CallbackGuard.h"
#include "platform/core/Component.h"
#include "platform/core/Time.h"

namespace engine {

void RoutineRunner::start(Component& owner, Routine routine, Log& log) {
    if (routine.done()) return;
    routine.handle().promise().time = &time_;
    entries_.push_back({Handle<Component>(owner), &owner, std::move(routine)});
    resume(entries_.size() - 1, log);
    sweep();
}

void RoutineRunner::stop(const Component& owner) {
    // A routine may stop its own component's routines while it runs; frames are freed only after
    // the pass, never under a running coroutine.
    for (auto& entry : entries_)
        if (entry.ownerKey == &owner) entry.stopped = true;
    sweep();
}

bool RoutineRunner::due(const Entry& entry) const {
    const RoutineWait& wait = entry.routine.handle().promise().wait;
    switch (wait.kind) {
        // A wait begun in frame 10 is due from frame 11, even if another pass runs within frame
        // 10.
        case RoutineWait::Kind::NextFrame: return time_.frameCount() > wait.afterFrame;
        case RoutineWait::Kind::GameTime: return time_.time() + Time::kTimeEpsilon >= wait.until;
        case RoutineWait::Kind::RealTime: return time_.realtime() + Time::kTimeEpsilon >= wait.until;
    }
    return false;
}

void RoutineRunner::runDue(Log& log) {
    std::size_t count = entries_.size();  // routines started during the pass wait for the next one
    for (std::size_t i = 0; i < count; ++i)
        if (!entries_[i].stopped && due(entries_[i])) resume(i, log);
    sweep();
}

void RoutineRunner::resume(std::size_t index, Log& log) {
    Component* owner = entries_[index].owner.get();
    if (!owner) {
        entries_[index].stopped = true;
        return;
    }
    // The handle is copied because the routine may start another, and that push_back can
    // reallocate entries_; the coroutine frame itself does not move.
    auto handle = entries_[index].routine.handle();
    ++running_;
    guardedCall(log, owner, "routine", [&] {
        handle.resume();
        if (handle.promise().error) std::rethrow_exception(std::exchange(handle.promise().error, nullptr));
    });
    --running_;
    // An escaped exception also brings the coroutine to its final suspend point, so a routine that
    // threw is dropped like a finished one.
    if (handle.done()) entries_[index].stopped = true;
}

void RoutineRunner::sweep() {
    if (running_ > 0) return;
    std::erase_if(entries_, [](const Entry& e) { return e.stopped || !e.owner.alive(); });
}

}  // namespace engine
