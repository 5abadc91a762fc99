/*
 * Maps qualified names to events it does not own, so an event must be removed before it is
 * destroyed. An exact name wins; otherwise a lookup scans for a single entry whose text after the
 * last dot matches.
 */
#include "platform/core/EventRegistry.h"

namespace engine {

EventRegistry& EventRegistry::instance() {
    static EventRegistry registry;
    return registry;
}

void EventRegistry::add(std::string qualifiedName, NamedEvent& event) { events_[std::move(qualifiedName)] = &event; }

void EventRegistry::remove(std::string_view qualifiedName, const NamedEvent& event) {
    // Once a later event has taken the name over, removing the earlier one leaves the entry alone.
    if (auto it = events_.find(qualifiedName); it != events_.end() && it->second == &event) events_.erase(it);
}

NamedEvent* EventRegistry::find(std::string_view name) const {
    if (auto it = events_.find(name); it != events_.end()) return it->second;
    NamedEvent* match = nullptr;
    for (const auto& [qualified, event] : events_) {
        auto dot = qualified.rfind('.');
        if (dot != std::string::npos && std::string_view(qualified).substr(dot + 1) == name) {
            // With A.Done and B.Done registered, Done finds nothing.
            if (match) return nullptr;
            match = event;
        }
    }
    return match;
}

std::vector<std::string> EventRegistry::names() const {
    std::vector<std::string> out;
    for (const auto& entry : events_) out.push_back(entry.first);
    return out;
}

}  // namespace engine
