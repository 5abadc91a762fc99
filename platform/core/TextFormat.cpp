/*
 * Turns numbers and text into printable strings through three independent functions that share no
 * state.
 */
#include "platform/core/TextFormat.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "platform/core/FloatChars.h"

namespace engine {

std::string fixedDecimals(double value, int decimals) {
    // Anything that would round to zero loses its sign here: at 2 decimals the limit is 0.005, so
    // -0.004 prints "0.00".
    if (std::abs(value) < 0.5 * std::pow(10.0, -decimals)) value = 0.0;
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    return buffer;
}

std::string formatShortest(float value) {
    std::array<char, 32> buffer{};
    auto [end, ec] = floatToChars(buffer.data(), buffer.data() + buffer.size(), value);
    // The buffer isn't null-terminated by the conversion, so `end` sets the length; a failed
    // conversion gives an empty string.
    return ec == std::errc() ? std::string(buffer.data(), end) : std::string();
}

std::string quoted(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            default:
                // Other characters, tabs included, pass through unchanged.
                out += c;
        }
    }
    return out + "\"";
}

}  // namespace engine
