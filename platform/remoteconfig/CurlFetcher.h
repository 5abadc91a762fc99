#pragma once

#include <atomic>
#include <string>

#include "platform/remoteconfig/FetchOutcome.h"
#include "platform/remoteconfig/RemoteConfigSettings.h"

namespace engine::remoteconfig {

/// One HTTP(S) POST over libcurl, on the calling (worker) thread: verified TLS, http and https only, no
/// redirects, connect and total timeouts, a stall limit, a cap on the body size. `stop` aborts it.
class CurlFetcher {
public:
    using Outcome = FetchOutcome;

    static Outcome post(const RemoteConfigSettings& settings, const std::string& jsonBody, const std::atomic<bool>& stop);
};

}  // namespace engine::remoteconfig
