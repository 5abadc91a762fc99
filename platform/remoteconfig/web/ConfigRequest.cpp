#include "platform/remoteconfig/ConfigRequest.h"

#include <emscripten/fetch.h>

#include <cmath>
#include <cstring>
#include <memory>

// The browser's fetch, asynchronous on the page's own event loop: nothing here ever blocks a frame.
// The request is same-origin unless the configuration server allows the page (CORS); a refusal by
// the browser arrives as a failed fetch like any other.

namespace engine::remoteconfig {

namespace {

struct Pending {
    BackgroundWorker* worker = nullptr;
    ConfigRequest::Finish finish;
    std::string body;
    long limit = 0;
};

FetchOutcome outcomeOf(const emscripten_fetch_t& fetch, long limit) {
    FetchOutcome out;
    out.httpStatus = fetch.status;
    if (fetch.status == 0)
        out.error =
            "no answer from the server (refused, unreachable, timed out or not allowed by the browser)";
    else if (static_cast<long>(fetch.numBytes) > limit)
        out.error = "the answer is larger than " + std::to_string(limit) + " bytes";
    else if (fetch.status < 200 || fetch.status >= 300)
        out.error = "the server answered HTTP " + std::to_string(fetch.status);
    else {
        out.ok = true;
        out.body.assign(fetch.data, static_cast<std::size_t>(fetch.numBytes));
    }
    return out;
}

void answered(emscripten_fetch_t* fetch) {
    std::unique_ptr<Pending> pending(static_cast<Pending*>(fetch->userData));
    FetchOutcome outcome = outcomeOf(*fetch, pending->limit);
    emscripten_fetch_close(fetch);
    pending->worker->run([finish = std::move(pending->finish), outcome] { return finish(outcome); });
}

}  // namespace

void ConfigRequest::send(BackgroundWorker& worker, const RemoteConfigSettings& settings, std::string body,
                         Finish finish) {
    if (std::optional<FetchOutcome> refused = FetchOutcome::refusing(settings.url)) {
        worker.run([finish = std::move(finish), outcome = *refused] { return finish(outcome); });
        return;
    }
    auto pending = std::make_unique<Pending>();
    pending->worker = &worker;
    pending->finish = std::move(finish);
    pending->body = std::move(body);
    pending->limit = settings.maxBodyBytes;

    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "POST");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    static const char* const headers[] = {"Content-Type", "application/json", nullptr};
    attr.requestHeaders = headers;
    attr.requestData = pending->body.data();
    attr.requestDataSize = pending->body.size();
    // The browser gives no separate connect or stall limit: the whole exchange has the total's.
    attr.timeoutMSecs = static_cast<unsigned long>(std::lround(settings.totalTimeoutSeconds * 1000.0));
    attr.onsuccess = answered;
    attr.onerror = answered;
    attr.userData = pending.release();
    emscripten_fetch(&attr, settings.url.c_str());
}

}  // namespace engine::remoteconfig
