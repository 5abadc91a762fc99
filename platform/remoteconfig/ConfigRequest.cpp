/*
 * Wraps the blocking POST in a job that owns its settings and body but only refers to the worker,
 * whose stop flag it reads.
 */
#include "platform/remoteconfig/ConfigRequest.h"

#include "platform/remoteconfig/CurlFetcher.h"

namespace engine::remoteconfig {

void ConfigRequest::send(BackgroundWorker& worker, const RemoteConfigSettings& settings, std::string body,
                         Finish finish) {
    worker.run([&worker, settings, body = std::move(body), finish = std::move(finish)] {
        return finish(CurlFetcher::post(settings, body, worker.stopFlag()));
    });
}

}  // namespace engine::remoteconfig
