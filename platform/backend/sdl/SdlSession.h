#pragma once

namespace engine {

class Log;

/// SDL initialised for as long as this lives: video is required, game controllers and sensors are
/// optional (a warning when missing).
class SdlSession {
public:
    /// Throws SdlError when there is no video (e.g. no display).
    explicit SdlSession(Log& log);
    ~SdlSession();
    SdlSession(const SdlSession&) = delete;
    SdlSession& operator=(const SdlSession&) = delete;
};

}  // namespace engine
