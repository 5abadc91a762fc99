#pragma once

#include <functional>
#include <string>

#include "platform/core/BackgroundWorker.h"
#include "platform/remoteconfig/FetchOutcome.h"
#include "platform/remoteconfig/RemoteConfigSettings.h"

namespace engine::remoteconfig {

/// The remote configuration's POST, sent the way this build can: libcurl on the service's worker on
/// the desktop, the browser's own fetch in the web build (the answer comes back while the page idles
/// and is queued on the worker). Either way no frame waits for it, and `finish` gets the outcome where
/// the worker's jobs run and returns what the main thread does next.
class ConfigRequest {
public:
    using Finish = std::function<BackgroundWorker::Continuation(const FetchOutcome&)>;

    static void send(BackgroundWorker& worker, const RemoteConfigSettings& settings, std::string body,
                     Finish finish);
};

}  // namespace engine::remoteconfig
