#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "platform/core/TextArgs.h"

namespace engine {

/// The public operations of one component that buttons, delayed calls and the console reach by name.
class MethodTable {
public:
    using Invoker = std::function<void(const TextArgs&, Engine&)>;

    void add(std::string name, Invoker invoker) { methods_[std::move(name)] = std::move(invoker); }
    bool has(std::string_view name) const { return methods_.find(name) != methods_.end(); }

    /// Runs the operation; throws BadArgument when it is unknown or the arguments do not fit.
    void call(std::string_view name, const TextArgs& args, Engine& engine) const {
        auto it = methods_.find(name);
        if (it == methods_.end()) throw BadArgument("no operation '" + std::string(name) + "'");
        it->second(args, engine);
    }

private:
    std::map<std::string, Invoker, std::less<>> methods_;
};

}  // namespace engine
