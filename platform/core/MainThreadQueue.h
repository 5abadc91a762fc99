#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class Log;

/// Work posted from worker threads (service callbacks), run on the main thread at the start of a frame.
class MainThreadQueue {
public:
    void post(std::function<void()> work);
    /// Runs everything posted so far, in posting order; work posted meanwhile waits for the next frame.
    void drain(Log& log);

private:
    std::mutex mutex_;
    std::vector<std::function<void()>> pending_;
};

}  // namespace engine
