#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/core/CallbackGuard.h"
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Handle.h"
#include "platform/core/TextArgs.h"

namespace engine {

/// One operation reached by name, as a scene wires a button: the component, the operation's name and
/// the fixed text arguments it gets first.
struct UiBoundCall {
    Handle<Component> target;
    std::string operation;
    TextArgs args;
};

/// The payload of a UI event as trailing text arguments of a bound operation.
void appendTextArgs(TextArgs& out, float value);
void appendTextArgs(TextArgs& out, glm::vec2 point);  ///< two arguments, x then y

/// What a widget raises (a click, a new value, a pointer position): operations bound by name, each
/// given its fixed arguments and then the payload as text, and plain functions for engine code.
/// Every call is guarded: a failing one (a bad argument, a none target, a throwing handler) is logged
/// with the widget and the event's name, and the rest still run.
template <class... Payload>
class UiEvent {
public:
    void bind(Handle<Component> target, std::string operation, TextArgs args = {}) {
        bound_.push_back({std::move(target), std::move(operation), std::move(args)});
    }
    void listen(std::function<void(Payload...)> listener) { listeners_.push_back(std::move(listener)); }

    /// Calls everything bound, in order: first the operations, then the functions. A handler that
    /// rewires this event changes the next raise, not this one.
    void raise(const Component& source, std::string_view name, const Payload&... payload) const {
        Log& log = source.engine().log();
        const std::vector<UiBoundCall> bound = bound_;
        const std::vector<std::function<void(Payload...)>> listeners = listeners_;
        for (const UiBoundCall& call : bound) {
            TextArgs args = call.args;
            (appendTextArgs(args, payload), ...);
            guardedCall(log, &source, name, [&] { call.target->call(call.operation, args); });
        }
        for (const auto& listener : listeners) guardedCall(log, &source, name, [&] { listener(payload...); });
    }

private:
    std::vector<UiBoundCall> bound_;
    std::vector<std::function<void(Payload...)>> listeners_;
};

}  // namespace engine
