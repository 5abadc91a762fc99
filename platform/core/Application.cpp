#include "platform/core/Application.h"

#include <ifaddrs.h>
#include <net/if.h>

#include <stdexcept>
#include <string>

#include "platform/core/HttpUrl.h"
#include "platform/core/Log.h"

namespace engine {

namespace {
bool nonLoopbackInterfaceUp() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool up = false;
    for (ifaddrs* at = list; at && !up; at = at->ifa_next)
        up = at->ifa_addr && (at->ifa_flags & IFF_UP) && (at->ifa_flags & IFF_RUNNING) && !(at->ifa_flags & IFF_LOOPBACK);
    freeifaddrs(list);
    return up;
}
}  // namespace

Reachability Application::reachability() const {
    if (offline_) return Reachability::NotReachable;
    if (forced_) return *forced_;
    return nonLoopbackInterfaceUp() ? Reachability::ViaLocalNetwork : Reachability::NotReachable;
}

void Application::advanceClock(std::chrono::seconds by) {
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
