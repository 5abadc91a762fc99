/*
 * Walks the system's interface list until a non-loopback entry with an address is both up and
 * running; a failed listing counts as no link.
 */
#include "platform/core/NetworkLink.h"

#include <ifaddrs.h>
#include <net/if.h>

namespace engine {

bool networkLinkUp() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool up = false;
    for (ifaddrs* at = list; at && !up; at = at->ifa_next)
        up = at->ifa_addr && (at->ifa_flags & IFF_UP) && (at->ifa_flags & IFF_RUNNING) &&
             !(at->ifa_flags & IFF_LOOPBACK);
    freeifaddrs(list);
    return up;
}

}  // namespace engine
