#pragma once

#include <filesystem>
#include <string>

#include "platform/core/BackgroundWorker.h"
#include "platform/core/FrameHooks.h"
#include "platform/remoteconfig/ConfigCache.h"
#include "platform/remoteconfig/FetchOutcome.h"
#include "platform/remoteconfig/PlayerIdentity.h"
#include "platform/remoteconfig/RemoteConfigService.h"
#include "platform/remoteconfig/RemoteConfigSettings.h"

namespace engine {
class Engine;
}

namespace engine::remoteconfig {

/// The remote configuration service of this build: sign-in keeps an anonymous player id in the data
/// folder; a fetch POSTs the attribute records as JSON to the configured URL (ConfigRequest) and
/// expects a JSON object of values. A good answer is applied with origin remote and cached; any failure
/// (no URL, refused, timed out, stalled, HTTP error, empty or malformed body) applies the cache with
/// origin cached, or nothing with origin default.
class HttpRemoteConfigService : public RemoteConfigService, public FrameHooks {
public:
    static constexpr const char* kCacheFile = "remoteconfig-cache.json";
    static constexpr const char* kPlayerFile = "remoteconfig-player-id";

    /// An empty `dataDir` keeps neither the player id nor the cache: a session that must leave nothing on disk.
    HttpRemoteConfigService(Engine& engine, RemoteConfigSettings settings, const std::filesystem::path& dataDir);

    bool internetAvailable() const override;
    void initializeServices(Done done) override;
    bool isSignedIn() const override { return signedIn_; }
    void signInAnonymously(Done done) override;
    void fetchConfigs(const nlohmann::json& userAttributes, const nlohmann::json& appAttributes) override;
    bool getBool(const std::string& key, bool fallback) const override;

    void frameBegin(Engine& /*engine*/) override { worker_.deliver(); }

    /// No step in flight and nothing waiting to be delivered.
    bool idle() const { return worker_.idle(); }

private:
    struct FetchResult {
        ConfigResponse response;
        nlohmann::json values;
    };
    /// On the worker: the values an answer gives, or the cache's, or none.
    static FetchResult interpret(const FetchOutcome& outcome, const ConfigCache& cache);
    void apply(const FetchResult& result);

    Engine& engine_;
    RemoteConfigSettings settings_;
    ConfigCache cache_;
    PlayerIdentity identity_;
    bool initialized_ = false;
    bool signedIn_ = false;
    std::string playerId_;
    nlohmann::json values_ = nlohmann::json::object();
    BackgroundWorker worker_;  // last: joined before the members its jobs read
};

}  // namespace engine::remoteconfig
