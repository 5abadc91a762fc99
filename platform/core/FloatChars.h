#pragma once

#include <charconv>

namespace engine {

/// std::from_chars and std::to_chars (shortest round trip) for floating point, where the standard
/// library has them; the browser build's (libc++ 13) has them for integers only, and there the same
/// contract is kept with the C library: no leading blanks, no plus sign, no hex, the same errors.
std::from_chars_result floatFromChars(const char* first, const char* last, double& value);
std::to_chars_result floatToChars(char* first, char* last, float value);

}  // namespace engine
