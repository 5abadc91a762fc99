/*
 * Runs queued jobs one at a time on a single thread and hands their continuations back through
 * deliver(). One mutex guards the queues and the running count.
 */
#include "platform/core/BackgroundWorker.h"

namespace engine {

BackgroundWorker::BackgroundWorker() : thread_([this] { loop(); }) {}

BackgroundWorker::~BackgroundWorker() {
    {
        std::lock_guard lock(mutex_);
        // Set under the lock so the worker cannot miss the wake-up between testing its condition
        // and going to sleep.
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void BackgroundWorker::run(Job job) {
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
}

void BackgroundWorker::deliver() {
    std::vector<Continuation> ready;
    {
        std::lock_guard lock(mutex_);
        // Swapped out so continuations run without the lock and may call run() themselves;
        // anything finishing meanwhile waits for the next deliver().
        ready.swap(finished_);
    }
    for (Continuation& next : ready)
        if (next) next();
}

bool BackgroundWorker::idle() const {
    std::lock_guard lock(mutex_);
    return jobs_.empty() && running_ == 0 && finished_.empty();
}

void BackgroundWorker::loop() {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            // Jobs still queued at teardown run (events get written); long ones see `stopping` and give up.
            if (jobs_.empty()) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
            ++running_;
        }
        Continuation next;
        try {
            next = job();
        } catch (...) {
            next = nullptr;  // a job reports its own failures through its continuation
        }
        std::lock_guard lock(mutex_);
        // Done under the same lock as the push, so idle() cannot see a gap between the two. Once
        // stopping, continuations are dropped.
        --running_;
        if (!stopping_ && next) finished_.push_back(std::move(next));
    }
}

}  // namespace engine
