#pragma once

#include <string>

namespace engine::remoteconfig {

/// Where the values of a fetch result come from.
enum class ConfigOrigin { Default = 0, Cached = 1, Remote = 2 };

enum class FetchStatus { Success, Failed };

/// What a fetch hands to its listeners.
struct ConfigResponse {
    ConfigOrigin origin = ConfigOrigin::Default;
    FetchStatus status = FetchStatus::Failed;
    std::string error;  ///< why the remote fetch failed; empty on success
};

/// The answer to an asynchronous step (initialisation, sign-in).
struct StepResult {
    bool ok = false;
    std::string error;
};

}  // namespace engine::remoteconfig
