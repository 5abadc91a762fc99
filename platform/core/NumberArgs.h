#pragma once

#include <limits>
#include <string_view>
#include <type_traits>
#include <utility>

#include "platform/core/BadArgument.h"

namespace engine {

// Strict reading of numbers typed by people (console lines, command-line options, button arguments):
// the whole text is the number, with at most one leading sign, no spaces, no trailing characters.
// A text that does not fit is refused with a BadArgument naming the argument and what it got
// ("V must be within -2147483648..2147483647, got 4294967296"), never narrowed or clamped.

/// A whole number within low..high.
long long parseInteger(std::string_view text, std::string_view name, long long low, long long high);

/// A finite decimal number within low..high; nan and inf are refused.
double parseFinite(std::string_view text, std::string_view name, double low, double high);

/// A whole number that fits T (an integer type, or an enumeration by its underlying type).
template <class T>
T parseInteger(std::string_view text, std::string_view name) {
    if constexpr (std::is_enum_v<T>) {
        return static_cast<T>(parseInteger<std::underlying_type_t<T>>(text, name));
    } else {
        static_assert(std::is_integral_v<T> && !std::is_same_v<T, bool>);
        // An unsigned long long beyond the signed range is never a value a person means to type here.
        constexpr long long high = std::cmp_greater(std::numeric_limits<T>::max(), std::numeric_limits<long long>::max())
                                       ? std::numeric_limits<long long>::max()
                                       : static_cast<long long>(std::numeric_limits<T>::max());
        return static_cast<T>(parseInteger(text, name, std::numeric_limits<T>::lowest(), high));
    }
}

/// A finite number that fits T (float or double) without becoming infinite.
template <class T>
T parseFinite(std::string_view text, std::string_view name) {
    static_assert(std::is_floating_point_v<T> && sizeof(T) <= sizeof(double));
    return static_cast<T>(parseFinite(text, name, std::numeric_limits<T>::lowest(), std::numeric_limits<T>::max()));
}

}  // namespace engine
