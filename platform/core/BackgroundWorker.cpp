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
    runAfter(0.0, std::move(job));
}

void BackgroundWorker::runAfter(double seconds, Job job) {
    auto due =
        Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back({due, std::move(job)});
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
        Queued queued;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            // Jobs still queued at teardown run (events get written); long ones see `stopping` and give up.
            if (jobs_.empty()) return;
            queued = std::move(jobs_.front());
            jobs_.pop_front();
            ++running_;
        }
        // A wait at teardown is cut short: the job sees `stopping` and the owner is going.
        {
            std::unique_lock lock(mutex_);
            wake_.wait_until(lock, queued.due, [this] { return stopping_.load(); });
        }
        Continuation next;
        try {
            next = queued.job();
        } catch (...) {
            next = nullptr;  // a job reports its own failures through its continuation
        }
        std::lock_guard lock(mutex_);
        --running_;
        if (!stopping_ && next) finished_.push_back(std::move(next));
    }
}

}  // namespace engine
