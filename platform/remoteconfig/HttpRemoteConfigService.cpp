/*
 * Splits each asynchronous step in two: a job on worker_ does the slow part and returns a
 * continuation, which changes the members once frameBegin delivers it on the main thread. That
 * split is why playerId_, signedIn_ and values_ carry no lock. A fetch runs from fetchConfigs
 * through interpret to apply, which replaces values_ and tells the listeners. Sign-in has to be
 * delivered before fetchConfigs is called, or the request carries an empty player id.
 */
#include "platform/remoteconfig/HttpRemoteConfigService.h"

#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/JsonText.h"
#include "platform/remoteconfig/ConfigRequest.h"

namespace engine::remoteconfig {

// An empty dataDir is passed on as it is: joined with kCacheFile it would become a bare relative
// path, and the cache would land in the working directory.
HttpRemoteConfigService::HttpRemoteConfigService(Engine& engine, RemoteConfigSettings settings,
                                                 const std::filesystem::path& dataDir)
    : engine_(engine),
      settings_(std::move(settings)),
      cache_(dataDir.empty() ? dataDir : dataDir / kCacheFile),
      identity_(dataDir.empty() ? dataDir : dataDir / kPlayerFile) {
    // Said once here: every fetch fails the same way, and a game built without a server is not broken.
    if (settings_.url.empty())
        engine_.log().write("remote config: no URL is configured; the switches come from the cache or the defaults");
}

bool HttpRemoteConfigService::internetAvailable() const {
    const Application* app = engine_.find<Application>();
    // Only a definite NotReachable answers false; with no Application to ask, the connection is
    // assumed to be there.
    return !app || app->reachability() != Reachability::NotReachable;
}

void HttpRemoteConfigService::initializeServices(Done done) {
    double seconds = settings_.initializeSeconds;
    // The job has no work of its own: the wait comes from runAfter, and the continuation reports
    // success.
    worker_.runAfter(seconds, [this, done = std::move(done)]() -> BackgroundWorker::Continuation {
        return [this, done] {
            initialized_ = true;
            if (done) done({true, {}});
        };
    });
}

void HttpRemoteConfigService::signInAnonymously(Done done) {
    // The job works on its own copy, so it reads no member while off the main thread.
    PlayerIdentity identity = identity_;
    worker_.run([this, identity, done = std::move(done)]() -> BackgroundWorker::Continuation {
        std::string error;
        std::optional<std::string> id = identity.loadOrCreate(error);
        return [this, id, error, done] {
            // The id is stored before done runs, so a callback that fetches at once already sends
            // it.
            if (id) {
                playerId_ = *id;
                signedIn_ = true;
            } else {
                engine_.log().error("remote config: anonymous sign-in failed: " + error);
            }
            if (done) done({id.has_value(), error});
        };
    });
}

// Static, with the cache passed in, so that code running on the worker cannot reach the service's
// members. Success returns early; every failure falls through to the shared fallback at the end.
HttpRemoteConfigService::FetchResult HttpRemoteConfigService::interpret(const FetchOutcome& outcome,
                                                                        const ConfigCache& cache) {
    FetchResult result;
    std::string error = outcome.error;
    if (outcome.ok) {
        JsonText::Parsed parsed = JsonText::parse(outcome.body);
        if (outcome.body.empty()) {
            error = "the server sent an empty answer";
        } else if (!parsed.value) {
            error = "the server's answer " + parsed.error;
        } else if (!parsed.value->is_object()) {
            error = "the server's answer is not a JSON object";
        } else {
            std::string cacheError;
            // A failed store does not fail the fetch: status stays Success and the error holds
            // only a note, so callers must judge by status, not by an empty error. Storing comes
            // before the move below, which would leave nothing to write.
            if (!cache.store(*parsed.value, cacheError)) result.response.error = "not cached: " + cacheError;
            result.response.origin = ConfigOrigin::Remote;
            result.response.status = FetchStatus::Success;
            result.values = std::move(*parsed.value);
            return result;
        }
    }
    result.response.status = FetchStatus::Failed;
    result.response.error = error;
    // Status and origin are independent: an HTTP 500 with a readable cache gives Failed with
    // Cached, and the cached values still apply.
    if (std::optional<nlohmann::json> cached = cache.load()) {
        result.response.origin = ConfigOrigin::Cached;
        result.values = std::move(*cached);
    } else {
        result.response.origin = ConfigOrigin::Default;
        result.values = nlohmann::json::object();
    }
    return result;
}

void HttpRemoteConfigService::fetchConfigs(const nlohmann::json& userAttributes, const nlohmann::json& appAttributes) {
    nlohmann::json request = {{"playerId", playerId_}, {"user", userAttributes}, {"app", appAttributes}};
    ConfigCache cache = cache_;
    ConfigRequest::send(worker_, settings_, request.dump(), [this, cache](const FetchOutcome& outcome) {
        FetchResult result = interpret(outcome, cache);
        return BackgroundWorker::Continuation([this, result] { apply(result); });
    });
}

void HttpRemoteConfigService::apply(const FetchResult& result) {
    // Without a URL every fetch fails alike, and the constructor has said so once.
    bool worthSaying = !settings_.url.empty();
    if (worthSaying && result.response.status == FetchStatus::Failed)
        engine_.log().error("remote config: fetch failed: " + result.response.error);
    else if (worthSaying && !result.response.error.empty())
        engine_.log().warn("remote config: " + result.response.error);
    // Set before the event, so listeners calling getBool see the new values. The whole object is
    // replaced: a key absent from this result returns to its fallback.
    values_ = result.values;
    fetchCompleted.raise(result.response);
}

bool HttpRemoteConfigService::getBool(const std::string& key, bool fallback) const {
    auto it = values_.find(key);
    // The type test comes before get<bool>, which throws on other types; a stored 1 or "true"
    // therefore yields the fallback.
    return it != values_.end() && it->is_boolean() ? it->get<bool>() : fallback;
}

}  // namespace engine::remoteconfig
