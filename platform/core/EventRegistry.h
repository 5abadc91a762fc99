#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/TextArgs.h"

namespace engine {

/// An event that the console can raise by name with text arguments.
class NamedEvent {
public:
    virtual ~NamedEvent() = default;
    virtual void raiseFromText(const TextArgs& args, Engine& engine) = 0;
    virtual std::size_t listenerCount() const = 0;
};

/// Process-wide index of named events ("EventManager.GameCompleteEvent").
class EventRegistry {
public:
    static EventRegistry& instance();

    /// A later event with the same name takes the name over.
    void add(std::string qualifiedName, NamedEvent& event);
    /// Forgets the name when it still leads to `event`.
    void remove(std::string_view qualifiedName, const NamedEvent& event);
    /// By qualified name, or by its last part when that is unique; nullptr otherwise.
    NamedEvent* find(std::string_view name) const;
    std::vector<std::string> names() const;

private:
    std::map<std::string, NamedEvent*, std::less<>> events_;
};

}  // namespace engine
