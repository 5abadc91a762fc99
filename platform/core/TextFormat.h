#pragma once

#include <string>
#include <string_view>

namespace engine {

/// A number as the console and the inspectors print it: fixed decimals, never "-0.00".
std::string fixedDecimals(double value, int decimals = 2);

/// The shortest text that reads back as the same float ("0.25", "-3"), for text arguments.
std::string formatShortest(float value);
/// `text` in double quotes with quotes, backslashes and line breaks escaped, so a console line stays one
/// line.
std::string quoted(std::string_view text);

}  // namespace engine
