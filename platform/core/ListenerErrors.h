#pragma once

#include <string>
#include <string_view>

namespace engine {

class Component;
class Log;

/// Where an event listener's exception is reported, so that a raise never ends early. A listener that
/// is a component reports to its own engine's log; any other to the log of the newest engine still
/// running, or to standard error when none is.
class ListenerErrors {
public:
    /// Offers `log` for listeners that are not components, for as long as it lives (one per engine);
    /// ending one never takes another's away.
    class Scope {
    public:
        explicit Scope(Log& log);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        Log& log_;
    };

    /// `owner` is the listening component when it is one and still alive, else nullptr.
    static void report(const std::string& eventName, const Component* owner, std::string_view what);
};

}  // namespace engine
