/*
 * Keeps scheduled calls in one vector and runs those that have come due. Cancelling only marks a
 * call; sweep does the erasing, and does nothing while runDue is under way, because that pass
 * holds indices into the vector. runDue picks and sorts the due indices first, runs them, then
 * sweeps.
 */
#include "platform/core/DelayedCalls.h"

#include <algorithm>

#include "platform/core/CallbackGuard.h"
#include "platform/core/Component.h"
#include "platform/core/Time.h"

namespace engine {

void DelayedCalls::schedule(Component& owner, std::string_view method, double dueTime, double repeatSeconds) {
    calls_.push_back({Handle<Component>(owner), &owner, std::string(method), dueTime, repeatSeconds,
                      nextSequence_++});
}

void DelayedCalls::cancel(const Component& owner) {
    for (auto& call : calls_)
        if (call.ownerKey == &owner) call.cancelled = true;
    sweep();
}

void DelayedCalls::cancel(const Component& owner, std::string_view method) {
    for (auto& call : calls_)
        if (call.ownerKey == &owner && call.method == method) call.cancelled = true;
    sweep();
}

bool DelayedCalls::pending(const Component& owner) const {
    // Cancelled entries can still be in the vector during a pass, so the flag is tested too.
    return std::any_of(calls_.begin(), calls_.end(),
                       [&](const Call& c) { return !c.cancelled && c.ownerKey == &owner && c.owner.alive(); });
}

bool DelayedCalls::pending(const Component& owner, std::string_view method) const {
    return std::any_of(calls_.begin(), calls_.end(), [&](const Call& c) {
        return !c.cancelled && c.ownerKey == &owner && c.method == method && c.owner.alive();
    });
}

void DelayedCalls::runDue(double now, Log& log) {
    // Only calls that are due when the pass begins run in it; ones scheduled by a call wait their turn.
    // Nothing is erased while the pass runs, so indices stay valid even when the vector grows.
    std::vector<std::size_t> due;
    for (std::size_t i = 0; i < calls_.size(); ++i)
        if (!calls_[i].cancelled && calls_[i].due <= now + Time::kTimeEpsilon) due.push_back(i);
    std::sort(due.begin(), due.end(), [this](std::size_t a, std::size_t b) {
        // A lower index was scheduled earlier, since calls are appended and erase_if keeps their
        // order.
        return calls_[a].due != calls_[b].due ? calls_[a].due < calls_[b].due : a < b;
    });

    ++running_;
    for (std::size_t index : due) {
        Call& call = calls_[index];
        Component* owner = call.owner.get();
        if (call.cancelled || !owner) {
            call.cancelled = true;
            continue;
        }
        // Copied because the call may schedule another and so move the elements; `call` is not
        // touched once it has run.
        std::string method = call.method;
        // Settled before the call runs, so a cancel made from inside it holds. An entry runs at
        // most once per pass: with a repeat of 0.01 and a due time 0.05 behind, it catches up by
        // one run each pass.
        if (call.repeat < 0.0)
            call.cancelled = true;
        else
            call.due += std::max(call.repeat, 1e-6);
        guardedCall(log, owner, "delayed call " + method, [&] { owner->call(method); });
    }
    --running_;
    sweep();
}

void DelayedCalls::sweep() {
    if (running_ > 0) return;
    std::erase_if(calls_, [](const Call& c) { return c.cancelled || !c.owner.alive(); });
}

}  // namespace engine
