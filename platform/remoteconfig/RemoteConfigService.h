#pragma once

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/MulticastEvent.h"
#include "platform/remoteconfig/RemoteConfigTypes.h"

namespace engine::remoteconfig {

/// The remote configuration service with anonymous sign-in. Asynchronous steps answer on the main
/// thread, at the start of a later frame; no call waits for the network.
class RemoteConfigService {
public:
    using Done = std::function<void(StepResult)>;

    virtual ~RemoteConfigService() = default;

    /// The service's own connection check.
    virtual bool internetAvailable() const = 0;
    virtual void initializeServices(Done done) = 0;
    virtual bool isSignedIn() const = 0;
    /// Signs in with a player id kept in the data folder (made on first use).
    virtual void signInAnonymously(Done done) = 0;
    /// Fetches with the caller's attribute records; every listener of `fetchCompleted` hears the result.
    virtual void fetchConfigs(const nlohmann::json& userAttributes, const nlohmann::json& appAttributes) = 0;
    MulticastEvent<ConfigResponse> fetchCompleted;
    /// The value of the last applied result, or `fallback` when the key is missing or not a boolean.
    virtual bool getBool(const std::string& key, bool fallback) const = 0;
};

}  // namespace engine::remoteconfig
