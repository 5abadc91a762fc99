#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

/// One worker thread for a service's slow steps (network, disk). A job runs on the worker and returns
/// the continuation that must run on the main thread; `deliver`, called at the start of a frame, runs
/// the continuations that are ready, in the order their jobs finished. The main thread never waits for
/// a job, except in the destructor, which lets the queued jobs run with the stop flag set (long ones give up
/// early) and joins. The browser build has no threads: there `deliver` runs the jobs that are due
/// first, on the main thread, so a job there must never block (the web's network steps are
/// asynchronous and queue their job when their answer is in).
class BackgroundWorker {
public:
    using Continuation = std::function<void()>;
    using Job = std::function<Continuation()>;
    using Clock = std::chrono::steady_clock;

    BackgroundWorker();
    ~BackgroundWorker();
    BackgroundWorker(const BackgroundWorker&) = delete;
    BackgroundWorker& operator=(const BackgroundWorker&) = delete;

    void run(Job job);
    /// Runs `job` once `seconds` have passed (a service taking its time to come up); the jobs queued
    /// after it wait for it, as they would behind a slow step.
    void runAfter(double seconds, Job job);
    /// Main thread: runs every continuation finished so far.
    void deliver();
    /// Set once the owner is being torn down; long jobs poll it to give up early.
    const std::atomic<bool>& stopFlag() const { return stopping_; }
    /// No job waiting, running, or finished and not yet delivered.
    bool idle() const;

private:
    struct Queued {
        Clock::time_point due;
        Job job;
    };
    void loop();

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Queued> jobs_;
    std::vector<Continuation> finished_;
    int running_ = 0;
    std::atomic<bool> stopping_{false};
    std::thread thread_;
};

}  // namespace engine
