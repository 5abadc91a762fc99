/*
 * Reads a number in stages: drop a leading plus, convert, check that the whole text was used, then
 * check the range. The first rule broken throws through refuse(), so a returned value has passed
 * them all.
 */
#include "platform/core/NumberArgs.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>

#include "platform/core/FloatChars.h"

namespace engine {

namespace {

/// from_chars takes no plus sign; people type one ("+3"), but never two signs.
std::string_view withoutPlus(std::string_view text) {
    // "+3" becomes "3", while "+-3" and a lone "+" keep their plus and fail the conversion.
    if (text.size() > 1 && text[0] == '+' && text[1] != '+' && text[1] != '-') text.remove_prefix(1);
    return text;
}

std::string shortText(double value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.6g", value);
    return buffer;
}

[[noreturn]] void refuse(std::string_view name, const std::string& expected, std::string_view text) {
    throw BadArgument(std::string(name) + " must be " + expected + ", got " + std::string(text));
}

}  // namespace

long long parseInteger(std::string_view text, std::string_view name, long long low, long long high) {
    std::string_view digits = withoutPlus(text);
    long long value = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    const std::string range = "within " + std::to_string(low) + ".." + std::to_string(high);
    // Digits too large for the type are still a well-formed number, so they get the range message;
    // with a trailing letter, the same digits are refused below as not an integer.
    if (ec == std::errc::result_out_of_range && end == digits.data() + digits.size()) refuse(name, range, text);
    // "12x" converts to 12 but stops at the x, short of the end.
    if (ec != std::errc() || end != digits.data() + digits.size() || digits.empty())
        refuse(name, "an integer", "'" + std::string(text) + "'");
    if (value < low || value > high) refuse(name, range, text);
    return value;
}

double parseFinite(std::string_view text, std::string_view name, double low, double high) {
    std::string_view digits = withoutPlus(text);
    double value = 0.0;
    auto [end, ec] = floatFromChars(digits.data(), digits.data() + digits.size(), value);
    const std::string range = "within " + shortText(low) + ".." + shortText(high);
    if (ec == std::errc::result_out_of_range && end == digits.data() + digits.size()) refuse(name, range, text);
    if (ec != std::errc() || end != digits.data() + digits.size() || digits.empty())
        refuse(name, "a number", "'" + std::string(text) + "'");
    // Must precede the range test: both comparisons are false for NaN, which would pass.
    if (!std::isfinite(value)) refuse(name, "a finite number", text);
    if (value < low || value > high) refuse(name, range, text);
    return value;
}

}  // namespace engine
