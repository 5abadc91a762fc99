#pragma once

#include <charconv>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/Handle.h"

namespace engine {

class Engine;
class SceneObject;

using TextArgs = std::vector<std::string>;

/// A console or button argument that does not fit the parameter it is meant for.
class BadArgument : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

/// Finds an object by path ("Canvas/HUD/Pause") in the loaded scenes; nullptr when there is none.
SceneObject* findObjectByPath(Engine& engine, const std::string& path);

/// Whether parseTextArg can produce a parameter of this type.
template <class T, class V = std::remove_cvref_t<T>>
inline constexpr bool kTextArg = std::is_same_v<V, std::string> || std::is_arithmetic_v<V> || std::is_enum_v<V> ||
                                 std::is_same_v<V, Handle<SceneObject>>;

/// Converts one text argument to a parameter type: integers, enumerations (by value), floats,
/// booleans (1/0/true/false), text, and scene objects (by path).
template <class T>
T parseTextArg(const std::string& text, Engine& engine) {
    using V = std::remove_cvref_t<T>;
    if constexpr (std::is_same_v<V, std::string>) {
        return text;
    } else if constexpr (std::is_same_v<V, bool>) {
        if (text == "1" || text == "true") return true;
        if (text == "0" || text == "false") return false;
        throw BadArgument("expected a boolean (1/0/true/false), got '" + text + "'");
    } else if constexpr (std::is_enum_v<V> || std::is_integral_v<V>) {
        long long value = 0;
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (ec != std::errc() || end != text.data() + text.size())
            throw BadArgument("expected an integer, got '" + text + "'");
        return static_cast<V>(value);
    } else if constexpr (std::is_floating_point_v<V>) {
        char* end = nullptr;
        double value = std::strtod(text.c_str(), &end);
        if (text.empty() || end != text.c_str() + text.size())
            throw BadArgument("expected a number, got '" + text + "'");
        return static_cast<V>(value);
    } else if constexpr (std::is_same_v<V, Handle<SceneObject>>) {
        SceneObject* found = findObjectByPath(engine, text);
        if (!found && text != "none") throw BadArgument("no object at '" + text + "'");
        return Handle<SceneObject>(found);
    } else {
        static_assert(sizeof(V) == 0, "no text conversion for this parameter type");
    }
}

/// Calls `fn` with `args` converted to its parameter types; the count must match exactly.
template <class... Params, class Fn>
void applyTextArgs(const TextArgs& args, Engine& engine, Fn&& fn) {
    if (args.size() != sizeof...(Params))
        throw BadArgument("expected " + std::to_string(sizeof...(Params)) + " argument(s), got " +
                          std::to_string(args.size()));
    [&]<std::size_t... I>(std::index_sequence<I...>) {
        fn(parseTextArg<Params>(args[I], engine)...);
    }(std::index_sequence_for<Params...>{});
}

}  // namespace engine
