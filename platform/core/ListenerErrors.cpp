/*
 * Writes a listener's exception to the log of the owner's engine, else to the log offered most
 * recently and still in scope, else to stderr. Each Scope offers its log for as long as it lives,
 * in a process-wide list guarded by a mutex.
 */
#include "platform/core/ListenerErrors.h"

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace engine {

namespace {
struct OfferedLogs {
    std::mutex mutex;
    std::vector<Log*> logs;
};
OfferedLogs& offered() {
    static OfferedLogs instance;
    return instance;
}
}  // namespace

ListenerErrors::Scope::Scope(Log& log) : log_(log) {
    std::lock_guard lock(offered().mutex);
    offered().logs.push_back(&log_);
}

ListenerErrors::Scope::~Scope() {
    std::lock_guard lock(offered().mutex);
    auto& logs = offered().logs;
    logs.erase(std::find(logs.begin(), logs.end(), &log_));
}

void ListenerErrors::report(const std::string& eventName, const Component* owner, std::string_view what) {
    // object() and engine() are used below only for an attached owner; any other is reported as if
    // there were none.
    if (owner && !owner->attached()) owner = nullptr;
    std::string line = "exception in a listener of " + (eventName.empty() ? std::string("an event") : eventName);
    if (owner) line += " (" + owner->typeName() + " on '" + owner->object().path() + "')";
    line += ": " + std::string(what);
    if (owner) {
        owner->engine().log().error(line);
        return;
    }
    // Held through the write, so a Scope ending on another thread cannot withdraw the log midway.
    std::lock_guard lock(offered().mutex);
    if (!offered().logs.empty()) {
        offered().logs.back()->error(line);
        return;
    }
    std::fprintf(stderr, "error: %s\n", line.c_str());
}

}  // namespace engine
