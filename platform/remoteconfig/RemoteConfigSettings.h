#pragma once

#include <string>

namespace engine::remoteconfig {

/// Read from the "remoteConfig" section of content/services.json; the command line may set the URL.
struct RemoteConfigSettings {
    std::string url;                  ///< http or https; empty: no fetch can succeed
    double connectTimeoutSeconds = 5.0;
    double totalTimeoutSeconds = 10.0;
    double stallSeconds = 5.0;        ///< a response that sends nothing for this long is given up
    long maxBodyBytes = 64 * 1024;
    std::string caBundle;             ///< extra certificate authorities (PEM file); empty: the system's
    double initializeSeconds = 0.1;   ///< the services core takes this long to come up
};

}  // namespace engine::remoteconfig
