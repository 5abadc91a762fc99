/*
 * Formats a listener's exception as one line naming its event and writes it to the log last set,
 * or throws it as a runtime_error when none is.
 */
#include "platform/core/MulticastEvent.h"

#include <stdexcept>

#include "platform/core/Log.h"

namespace engine {

namespace {
Log* eventErrorLog = nullptr;
}

void setEventErrorLog(Log* log) { eventErrorLog = log; }

void reportListenerError(const std::string& eventName, const char* what) {
    std::string line = "exception in a listener of " + (eventName.empty() ? std::string("an event") : eventName) +
                       ": " + what;
    if (!eventErrorLog) throw std::runtime_error(line);
    eventErrorLog->error(line);
}

}  // namespace engine
