/*
 * Combines host state with overrides: being offline beats a forced reachability, which beats what
 * the network interfaces say. Focus listeners hear real changes only, and an accepted link counts
 * as opened when no opener is set.
 */
#include "platform/core/Application.h"

#include <stdexcept>
#include <string>

#include "platform/core/HttpUrl.h"
#include "platform/core/Log.h"
#include "platform/core/NetworkLink.h"

namespace engine {

Reachability Application::reachability() const {
    if (offline_) return Reachability::NotReachable;
    if (forced_) return *forced_;
    return networkLinkUp() ? Reachability::ViaLocalNetwork : Reachability::NotReachable;
}

void Application::advanceClock(std::chrono::seconds by) {
    // Subtracting from the limit avoids the overflow that adding a huge step could cause. With
    // 3155759990 seconds already ahead, 10 more pass and 11 throw.
    if (by.count() < 0 || by > kMaxClockAhead - clockAhead())
        throw std::invalid_argument("the clock moves forward by at most " + std::to_string(kMaxClockAhead.count()) +
                                    " seconds in all");
    clockOffset_ += by;
}

void Application::setFocus(bool focused) {
    if (focused_ == focused) return;
    focused_ = focused;
    focusChanged.raise(focused);
}

bool Application::openUrl(std::string_view url) {
    std::string link(url);
    if (!isHttpUrl(link)) {
        log_.warn("refused to open a link that is not http or https: " + link);
        return false;
    }
    log_.write("open link: " + link);
    return opener_ ? opener_(link) : true;
}

}  // namespace engine
