/*
 * Swapping the pending work out under the lock lets it run unlocked, so a callback may itself post
 * without deadlock, into the next batch.
 */
#include "platform/core/MainThreadQueue.h"

#include "platform/core/CallbackGuard.h"

namespace engine {

void MainThreadQueue::post(std::function<void()> work) {
    std::lock_guard lock(mutex_);
    pending_.push_back(std::move(work));
}

void MainThreadQueue::drain(Log& log) {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(mutex_);
        batch.swap(pending_);
    }
    for (auto& work : batch) guardedCall(log, nullptr, "main-thread callback", work);
}

}  // namespace engine
