#pragma once

#include <functional>

namespace engine {

class Log;

/// Work that runs beside SDL's own start, from another thread: `started` once every subsystem is up
/// (SDL's subsystem start-up is not safe from two threads, its use afterwards is), `stopping` before
/// SDL stops, to end that work.
struct SdlSessionHooks {
    std::function<void()> started;
    std::function<void()> stopping;
};

/// SDL initialised for as long as this lives: video is required, game controllers and sensors are
/// optional (a warning when missing).
class SdlSession {
public:
    /// Throws SdlError when there is no video (e.g. no display).
    explicit SdlSession(Log& log, SdlSessionHooks hooks = {});
    ~SdlSession();
    SdlSession(const SdlSession&) = delete;
    SdlSession& operator=(const SdlSession&) = delete;

private:
    std::function<void()> stopping_;
};

}  // namespace engine
