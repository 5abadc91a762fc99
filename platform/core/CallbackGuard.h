#pragma once

#include <string>
#include <string_view>

namespace engine {

class Log;
class Component;

void reportCallbackError(Log& log, const Component* component, std::string_view hook, std::string_view what);

/// Inside a catch block: what the exception says, for anything that can be thrown.
std::string currentExceptionText();

/// Runs one callback; whatever it throws is logged with the component and hook it came from and
/// swallowed, so one failing callback never stops the frame. Returns false when the callback threw.
bool guardedCall(Log& log, const Component* component, std::string_view hook, const auto& callback) {
    try {
        callback();
        return true;
    } catch (...) {
        reportCallbackError(log, component, hook, currentExceptionText());
    }
    return false;
}

}  // namespace engine
