#pragma once

#include <atomic>
#include <string>

#include "platform/remoteconfig/RemoteConfigSettings.h"

namespace engine::remoteconfig {

/// One HTTP(S) POST over libcurl, on the calling (worker) thread: verified TLS, http and https only, no
/// redirects, connect and total timeouts, a stall limit, a cap on the body size. `stop` aborts it.
class CurlFetcher {
public:
    struct Outcome {
        bool ok = false;      ///< a 2xx answer with its whole body
        long httpStatus = 0;  ///< 0 when no answer came
        std::string body;
        std::string error;    ///< why it is not ok
    };

    static Outcome post(const RemoteConfigSettings& settings, const std::string& jsonBody, const std::atomic<bool>& stop);
};

}  // namespace engine::remoteconfig
