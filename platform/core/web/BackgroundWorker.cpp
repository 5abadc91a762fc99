#include "platform/core/BackgroundWorker.h"

// The browser build's worker: no thread (a single-threaded WebAssembly build), so the jobs run on the
// main thread at the start of a frame, each once it is due, in the order they were queued.

namespace engine {

BackgroundWorker::BackgroundWorker() = default;

BackgroundWorker::~BackgroundWorker() {
    // As on the desktop, what is still queued runs at teardown (events get written), told to hurry.
    stopping_ = true;
    while (!jobs_.empty()) {
        Queued queued = std::move(jobs_.front());
        jobs_.pop_front();
        try {
            queued.job();
        } catch (...) {
        }
    }
}

void BackgroundWorker::run(Job job) {
    runAfter(0.0, std::move(job));
}

void BackgroundWorker::runAfter(double seconds, Job job) {
    auto due =
        Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    jobs_.push_back({due, std::move(job)});
}

void BackgroundWorker::deliver() {
    const Clock::time_point now = Clock::now();
    while (!jobs_.empty() && jobs_.front().due <= now) {
        Queued queued = std::move(jobs_.front());
        jobs_.pop_front();
        ++running_;
        Continuation next;
        try {
            next = queued.job();
        } catch (...) {
            next = nullptr;  // a job reports its own failures through its continuation
        }
        --running_;
        if (next) finished_.push_back(std::move(next));
    }
    std::vector<Continuation> ready;
    ready.swap(finished_);
    for (Continuation& next : ready)
        if (next) next();
}

bool BackgroundWorker::idle() const {
    return jobs_.empty() && running_ == 0 && finished_.empty();
}

}  // namespace engine
