#pragma once

#include <exception>
#include <string_view>

namespace engine {

class Log;
class Component;

void reportCallbackError(Log& log, const Component* component, std::string_view hook, std::string_view what);

/// Runs one callback; an exception is logged with the component and hook it came from and swallowed,
/// so one failing callback never stops the frame. Returns false when the callback threw.
bool guardedCall(Log& log, const Component* component, std::string_view hook, const auto& callback) {
    try {
        callback();
        return true;
    } catch (const std::exception& e) {
        reportCallbackError(log, component, hook, e.what());
    } catch (...) {
        reportCallbackError(log, component, hook, "unknown exception");
    }
    return false;
}

}  // namespace engine
