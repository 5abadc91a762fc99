#pragma once

#include <optional>
#include <string>

#include "platform/core/HttpUrl.h"

namespace engine::remoteconfig {

/// What came of one HTTP POST of the remote configuration, whichever transport sent it.
struct FetchOutcome {
    bool ok = false;      ///< a 2xx answer with its whole body
    long httpStatus = 0;  ///< 0 when no answer came
    std::string body;
    std::string error;  ///< why it is not ok

    /// The failed outcome for a URL no transport may send to (none, or not http or https); nothing
    /// when the URL may be tried.
    static std::optional<FetchOutcome> refusing(const std::string& url) {
        FetchOutcome out;
        if (url.empty())
            out.error = "no remote configuration URL is configured";
        else if (!isHttpUrl(url))
            out.error = "the remote configuration URL is not http or https";
        else
            return std::nullopt;
        return out;
    }
};

}  // namespace engine::remoteconfig
