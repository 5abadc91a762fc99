#pragma once

#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include "platform/core/BadArgument.h"
#include "platform/core/Handle.h"
#include "platform/core/NumberArgs.h"

namespace engine {

class Engine;
class SceneObject;

using TextArgs = std::vector<std::string>;

/// Finds an object by path ("Canvas/HUD/Pause") in the loaded scenes; nullptr when there is none.
SceneObject* findObjectByPath(Engine& engine, const std::string& path);

/// Whether parseTextArg can produce a parameter of this type.
template <class T, class V = std::remove_cvref_t<T>>
inline constexpr bool kTextArg = std::is_same_v<V, std::string> || std::is_arithmetic_v<V> || std::is_enum_v<V> ||
                                 std::is_same_v<V, Handle<SceneObject>>;

/// Converts one text argument to a parameter type: integers and enumerations (by value) that fit the
/// type, finite floats, booleans (1/0/true/false), text, and scene objects (by path). Errors name the
/// argument as `name`.
template <class T>
T parseTextArg(const std::string& text, Engine& engine, std::string_view name = "argument") {
    using V = std::remove_cvref_t<T>;
    if constexpr (std::is_same_v<V, std::string>) {
        return text;
    } else if constexpr (std::is_same_v<V, bool>) {
        if (text == "1" || text == "true") return true;
        if (text == "0" || text == "false") return false;
        throw BadArgument(std::string(name) + " must be a boolean (1/0/true/false), got '" + text + "'");
    } else if constexpr (std::is_enum_v<V> || std::is_integral_v<V>) {
        return parseInteger<V>(text, name);
    } else if constexpr (std::is_floating_point_v<V>) {
        return parseFinite<V>(text, name);
    } else if constexpr (std::is_same_v<V, Handle<SceneObject>>) {
        SceneObject* found = findObjectByPath(engine, text);
        if (!found && text != "none") throw BadArgument(std::string(name) + ": no object at '" + text + "'");
        return Handle<SceneObject>(found);
    } else {
        static_assert(sizeof(V) == 0, "no text conversion for this parameter type");
    }
}

/// Calls `fn` with `args` converted to its parameter types; the count must match exactly. Errors name
/// the argument by its place ("argument 2").
template <class... Params, class Fn>
void applyTextArgs(const TextArgs& args, Engine& engine, Fn&& fn) {
    if (args.size() != sizeof...(Params))
        throw BadArgument("expected " + std::to_string(sizeof...(Params)) + " argument(s), got " +
                          std::to_string(args.size()));
    // A braced list converts left to right, so the first bad argument is the one reported.
    auto values = [&]<std::size_t... I>(std::index_sequence<I...>) {
        return std::tuple<Params...>{parseTextArg<Params>(args[I], engine, "argument " + std::to_string(I + 1))...};
    }(std::index_sequence_for<Params...>{});
    std::apply(std::forward<Fn>(fn), std::move(values));
}

}  // namespace engine
